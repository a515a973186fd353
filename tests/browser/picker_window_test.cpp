/*
 * Checks how the picker window is placed, framed and filled, by reading characters and colours
 * back from the fake screen. A test sets program.Options, takes a new state from Fresh and calls
 * ComputeWindowLayout before it draws, because the edges stored there decide where the frame and
 * the header go. The header is drawn after the frame and also updates Spec and CurrentDirectory.
 * With the full header it runs the loadDescriptions hook, which the tests use to count calls and
 * to look at the screen midway.
 */
#include "browser/picker_window.h"

#include <gtest/gtest.h>

#include <string>

#include "browser/entry_list.h"
#include "browser/picker_page.h"
#include "picker_test_support.h"

namespace brixel::browser::testing {
namespace {

class PickerWindowTest : public PickerTest {
 protected:
  // Set the options before calling this: Columns is copied from them here, once. Each call
  // replaces the state held by the fixture, so a reference from an earlier call no longer shows
  // the earlier window.
  BrowserState& Fresh() {
    state.emplace(program, picker);
    state->Columns = program.Options.Columns;
    return *state;
  }
};

TEST_F(PickerWindowTest, LayoutCases) {
  struct Case {
    const char* what;
    int left, top, rows, columns;  // options
    bool showHeader;
    int view;  // 0 short, 1 description, 2 date
    int descriptionWidth;
    int eLeft, eRight, eTop, eListTop, eBottom, eRows;
  };
  // The short view is 14 columns per name plus 2 for the borders: 4 names give 58, centred at (80
  // - 58) / 2 = 11, so 11..68. The description view is descriptionWidth + 22 wide, so 50 gives 72;
  // at left 20 that would pass column 80, so the window shifts left to 9..80. Downwards, the list
  // starts 4 rows below Top when there is a header, and Bottom is ListTop + Rows + 1: 5 + 19 + 1 =
  // 25.
  const Case cases[] = {
      {"drawing defaults", 0, 1, 19, 4, true, 0, 50, 11, 68, 1, 5, 25, 19},
      {"panel layout", 0, 10, 10, 5, true, 0, 50, 4, 75, 10, 14, 25, 10},
      {"date view", 0, 1, 19, 4, true, 2, 50, 13, 67, 1, 5, 25, 19},
      {"description view", 0, 1, 19, 4, true, 1, 50, 4, 75, 1, 5, 25, 19},
      {"file selectors' description view", 0, 1, 19, 4, true, 1, 40, 9, 70, 1, 5, 25, 19},
      {"left 20, description view", 20, 1, 19, 4, true, 1, 50, 9, 80, 1, 5, 25, 19},
      {"left 81 centres", 81, 1, 19, 4, true, 0, 50, 11, 68, 1, 5, 25, 19},
      {"rows 0 and top 0", 0, 0, 0, 4, true, 0, 50, 11, 68, 5, 9, 18, 8},
      {"rows 24", 0, 1, 24, 4, true, 0, 50, 11, 68, 1, 5, 14, 8},
      {"top 19, rows 3: no room for the header", 0, 19, 3, 4, true, 0, 50, 11, 68, 19, 19, 23, 3},
      {"top 3, rows 19 moves up", 0, 3, 19, 4, true, 0, 50, 11, 68, 1, 5, 25, 19},
      {"header with 23 rows stays on screen", 0, 1, 23, 4, true, 0, 50, 11, 68, 1, 5, 25, 19},
      {"no header, 23 rows", 0, 1, 23, 4, false, 0, 50, 11, 68, 1, 1, 25, 23},
      {"two columns", 0, 1, 19, 2, true, 0, 50, 25, 54, 1, 5, 25, 19},
  };
  for (const Case& c : cases) {
    program.Options.Left = static_cast<std::uint8_t>(c.left);
    program.Options.Top = static_cast<std::uint8_t>(c.top);
    program.Options.Rows = static_cast<std::uint8_t>(c.rows);
    program.Options.Columns = static_cast<std::uint8_t>(c.columns);
    program.Options.ShowHeader = c.showHeader;
    picker.descriptionWidth = c.descriptionWidth;
    BrowserState& s = Fresh();
    s.LongView = c.view != 0;
    program.DescriptionView = c.view == 1;
    // Both long views show one entry per row, so the column option counts only in the short view.
    s.Columns = s.LongView ? 1 : c.columns;
    ComputeWindowLayout(s);
    EXPECT_EQ(s.Left, c.eLeft) << c.what;
    EXPECT_EQ(s.Right, c.eRight) << c.what;
    EXPECT_EQ(s.Top, c.eTop) << c.what;
    EXPECT_EQ(s.ListTop, c.eListTop) << c.what;
    EXPECT_EQ(s.Bottom, c.eBottom) << c.what;
    EXPECT_EQ(s.Rows, c.eRows) << c.what;
  }
}

TEST_F(PickerWindowTest, SeparatorTeesByBoxStyle) {
  struct Case {
    int style;
    std::uint8_t left, line, right;
  };
  // Styles 6 and 9 give the same tees as 1 and 4, five lower. Styles 0 and 5 have no line, so the
  // separator is blanks (32), still in the box colours.
  const Case cases[] = {
      {1, 195, 196, 180}, {2, 204, 205, 185}, {3, 199, 196, 182}, {4, 198, 205, 181},
      {6, 195, 196, 180}, {9, 198, 205, 181}, {0, 32, 32, 32},    {5, 32, 32, 32},
  };
  program.Options.Top = 3;
  program.Options.Rows = 5;
  for (const Case& c : cases) {
    program.Options.BoxStyle = static_cast<std::uint8_t>(c.style);
    BrowserState& s = Fresh();
    ComputeWindowLayout(s);
    DrawWindowFrame(s);
    EXPECT_EQ(At(s.Left, s.ListTop).ch, c.left) << c.style;
    EXPECT_EQ(At(s.Left + 1, s.ListTop).ch, c.line) << c.style;
    EXPECT_EQ(At(s.Right - 1, s.ListTop).ch, c.line) << c.style;
    EXPECT_EQ(At(s.Right, s.ListTop).ch, c.right) << c.style;
    EXPECT_EQ(At(s.Left, s.ListTop).attr, 0x17) << c.style;
  }
}

TEST_F(PickerWindowTest, ShadowOnlyInsideTheScreen) {
  program.Options.BoxStyle = 7;
  program.Options.Top = 3;
  program.Options.Rows = 5;
  BrowserState& s = Fresh();
  ComputeWindowLayout(s);  // rows 3..12, columns 11..68
  DrawWindowFrame(s);
  EXPECT_EQ(At(s.Left, s.Top).ch, 201);  // double frame: style 7 - 5
  // The shadow is shifted one cell right and down: its right side begins one row below Top and its
  // bottom side one column after Left. The two cells checked after this loop stay blank for that
  // reason.
  for (int row = s.Top + 1; row <= s.Bottom + 1; ++row) {
    EXPECT_EQ(At(s.Right + 1, row).ch, 219) << row;
    EXPECT_EQ(At(s.Right + 1, row).attr, 0x08) << row;
  }
  EXPECT_EQ(At(s.Right + 1, s.Top).ch, ' ');
  EXPECT_EQ(At(s.Left, s.Bottom + 1).ch, ' ');
  EXPECT_EQ(At(s.Left + 1, s.Bottom + 1).ch, 219);
  EXPECT_EQ(At(s.Right, s.Bottom + 1).ch, 219);
  // The list area is cleared in the list colours, the header rows in the box colours.
  EXPECT_EQ(At(s.Left + 1, s.Top + 1).attr, 0x17);
  EXPECT_EQ(At(s.Left + 1, s.ListTop + 1).attr, 0x0F);

  // Down to the last row: no shadow at all.
  backend = &brixel::testing::UseFakeBackend();
  // With 19 rows the window ends on row 25, so a shadow would need row 26. The right side is then
  // dropped as well, although column 69 is free. The new backend gives a blank screen, without
  // which the first window's cells could still be there.
  program.Options.Top = 1;
  program.Options.Rows = 19;
  BrowserState& t = Fresh();
  ComputeWindowLayout(t);
  DrawWindowFrame(t);
  EXPECT_EQ(At(t.Right + 1, 5).ch, ' ');
}

TEST_F(PickerWindowTest, FullHeaderTextsColoursAndReload) {
  int loads = 0;
  std::string loadedFrom;
  // Records CurrentDirectory as the hook sees it, which proves that the header sets it before
  // asking for the descriptions.
  picker.loadDescriptions = [&](BrowserState& s) {
    ++loads;
    loadedFrom = s.Program.CurrentDirectory.str();
  };
  BrowserState& s = Fresh();
  ComputeWindowLayout(s);  // 11..68, rows 1..25
  s.Directory = "C:\\";
  s.FileMask = "*.DWG";
  s.EntryCount = 5;
  s.DirectoryCount = 1;
  s.TotalBytes = 1234;
  DrawWindowFrame(s);
  DrawWindowHeader(s);
  EXPECT_EQ(Row(2, 12, 67), " F1 Help            \x11\xD9 Select        Space / F10 Toggle ");
  EXPECT_EQ(Row(3, 13, 20), "C:\\*.DWG");
  // Directories are not counted as matching files: 5 entries less 1 directory leaves 4.
  EXPECT_EQ(Row(4, 12, 67), " Matching files: 4" + std::string(20, ' ') + "Total bytes: 1234 ");
  EXPECT_EQ(At(13, 2).attr, 0x1E);  // key label in the highlight colour
  EXPECT_EQ(At(16, 2).attr, 0x17);
  EXPECT_EQ(At(32, 2).attr, 0x1E);  // Enter sign
  EXPECT_EQ(At(49, 2).attr, 0x1E);  // Space label
  EXPECT_EQ(At(55, 2).attr, 0x17);
  EXPECT_EQ(s.Spec, "C:\\*.DWG");
  EXPECT_EQ(program.CurrentDirectory, "C:");
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(loadedFrom, "C:");

  // Without the help and view keys their labels are left out.
  program.Options.HelpKey = false;
  program.Options.ViewToggleKeys = false;
  DrawWindowHeader(s);
  // The Select label keeps its place at column 32 when its neighbours go; their space is filled
  // with blanks.
  EXPECT_EQ(Row(2, 12, 67), std::string(20, ' ') + "\x11\xD9 Select" + std::string(27, ' '));
}

TEST_F(PickerWindowTest, SmallHeaderAndNoHeader) {
  int loads = 0;
  picker.loadDescriptions = [&](BrowserState&) { ++loads; };
  // Two names a row make the window 30 wide, too narrow for the full header: the key labels shrink
  // to Select, the count gets a shorter text and the descriptions are not loaded. CurrentDirectory
  // is still updated.
  program.Options.Columns = 2;
  BrowserState& s = Fresh();
  ComputeWindowLayout(s);  // 25..54
  s.Directory = "C:\\SUB\\";
  s.FileMask = "*.DWG";
  s.EntryCount = 3;
  s.DirectoryCount = 1;
  DrawWindowFrame(s);
  DrawWindowHeader(s);
  EXPECT_EQ(Row(2, 27, 35), "\x11\xD9 Select");
  EXPECT_EQ(Row(3, 27, 38), "C:\\SUB\\*.DWG");
  EXPECT_EQ(Row(4, 27, 34), "Files: 2");
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(program.CurrentDirectory, "C:\\SUB");

  backend = &brixel::testing::UseFakeBackend();
  program.Options.Columns = 4;
  program.Options.ShowHeader = false;
  BrowserState& t = Fresh();
  ComputeWindowLayout(t);
  t.Directory = "C:\\";
  t.FileMask = "*.DWG";
  DrawWindowFrame(t);
  DrawWindowHeader(t);
  // The path starts two columns right of the left edge, over the border line. The literal is split
  // because the C of the path is a hex digit and would otherwise be read as part of the \xCD
  // escape.
  EXPECT_EQ(Row(1, 11, 21),
            "\xC9\xCD"
            "C:\\*.DWG\xCD");  // the path on the top border
  EXPECT_EQ(loads, 0);
}

TEST_F(PickerWindowTest, LongPathShowsItsEnd) {
  BrowserState& s = Fresh();
  ComputeWindowLayout(s);  // D = 57
  s.Directory = "C:\\";
  for (int i = 0; i < 7; ++i) s.Directory += "ABCDEFG" + std::to_string(i) + "\\";
  s.FileMask = "*.DWG";
  ShowPathLine(s);
  const std::string spec = s.Spec.str();
  ASSERT_EQ(spec.size(), 71u);
  // Columns 13..66 hold 54 characters: one marker for the part cut off, then the last 53 of the
  // path.
  EXPECT_EQ(Row(3, 13, 66), "\x11" + spec.substr(71 - 53));
  // A directory as long as DOS allows reaches CurrentDirectory whole.
  EXPECT_EQ(program.CurrentDirectory.str(), spec.substr(0, 65));
}

TEST_F(PickerWindowTest, RescanNotesReadingThenShowsTheListOrNoFiles) {
  std::string during;
  Attr duringAttr = 0;
  // The header is drawn after the reading passes and before the first page.
  picker.loadDescriptions = [&](BrowserState&) {
    // Row 6 is the first list row. The note must be caught inside the hook, because the list has
    // overwritten it by the time RescanDirectory returns.
    during = Row(6, 13, 25);
    duringAttr = At(13, 6).attr;
  };
  File("A.DWG");
  BrowserState& s = Fresh();
  s.Spec = "C:\\*.DWG";
  s.StartDirectory = "C:\\";
  ParseFileSpec(s);
  ComputeWindowLayout(s);
  RescanDirectory(s);
  EXPECT_EQ(during, "Reading files");
  EXPECT_EQ(duringAttr, 0x8F);  // blinking, entry colour on the list background
  EXPECT_EQ(Row(6, 12, 25), " A.DWG        ");

  s.FileMask = "*.LSP";
  RescanDirectory(s);
  EXPECT_EQ(s.EntryCount, 0);
  // The closing blank makes this text 13 characters, as long as the reading note it replaces, so
  // nothing of the note is left over.
  EXPECT_EQ(Row(6, 13, 25), "No files ... ");
  EXPECT_EQ(At(13, 6).attr, 0x0F);
  EXPECT_EQ(Row(4, 13, 29), "Matching files: 0");
}

}  // namespace
}  // namespace brixel::browser::testing
