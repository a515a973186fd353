// The setup menus: building them, showing one, and the despatch procedure of their picks.
#include "kit/menu.h"
#include "newdrawing/drawing_setup.h"
#include "newdrawing/setup_tables.h"
#include "platform/machine.h"

namespace brixel::newdrawing {
namespace {

constexpr int kFirstDigitCode = 2001;
constexpr int kLastDigitCode = 2009;
constexpr int kFirstLetterCode = 2010;
constexpr int kLastLetterCode = 2029;
// 'A' is 65, so 2029 gives 84, 'T'; the letter range stops just short of 'U', which stands for the
// user scale.
constexpr int kLetterOffset = 1945;  // 2010 gives 'A'
constexpr int kUserScaleCode = 2030;
constexpr int kUserSizeCode = 2031;
constexpr int kFirstSheetCode = 2050;

// Where a menu number's record lies in the state; -1 for none.
int MenuIndex(int number) {
  for (std::size_t i = 0; i < kSetupMenus.size(); ++i)
    if (kSetupMenus[i].number == number) return static_cast<int>(i);
  return -1;
}

}  // namespace

// Menus[i] is built from kSetupMenus[i], and MenuIndex relies on that same order to find a menu's
// record by its number.
void BuildSetupMenus(DrawingSetupState& state) {
  for (std::size_t i = 0; i < kSetupMenus.size(); ++i) {
    auto& menu = state.Menus[i];
    kit::InitMenu(menu, kSetupMenus[i].title, 0, 0);
    for (const auto& topic : kSetupMenus[i].topics) {
      kit::AddTopic(menu, topic.text, true, 0, static_cast<std::int16_t>(topic.code));
    }
  }
}

// Each known code sets SetupPickText, but the letter and the sheet size change only in their own
// branches and otherwise keep what an earlier pick left.
void DespatchSetupPick(DrawingSetupState& state, std::int16_t& code, kit::MenuAction& action) {
  const int c = code;
  if (c >= kFirstDigitCode && c <= kLastDigitCode) {
    // 2004 gives '0' + 4, the text "4", which ScaleTableOf takes as the Architectural units code.
    state.SetupPickText = std::string(1, static_cast<char>('0' + (c - 2000)));
  } else if (c >= kFirstLetterCode && c <= kLastLetterCode) {
    state.SetupLetter = static_cast<char>(c - kLetterOffset);
    state.SetupPickText = std::string(1, state.SetupLetter);
  } else if (c == kUserScaleCode) {
    state.SetupLetter = 'U';
    state.SetupPickText = "USER";
  } else if (c == kUserSizeCode) {
    state.SetupLetter = 'Z';
    state.SetupPickText = "ZZZZ";
  } else if (c >= kFirstSheetCode && c < kFirstSheetCode + static_cast<int>(kSheetSizes.size())) {
    // The code is an index into kSheetSizes: 2052 - 2050 = 2 picks SHTC, 34 by 22, so the table
    // must stay in code order.
    const auto& sheet = kSheetSizes[static_cast<std::size_t>(c - kFirstSheetCode)];
    state.SetupPickText = sheet.pickText;
    state.SheetWidth = sheet.width;
    state.SheetHeight = sheet.height;
  } else {
    return;
  }
  platform::pc().tone(1000, 2);
  action = kit::MenuAction::CloseAll;
}

void ShowSetupMenu(DrawingSetupState& state, int menu) {
  // Emptied before the number is looked up, so an unknown number or a menu left without a pick
  // ends with an empty text, not the previous pick.
  state.SetupPickText.clear();
  const int index = MenuIndex(menu);
  if (index < 0) return;
  // Set at each showing because the options are shared with other menus and may have changed since
  // InitSetupUnit.
  kit::CurrentMenuOptions().OpenFromLeft = false;
  kit::ShowMenu(state.Menus[static_cast<std::size_t>(index)]);
}

void InitSetupUnit() {
  auto& o = kit::CurrentMenuOptions();
  o.EscClosesTop = true;
  o.OpenFromLeft = false;
  o.BorderForeground = Colour::Black;
  o.BorderBackground = Colour::LightGrey;
  o.HotLetterForeground = Colour::LightRed;
  o.TopicBackground = Colour::LightGrey;
  o.TopicForeground = Colour::Black;
  o.InactiveForeground = Colour::Blue;
  o.MenuBarForeground = Colour::LightGrey;
  o.MenuBarBackground = Colour::Blue;
  o.LeftMarker = ' ';
  o.RightMarker = ' ';
}

}  // namespace brixel::newdrawing
