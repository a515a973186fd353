// What the editor shows: the text window, sideways scrolling, control characters, the status
// line and the error messages.
#include "editor/memo_display.h"

#include <gtest/gtest.h>

#include <string>

#include "editor_harness.h"

namespace brixel::editor::test {
namespace {

// The last line gets no line break, so the text has exactly n lines; a closing CR LF would add an
// empty one.
std::string Lines(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "L" + std::to_string(i) + (i < n ? "\r\n" : "");
  return s;
}

// Screen rows come back padded with blanks to the full width. A row of blanks becomes the empty
// string.
std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Exactly 80 characters, because it is compared with a whole row. The blanks at the end cover the
// place where SAVE appears once the text is modified.
const std::string kFreshStatus =
    " Line: 1      Column: 1      0%  Insert: On   Indent: On   Word wrap: On        ";

TEST(MemoDisplay, StatusLineOfAFreshText) {
  EditorHarness h("");
  h.ed.statusHook = ShowEditorStatus;
  h.ed.StatusAttr = 0x2F;
  h.run({});
  EXPECT_EQ(h.row(2), kFreshStatus);
  // The first and last columns together show that the attribute reaches across the row.
  EXPECT_EQ(h.attr(1, 2), 0x2F);
  EXPECT_EQ(h.attr(80, 2), 0x2F);
}

TEST(MemoDisplay, StatusLineFollowsTheText) {
  EditorOptions o;
  o.bufferSize = 102;  // 100 bytes count as the whole buffer
  EditorHarness h(std::string(48, 'x'), o);
  h.ed.statusHook = ShowEditorStatus;
  // The status is written before each key: here before the Esc after "a", Ins, ^O^I, ^O^W.
  h.run(Keys({kw::End, "a", kw::Ins, kw::Ctrl('O'), "i", kw::Ctrl('O'), kw::Ctrl('W')}));
  // The 48 x's, the typed a and the closing ^Z make 50 bytes of 100, hence 50%. The cursor stands
  // behind 49 characters, in column 50.
  EXPECT_EQ(h.row(2),
            " Line: 1      Column: 50    50%  Insert: Off  Indent: Off  Word wrap: Off  SAVE ");
}

TEST(MemoDisplay, StatusLineIsCutOnANarrowScreen) {
  EditorOptions o;
  // This narrows the editor's screen, while the screen behind it keeps its 80 columns. Columns 41
  // to 80 can therefore be checked for stray writes.
  o.columns = 40;
  EditorHarness h("abc", o);
  h.ed.statusHook = ShowEditorStatus;
  h.run({});
  EXPECT_EQ(h.row(2).substr(0, 40), kFreshStatus.substr(0, 40));
  EXPECT_EQ(h.row(2).substr(40), std::string(40, ' '));
  EXPECT_EQ(h.attr(41, 2), 0x07);  // untouched
  EXPECT_EQ(h.row(3).substr(0, 40), "abc" + std::string(37, ' '));
  EXPECT_EQ(h.attr(41, 3), 0x07);
}

TEST(MemoDisplay, WindowShowsTheTextAndBlankRowsBelow) {
  EditorHarness h("first\r\nsecond");
  h.run({});
  EXPECT_EQ(Trimmed(h.row(3)), "first");
  EXPECT_EQ(Trimmed(h.row(4)), "second");
  EXPECT_EQ(Trimmed(h.row(5)), "");
  EXPECT_EQ(h.attr(1, 3), 0x1B);
  // The bottom right corner lies far from the text, so the window must paint its empty cells too.
  EXPECT_EQ(h.attr(80, 25), 0x1B);
}

TEST(MemoDisplay, ControlCharactersShowAsLetters) {
  // The explicit length 6 is needed because the string holds a zero byte, where a plain literal
  // would end. Control characters are shown 64 higher: 27 becomes 91, the [ sign, and 0 becomes @.
  EditorHarness h(std::string("a\x01\x1B\t\x00z", 6));
  h.run({});
  EXPECT_EQ(h.row(3).substr(0, 6), "aA[I@z");
  EXPECT_EQ(h.attr(1, 3), 0x1B);
  for (int c = 2; c <= 5; ++c) EXPECT_EQ(h.attr(c, 3), 0x1C) << c;
  EXPECT_EQ(h.attr(6, 3), 0x1B);

  EditorOptions same;
  // With equal attributes a shown letter could not be told from a real one, and the editor writes
  // the raw bytes instead.
  same.controlAttr = same.textAttr;
  EditorHarness raw("a\x01\x1B", same);
  raw.run({});
  EXPECT_EQ(raw.row(3).substr(0, 3), "a\x01\x1B");
}

TEST(MemoDisplay, SidewaysScrollFollowsTheCursor) {
  std::string line;
  // The characters run from ! to z without blanks, so a row drawn at a wrong offset does not
  // match.
  for (int i = 0; i < 127; ++i) line.push_back(static_cast<char>('!' + i % 90));
  EditorHarness h(line);
  h.run(Keys({kw::End}));
  EXPECT_EQ(h.memo.CurrentColumn, 128);
  // The cursor in column 128 has to fit in the last of 80 columns: 128 - 80 = 48.
  EXPECT_EQ(h.memo.ScrollColumn, 48);
  EXPECT_EQ(h.row(3).substr(0, 79), line.substr(48));  // text columns 49 to 127, then 128
  EXPECT_EQ(h.cursorAtRead.back(), std::make_pair(80, 3));

  h.run(Keys({kw::Home}));
  EXPECT_EQ(h.memo.ScrollColumn, 0);
  EXPECT_EQ(h.row(3), line.substr(0, 80));
}

TEST(MemoDisplay, MovingOffTheWindowScrollsOneLine) {
  EditorHarness h(Lines(40));
  // Parentheses make 23 copies of the key; braces would make a list of two keys. The window has 23
  // rows, so 22 steps reach its last row and the last step scrolls.
  std::vector<KeyWord> keys(23, kw::Down);
  h.run(keys);
  EXPECT_EQ(h.memo.TopLine, 2);
  EXPECT_EQ(h.memo.CurrentLine, 24);
  EXPECT_EQ(Trimmed(h.row(3)), "L2");
  EXPECT_EQ(Trimmed(h.row(25)), "L24");
  EXPECT_EQ(h.cursorAtRead.back(), std::make_pair(1, 25));
  h.run(Keys({kw::CtrlHome, kw::Up}));
  EXPECT_EQ(h.memo.TopLine, 1);
  EXPECT_EQ(Trimmed(h.row(3)), "L1");
  EXPECT_EQ(Trimmed(h.row(4)), "L2");
}

TEST(MemoDisplay, ErrorMessageDropsTypedAheadKeysAndTakesOneKey) {
  EditorOptions o;
  // The text with its ^Z takes 4 bytes and 2 more are kept free, so typing x is already refused.
  o.bufferSize = 6;  // "abc" fills it
  EditorHarness h("abc", o);
  h.ed.errorHook = ShowEditorError;
  h.ed.MessageAttr = 0x1F;
  h.typeAhead(2);  // "x" and the "y" typed after it
  h.run(Keys({"xyz", kw::End}));
  EXPECT_EQ(h.text(), "abc");
  // "z" answered the message: it was read while the message stood and did nothing.
  ASSERT_GE(h.messageAtRead.size(), 4u);
  EXPECT_EQ(Trimmed(h.messageAtRead[2]), "Edit buffer is full. Press any key...");
  EXPECT_EQ(h.memo.CurrentColumn, 4);  // End still worked
  EXPECT_EQ(Trimmed(h.row(1)), "");
  EXPECT_EQ(h.attr(1, 1), 0x1F);
  EXPECT_EQ(h.attr(80, 1), 0x1F);
}

TEST(MemoDisplay, ErrorTexts) {
  // These are the bare texts; the request to press a key is added when the message is shown.
  EXPECT_EQ(EditorErrorText(1), "Edit buffer is full");
  EXPECT_EQ(EditorErrorText(2), "Line too long, carriage return inserted");
  EXPECT_EQ(EditorErrorText(3), "Limit on number of lines has been reached");
  EXPECT_EQ(EditorErrorText(4), "Limit on number of lines has been exceeded");
  EXPECT_EQ(EditorErrorText(9), "Unknown error");
}

}  // namespace
}  // namespace brixel::editor::test
