// The edit loop as a whole: what survives between calls, read-only mode, the mouse, the
// commands handed back to the caller and the start command list.
#include "editor/edit_loop.h"

#include <gtest/gtest.h>

#include "editor/line_edit.h"
#include "editor_harness.h"

namespace brixel::editor::test {
namespace {

// The script holds no exit key. Once it runs out, the harness answers Esc, and that is what makes
// run return cmd::Exit.
TEST(EditLoop, UnchangedTextIsNotModified) {
  EditorHarness h("abc\r\ndef");
  EXPECT_EQ(h.run(Keys({kw::Down, kw::End, kw::Up})), cmd::Exit);
  EXPECT_FALSE(h.memo.Modified);
}

// Modified records that an edit took place, not that the text differs: Enter splits the line, BkSp
// joins it again, and the flag stays set.
TEST(EditLoop, LineBreakMarksTheTextModified) {
  EditorHarness h("abc");
  h.run(Keys({kw::Enter, kw::BkSp}));
  EXPECT_EQ(h.text(), "abc");
  EXPECT_TRUE(h.memo.Modified);
}

TEST(EditLoop, NextCallGoesOnWhereThePreviousStopped) {
  EditorHarness h("abc\r\ndef");
  h.run(Keys({kw::Down, kw::Right, "x"}));
  EXPECT_EQ(h.text(), "abc\r\ndxef");
  EXPECT_TRUE(h.memo.Modified);
  h.run(Keys({"y"}));
  EXPECT_EQ(h.text(), "abc\r\ndxyef");
  EXPECT_EQ(h.memo.CurrentLine, 2);
  EXPECT_EQ(h.memo.CurrentColumn, 4);
  EXPECT_TRUE(h.memo.Modified);
}

TEST(EditLoop, CallerCommandsEndTheLoopWithTheLineStored) {
  EditorHarness h("abc");
  AddEditorCommand(h.ed, 35, 1, kw::F2);
  AddEditorCommand(h.ed, 36, 2, kw::Ctrl('K'), kw::Ctrl('X'));
  // The two blanks typed after d are gone from the stored text, since trailing blanks are dropped
  // when the line goes back to the buffer.
  EXPECT_EQ(h.run(Keys({kw::End, "d  ", kw::F2})), 35);
  EXPECT_EQ(h.text(), "abcd");
  // The plain x counts as Ctrl-X because it is the second key of a sequence.
  EXPECT_EQ(h.run(Keys({kw::Ctrl('K'), "x"})), 36);
  EXPECT_EQ(h.run(Keys({kw::ClickRight})), cmd::Exit);
  EXPECT_EQ(h.run({KeyWord{0}}), cmd::Exit);  // Ctrl-Break
}

TEST(EditLoop, ReadOnlyRefusesChangesButMoves) {
  EditorHarness h("  ab cd\r\nef\r\n\r\ngh");
  const std::string before = h.text();
  h.run(Keys({"x",           kw::Enter,     kw::BkSp,      kw::Del,       kw::Ctrl('T'),
              kw::Ctrl('Y'), kw::Ctrl('Q'), "y",           kw::Tab,       kw::Ins,
              kw::Ctrl('O'), "i",           kw::Ctrl('O'), "w",           kw::Ctrl('B'),
              kw::AltR,      kw::Ctrl('P'), "a",           kw::Ctrl('Q'), "l"}),
        true);
  // text() cuts the buffer at TextLength, so equality also shows that the length did not change.
  EXPECT_EQ(h.text(), before);
  EXPECT_TRUE(h.memo.InsertOn);
  EXPECT_TRUE(h.memo.IndentOn);
  EXPECT_TRUE(h.memo.WrapOn);
  EXPECT_FALSE(h.memo.Modified);
  h.run(Keys({kw::Down, kw::End, kw::PgDn}), true);
  EXPECT_EQ(h.memo.CurrentLine, 2);  // a short text does not page in read-only mode
  EXPECT_EQ(h.memo.CurrentColumn, 3);
  EXPECT_EQ(h.memo.TopLine, 1);
}

TEST(EditLoop, HelpKeysCallTheHelpHook) {
  EditorHarness h("abc");
  h.memo.HelpIndex = 7;
  std::vector<std::pair<int, int>> calls;
  // The hook gets the kind of help and the memo's HelpIndex, so each of the three calls must
  // record the pair 6, 7.
  h.ed.helpHook = [&](int kind, MemoRecord&, int index) { calls.emplace_back(kind, index); };
  h.run({kw::F1, kw::ClickLeftRight});  // F1, both buttons
  h.run({kw::F1}, true);                // read-only mode keeps help
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{6, 7}, {6, 7}, {6, 7}}));
  h.ed.helpHook = nullptr;
  EXPECT_EQ(h.run({kw::F1}), cmd::Exit);  // without a hook F1 does nothing
  EXPECT_EQ(h.text(), "abc");
}

TEST(EditLoop, ModeTogglesAndCursorShapes) {
  EditorHarness h("abc");
  // These values stand for the caller's own state. They differ from what the loop sets while
  // editing, so the checks below can tell whether it restored them.
  h.screen.cursor = platform::CursorShape{6, 7};
  h.screen.cursorColumn = 5;
  h.screen.cursorRow = 1;
  h.crt.BreakCheck = true;
  h.run(Keys({kw::Ins}));
  EXPECT_FALSE(h.memo.InsertOn);
  // Bit 0x80 of the keyboard flags follows InsertOn: clear after Ins turned it off, set again
  // after Ctrl-V below.
  EXPECT_EQ(h.keyboardFlags & 0x80, 0);
  // The caller's cursor and BreakCheck come back.
  EXPECT_EQ(h.screen.cursor, (platform::CursorShape{6, 7}));
  EXPECT_EQ(h.screen.cursorColumn, 5);
  EXPECT_TRUE(h.crt.BreakCheck);
  h.run(Keys({kw::Ctrl('V'), kw::Ctrl('O'), kw::Ctrl('I'), kw::Ctrl('O'), kw::Ctrl('W')}));
  EXPECT_TRUE(h.memo.InsertOn);
  EXPECT_EQ(h.keyboardFlags & 0x80, 0x80);
  EXPECT_FALSE(h.memo.IndentOn);
  EXPECT_FALSE(h.memo.WrapOn);
}

TEST(EditLoop, CursorShapeWhileEditing) {
  EditorHarness h("abc");
  platform::CursorShape during{};
  bool checked = false;
  // The shape has to be sampled from inside the loop, because the caller's cursor is back by the
  // time run returns.
  h.ed.statusHook = [&](MemoEditor&, MemoRecord& m) {
    if (!checked) {
      during = h.screen.cursor;
      checked = m.InsertOn;
    }
  };
  h.run({});
  EXPECT_EQ(during, (platform::CursorShape{4, 7}));  // half block in insert mode
}

TEST(EditLoop, LeftClickMovesTheCursor) {
  EditorHarness h("first line\r\nsecond line\r\nthird");
  h.ed.MouseKeysOn = true;
  h.clickAt(4, 4);
  h.run(Keys({kw::ClickLeft}));
  EXPECT_EQ(h.memo.CurrentLine, 2);
  EXPECT_EQ(h.memo.CurrentColumn, 4);
  h.clickAt(30, 4);  // past the end of the line
  h.run(Keys({kw::ClickLeft}));
  EXPECT_EQ(h.memo.CurrentColumn, 30);
  for (auto [x, y] : {std::pair{3, 2}, std::pair{3, 1}, std::pair{3, 6}}) {
    h.clickAt(x, y);  // status line, message line, below the last line
    h.run(Keys({kw::ClickLeft}));
    EXPECT_EQ(h.memo.CurrentLine, 2);
    EXPECT_EQ(h.memo.CurrentColumn, 30);
  }
  h.ed.MouseKeysOn = false;
  h.clickAt(1, 3);
  h.run(Keys({kw::ClickLeft}));
  EXPECT_EQ(h.memo.CurrentLine, 2);
}

// End puts the cursor in column 121, which scrolls an 80-column window by 121 - 80 = 41. The click
// in screen column 10 then means text column 41 + 10 = 51.
TEST(EditLoop, LeftClickCountsTheSidewaysScroll) {
  EditorHarness h(std::string(120, 'x') + "\r\nab");
  h.ed.MouseKeysOn = true;
  h.clickAt(10, 3);
  h.run(Keys({kw::End, kw::ClickLeft}));
  EXPECT_EQ(h.memo.ScrollColumn, 41);
  EXPECT_EQ(h.memo.CurrentColumn, 51);
}

TEST(EditLoop, StartCommandListRunsBeforeTheKeys) {
  EditorHarness h("abc");
  // The two 1 bytes enclose characters to type, where the CR breaks the line. The 0 ends the list,
  // so the z behind it must not reach the text.
  const std::uint8_t start[] = {cmd::LineEnd, 1, 'x', '\r', 'y', 1, cmd::LineStart, 0, 'z'};
  h.run({}, false, start);
  EXPECT_EQ(h.text(), "abcx\r\ny");
  EXPECT_EQ(h.memo.CurrentColumn, 1);
}

}  // namespace
}  // namespace brixel::editor::test
