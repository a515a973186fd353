#pragma once
// The drawing setup of a new drawing: units, scale and sheet size chosen from menus (or typed
// in the User Scale and User Dimensions forms), giving the five texts of the title block.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/pstring.h"
#include "kit/menu_types.h"

namespace brixel::newdrawing {

// What RunDrawingSetup returns. A text whose choice was left with Esc stays empty.
struct DrawingSetupResult {
  std::string units;      // "2" Decimal, "3" Engineering, "4" Architectural
  std::string dimScale;   // the factor with 8 decimals, e.g. 48.00000000
  std::string scaleText;  // e.g. 1/4" = 1' - 0"
  std::string limits;     // width,height of the upper right corner
  std::string prototype;  // SHTA..SHTE, or the name typed for a user size
};

// The setup's own state, shared by its menus and their despatch procedure.
struct DrawingSetupState {
  PString<4> SetupPickText;          // the last pick; emptied whenever a menu is shown
  char SetupLetter = 0;              // 'A'..'T' listed scale, 'U' User Scale, 'Z' User Size
  std::optional<double> SheetWidth;  // inches, of the last standard sheet picked
  std::optional<double> SheetHeight;
  // The five setup menus in the order of kSetupMenus; built once, kept to the end of the run.
  std::array<kit::MenuRecord, 5> Menus;
};

// --- The computations, apart from the dialogs ---------------------------------------------

// A number typed in the User Scale form: empty or malformed is 0; ".5" and "-.5" read with
// a 0 before the point; a "." at the end is ignored.
double ReadScaleNumber(std::string_view text);

// The factor of a user scale a over b: Decimal a / b, Engineering and Architectural
// 12 / (a / b). Both numbers must differ from 0.
double UserScaleFactor(std::string_view units, double a, double b);

// The scale text of a user scale, built from the two texts as typed.
std::string UserScaleText(std::string_view units, std::string_view a, std::string_view b);

// The limits of a standard sheet at a scale factor: width,height times the factor.
std::string SheetLimits(double width, double height, double factor);

// --- The dialogs ---------------------------------------------------------------------------

// The despatch procedure of the setup menus: records the pick, clicks and closes the menus;
// a code it does not know leaves the action alone, so the menu stays open.
void DespatchSetupPick(DrawingSetupState& state, std::int16_t& code, kit::MenuAction& action);

// Initialises the five menus with their titles and topics.
void BuildSetupMenus(DrawingSetupState& state);

// Empties SetupPickText and shows the setup menu of that number (none for an unknown number).
void ShowSetupMenu(DrawingSetupState& state, int menu);

// The User Scale form: shown again until both numbers differ from 0. Returns the two texts.
void RunUserScaleForm(std::string& a, std::string& b);

// The User Dimensions form: the two sizes and the prototype name (offered as PROTODWG).
void RunUserDimensionsForm(std::string& width, std::string& height, std::string& prototype);

// Runs the whole setup on a cleared screen. It installs the setup menus' despatch procedure,
// which shares the state and stays installed for the rest of the run.
void RunDrawingSetup(const std::shared_ptr<DrawingSetupState>& state, DrawingSetupResult& result);

// The setup unit's start-up: its menu options, which the main block later sets again.
void InitSetupUnit();

}  // namespace brixel::newdrawing
