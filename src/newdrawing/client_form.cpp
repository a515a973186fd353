// The client information form of the title block.
#include <array>
#include <string>

#include "kit/form.h"
#include "kit/screen_write.h"
#include "newdrawing/title_block.h"
#include "platform/machine.h"

namespace brixel::newdrawing {

namespace {

// One line of the form: its caption, and the field after it with the picture's width.
struct ClientLine {
  std::string_view caption;
  Point captionAt;
  Point fieldAt;
  std::size_t width;
  std::string ClientInfo::*value;
};
constexpr std::array<ClientLine, 4> kClientLines{{
    {"Client Name........", {9, 7}, {29, 7}, 22, &ClientInfo::ClientName},
    {"Street Address.....", {9, 9}, {29, 9}, 40, &ClientInfo::StreetAddress},
    {"City, State Zip....", {9, 11}, {29, 11}, 40, &ClientInfo::CityStateZip},
    {"Project Location..", {9, 13}, {29, 13}, 40, &ClientInfo::ProjectLocation},
}};

}  // namespace

void EnterClientInfo(std::string_view title, ClientInfo& info) {
  auto& console = platform::pc().console;
  console.clearScreen();
  info = ClientInfo{};
  constexpr Colours kTitle{Colour::LightRed, Colour::Black};
  constexpr Colours kLabel{Colour::White, Colour::Black};
  kit::DrawBox({4, 4, 76, 15}, {Colour::Blue, Colour::Black}, 2);
  kit::WriteCentred(4, kTitle, " " + std::string(title) + " ");
  for (const ClientLine& l : kClientLines)
    kit::PutText(l.captionAt.x, l.captionAt.y, kLabel, l.caption);
  kit::WriteCentred(15, kTitle, "Press F10 to SAVE input <Esc> to Abort");

  constexpr int n = static_cast<int>(kClientLines.size());
  kit::Create_Fields(n);
  for (int id = 1; id <= n; ++id) {
    const ClientLine& l = kClientLines[static_cast<std::size_t>(id - 1)];
    kit::Add_Field(id, kit::RingLinks(id, n), l.fieldAt);
    kit::BindStringField(id, info.*l.value, std::string(l.width, '*'));
  }
  // Esc ends the form like F10: what the fields hold is taken either way.
  kit::RunForm(1);
  kit::Dispose_fields();
  console.clearScreen();
}

}  // namespace brixel::newdrawing
