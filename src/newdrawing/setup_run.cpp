// The order of the setup: units, the scale of those units, the sheet.
#include "kit/menu.h"
#include "newdrawing/drawing_setup.h"
#include "newdrawing/number_text.h"
#include "newdrawing/setup_tables.h"
#include "platform/machine.h"

namespace brixel::newdrawing {

void RunDrawingSetup(const std::shared_ptr<DrawingSetupState>& state, DrawingSetupResult& r) {
  // The despatcher holds its own shared_ptr, so the state stays alive for as long as the
  // despatcher is kept, even after this function has returned.
  kit::SetDespatcher([state](std::int16_t& code, kit::MenuAction& action) {
    DespatchSetupPick(*state, code, action);
  });
  BuildSetupMenus(*state);
  r = DrawingSetupResult{};

  ShowSetupMenu(*state, kUnitsMenu);
  r.units = state->SetupPickText.str();

  // Esc in a menu leaves its results empty, and nothing is computed from them.
  std::optional<double> factor;
  // An empty or unknown units code has no table, so units[0] below is read only for "2", "3" or
  // "4".
  if (!ScaleTableOf(r.units).empty()) {
    // Units "4" opens menu 304, the architectural scales.
    ShowSetupMenu(*state, kUnitsMenu + (r.units[0] - '0'));
    if (!state->SetupPickText.empty()) {
      if (state->SetupLetter == 'U') {
        std::string a;
        std::string b;
        RunUserScaleForm(a, b);
        factor = UserScaleFactor(r.units, ReadScaleNumber(a), ReadScaleNumber(b));
        r.scaleText = UserScaleText(r.units, a, b);
      } else if (auto scale = FindScale(r.units, state->SetupLetter)) {
        // Units "4" with letter 'D' gives factor 48 and a dimScale of 48.00000000.
        factor = scale->factor;
        r.scaleText = std::string(scale->text);
      }
      if (factor) r.dimScale = NumberText(*factor);
    }
  }

  ShowSetupMenu(*state, kSheetSizeMenu);
  r.prototype = state->SetupPickText.str();
  if (r.prototype == "ZZZZ") {
    std::string width;
    std::string height;
    // The form replaces the "ZZZZ" marker in r.prototype with the prototype name; the typed sizes
    // then become the limits as text, with no factor applied.
    RunUserDimensionsForm(width, height, r.prototype);
    r.limits = width + "," + height;
  } else if (!r.prototype.empty() && factor && state->SheetWidth && state->SheetHeight) {
    // Needs a factor as well as a sheet, so after Esc in the scale menu the prototype is kept but
    // the limits stay empty.
    r.limits = SheetLimits(*state->SheetWidth, *state->SheetHeight, *factor);
  }
}

}  // namespace brixel::newdrawing
