/*
 * Checks the two messages about saving: a question that takes Y or N, and a notice that waits for
 * a key. Both read the keyboard before they return, so the keys are queued first and the screen is
 * read after the call. What is left in the backend's event queue shows how many keys were taken.
 */
#include "kit/cap_question.h"

#include <string>
#include <vector>

#include "kit/windows.h"
#include "kit_fixture.h"

namespace brixel::kit {
namespace {

using CapQuestionTest = KitTest;

// The blank row is dealt with first; after that a last character other than a space is sure to
// exist.
std::string Trimmed(const std::string& row) {
  const auto first = row.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return row.substr(first, row.find_last_not_of(' ') - first + 1);
}

TEST_F(CapQuestionTest, ShowsTheCountAndTheQuestionCentredInYellowWithTheCursorOnN) {
  PlaceCursor(3, 4);
  Text("Y");
  ASSERT_TRUE(AskSaveAnyway(30, "descriptions of files not listed"));
  EXPECT_EQ(Trimmed(Row(10)), "30 descriptions of files not listed would be lost.");
  EXPECT_EQ(Trimmed(Row(12)), "Save anyway? Y");
  const std::string q = Row(12);
  // find counts from 0 and screen columns from 1. "Save anyway? " and the answer make 14
  // characters, so the text starts at 40 - 7 = 33.
  const auto start = static_cast<int>(q.find('S')) + 1;
  EXPECT_EQ(start, 40 - 14 / 2);
  EXPECT_EQ(At(start, 12).attr, 0x0E);
  EXPECT_EQ(Trimmed(Row(1)), "");
  // The caller's cursor comes back.
  EXPECT_EQ(ReadCursor().column, 3);
  EXPECT_EQ(ReadCursor().row, 4);
}

TEST_F(CapQuestionTest, OnlyYSaysYesAndKeysThatAnswerNothingBeep) {
  struct Case {
    std::vector<std::string> keys;  // one character is typed, longer tokens are key names
    bool answer;
    std::size_t beeps;
  };
  // Esc and Enter count as no. X, F2 and Space answer nothing, so they give three beeps before the
  // Y is taken.
  const Case cases[] = {
      {{"y"}, true, 0},         {{"N"}, false, 0},     {{"n"}, false, 0},
      {{"Esc"}, false, 0},      {{"Enter"}, false, 0}, {{"X", "F2", "Space", "Y"}, true, 3},
      {{"Tab", "n"}, false, 1},
  };
  for (const Case& c : cases) {
    // The spare Y of the row before is still queued and would answer this question.
    platform::pc().tones.clear();
    backend->events.clear();
    for (const std::string& k : c.keys) {
      if (k.size() == 1) {
        Text(k);
      } else {
        testing::QueueKey(*backend, k);
      }
    }
    Text("Y");  // must stay unread: the answer is the first key that answers
    EXPECT_EQ(AskSaveAnyway(2, "records"), c.answer) << c.keys.front();
    EXPECT_EQ(BeepCount(), c.beeps) << c.keys.front();
    EXPECT_EQ(backend->events.size(), 1u) << c.keys.front();
  }
}

// Of the two keys queued, Space ends the wait and Esc has to be left for the caller.
TEST_F(CapQuestionTest, NotSavedNamesTheFileAndWaitsForOneKey) {
  Keys({"Space", "Esc"});
  ShowNotSaved("C:\\DWG\\DRAWINGS.DAT");
  EXPECT_EQ(Trimmed(Row(10)), "The changes were not saved:");
  EXPECT_EQ(Trimmed(Row(12)), "C:\\DWG\\DRAWINGS.DAT");
  EXPECT_EQ(Trimmed(Row(14)), "Press any key.");
  EXPECT_EQ(backend->events.size(), 1u);
}

}  // namespace
}  // namespace brixel::kit
