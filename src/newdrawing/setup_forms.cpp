// The two small forms of the drawing setup: a user scale and a user sheet size.
#include "kit/form.h"
#include "kit/screen_write.h"
#include "newdrawing/drawing_setup.h"
#include "platform/machine.h"

namespace brixel::newdrawing {
namespace {

constexpr std::string_view kHint = "Press F10 to SAVE input <Esc> to Abort";
constexpr Colours kLabel{Colour::White, Colour::Black};

void DrawSetupFormBox(std::string_view title) {
  platform::pc().console.clearScreen();
  constexpr Colours kTitle{Colour::LightRed, Colour::Black};
  kit::DrawBox({4, 8, 76, 14}, {Colour::Blue, Colour::Black}, 2);
  kit::WriteCentred(8, kTitle, title);
  kit::WriteCentred(14, kTitle, kHint);
}

}  // namespace

void RunUserScaleForm(std::string& a, std::string& b) {
  a.clear();
  b.clear();
  // A zero (or an empty field) would leave the factor undefined: the form comes back, with
  // the texts as typed, until both numbers differ from 0.
  do {
    DrawSetupFormBox(" User Scale ");
    kit::PutText(9, 10, kLabel, "Enter Scale:");
    kit::PutText(26, 10, kLabel, "/");
    kit::Create_Fields(2);
    kit::Add_Field(1, kit::RingLinks(1, 2), {23, 10});
    kit::Add_Field(2, kit::RingLinks(2, 2), {28, 10});
    kit::BindStringField(1, a, "###");
    kit::BindStringField(2, b, "###");
    kit::RunForm(1);
    kit::Dispose_fields();
  } while (ReadScaleNumber(a) == 0 || ReadScaleNumber(b) == 0);
}

void RunUserDimensionsForm(std::string& width, std::string& height, std::string& prototype) {
  width.clear();
  height.clear();
  prototype = "PROTODWG";
  DrawSetupFormBox(" User Dimensions ");
  kit::PutText(9, 10, kLabel, "Horiz.");
  kit::PutText(29, 10, kLabel, "x");
  kit::PutText(45, 10, kLabel, "Vert. Dim.");
  kit::PutText(9, 12, kLabel, "Enter Proto Type Dwg:");
  kit::Create_Fields(3);
  kit::Add_Field(1, kit::RingLinks(1, 3), {16, 10});
  kit::Add_Field(2, kit::RingLinks(2, 3), {31, 10});
  kit::Add_Field(3, kit::RingLinks(3, 3), {33, 12});
  kit::BindStringField(1, width, "############");
  kit::BindStringField(2, height, "############");
  kit::BindStringField(3, prototype, "!!!!!!!!");
  kit::RunForm(1);
  kit::Dispose_fields();
}

}  // namespace brixel::newdrawing
