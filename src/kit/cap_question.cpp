/*
 * Clears the screen for a yes-or-no question about records a save would drop, loops until one of
 * four keys answers it, and shows a failed save through the common failure screen.
 */
#include "kit/cap_question.h"

#include <string>

#include "common/key_words.h"
#include "common/keycodes.h"
#include "kit/message_screen.h"
#include "kit/screen_write.h"
#include "kit/strings.h"
#include "kit/windows.h"
#include "platform/machine.h"

namespace brixel::kit {
namespace {
constexpr Colours kText = kMessageColours;
constexpr std::string_view kQuestion = "Save anyway? ";
}  // namespace

bool AskSaveAnyway(int lostCount, std::string_view whatIsLost) {
  auto& m = platform::pc();
  // Read before the cursor is moved and set below, so that RestoreCursor can put it back.
  const CursorState cursor = ReadCursor();
  m.console.clearScreen();
  WriteCentred(10, kText,
               std::to_string(lostCount) + " " + std::string(whatIsLost) + " would be lost.");
  // The question and its answer are centred as one text.
  const std::string line = std::string(kQuestion) + "N";
  WriteCentred(12, kText, line);
  const int answerColumn =
      40 - static_cast<int>(line.size()) / 2 + static_cast<int>(kQuestion.size());
  PlaceCursor(answerColumn, 12);
  NormalCursor();
  bool yes = false;
  for (;;) {
    // The key word's character: the mouse does not answer a question about lost records.
    const KeyCode k = UpperCaseKey(kw::CharOf(m.waitKeyWord()));
    if (k == 'Y' || k == 'N' || k == key::Esc || k == key::Enter) {
      yes = k == 'Y';
      break;
    }
    m.tone(500, 50);
  }
  PutText(answerColumn, 12, kText, yes ? "Y" : "N");
  RestoreCursor(cursor);
  return yes;
}

void ShowNotSaved(std::string_view path) {
  ShowFailureScreen("The changes were not saved:", path);
}

}  // namespace brixel::kit
