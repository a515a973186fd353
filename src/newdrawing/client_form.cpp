// The client information form of the title block.
#include <string>

#include "kit/form.h"
#include "kit/screen_write.h"
#include "newdrawing/title_block.h"
#include "platform/machine.h"

namespace brixel::newdrawing {

void EnterClientInfo(std::string_view title, ClientInfo& info) {
  auto& console = platform::pc().console;
  console.clearScreen();
  info = ClientInfo{};
  constexpr Colours kTitle{Colour::LightRed, Colour::Black};
  constexpr Colours kLabel{Colour::White, Colour::Black};
  kit::DrawBox({4, 4, 76, 15}, {Colour::Blue, Colour::Black}, 2);
  kit::WriteCentred(4, kTitle, " " + std::string(title) + " ");
  kit::PutText(9, 7, kLabel, "Client Name........");
  kit::PutText(9, 9, kLabel, "Street Address.....");
  kit::PutText(9, 11, kLabel, "City, State Zip....");
  kit::PutText(9, 13, kLabel, "Project Location..");
  kit::WriteCentred(15, kTitle, "Press F10 to SAVE input <Esc> to Abort");

  const std::string shortPicture(22, '*');
  const std::string longPicture(40, '*');
  kit::Create_Fields(4);
  kit::Add_Field(1, 4, 2, 4, 2, 29, 7);
  kit::Add_Field(2, 1, 3, 1, 3, 29, 9);
  kit::Add_Field(3, 2, 4, 2, 4, 29, 11);
  kit::Add_Field(4, 3, 1, 3, 1, 29, 13);
  kit::BindStringField(1, info.ClientName, shortPicture);
  kit::BindStringField(2, info.StreetAddress, longPicture);
  kit::BindStringField(3, info.CityStateZip, longPicture);
  kit::BindStringField(4, info.ProjectLocation, longPicture);
  // Esc ends the form like F10: what the fields hold is taken either way.
  kit::RunForm(1);
  kit::Dispose_fields();
  console.clearScreen();
}

}  // namespace brixel::newdrawing
