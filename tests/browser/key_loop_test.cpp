/*
 * Feeds queued keys to the picker and checks where the bar, the page and the window end up, what
 * is picked and which result code comes back. Most tests queue keys, run the browser and read the
 * snapshot taken at F2, or the pick. What shows only while the loop is running, such as colours,
 * is read in the onF3 hook, because the screen is normally put back on exit. Options set on
 * program last until the test ends, but a new run begins again with the view, sort and mask they
 * give.
 */
#include "browser/key_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/entry_list.h"
#include "browser/list_line.h"
#include "browser/picker_page.h"
#include "kit/screen_write.h"
#include "picker_test_support.h"

namespace brixel::browser::testing {
namespace {

// The numbers in the file names are padded to two digits, so name order equals number order, while
// size order and creation order are both the reverse. A test can thus tell from the first entry
// which sort is in force.
class KeyLoopTest : public PickerTest {
 protected:
  // n files F01.DWG.. with sizes falling as the names rise, made in reverse name order.
  void Files(int n) {
    for (int i = n; i >= 1; --i) {
      std::string name = (i < 10 ? "F0" : "F") + std::to_string(i) + ".DWG";
      File(name, static_cast<std::size_t>(100 - i));
    }
  }
  // Runs the key codes inside the loop (mouse keys included), then snapshots.
  void RunCodes(std::vector<KeyCode> codes) {
    // The codes are captured by value because the hook stays in the fixture after this call has
    // returned.
    onF3 = [codes](BrowserState& s) {
      for (KeyCode k : codes) HandleBrowserKey(s, k);
    };
    Keys({"F3", "F2"});
    // A failed assertion leaves only this helper, not the test that called it; the caller's checks
    // would then read an old snapshot.
    ASSERT_TRUE(RunBrowse());
  }
};

TEST_F(KeyLoopTest, BarMovesInSeveralColumns) {
  Files(10);
  program.Options.Rows = 2;  // 4 names a row: a page of 8
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    int first, last, current;
  };
  // With ten files the rows are 1-4, 5-8 and 9-10. End, Down, Right goes 1, 4, 8, 9; entry 9 is
  // off the page, so it scrolls by one row to 5-10. The mouse keys stop at the row's edge where
  // the arrow goes on: after End, MouseRight stays on 4. PgDn keeps the column if it can, 1 to 9,
  // and once on the last page goes to the last entry.
  const Case cases[] = {
      {"right", {key::Right, key::Right, key::Right}, 1, 8, 4},
      {"right past the page scrolls", {key::End, key::Down, key::Right}, 5, 10, 9},
      {"down", {key::Down}, 1, 8, 5},
      {"down scrolls a row", {key::Down, key::Down}, 5, 10, 9},
      {"down on the last row", {key::Down, key::Down, key::Down}, 5, 10, 9},
      {"up scrolls back", {key::Down, key::Down, key::Up, key::Up}, 1, 8, 1},
      {"left and up at the first entry", {key::Left, key::Up}, 1, 8, 1},
      {"end of the row", {key::Right, key::End}, 1, 8, 4},
      {"home of the row", {key::Down, key::Right, key::Home}, 1, 8, 5},
      {"ctrl-end", {key::CtrlEnd}, 5, 10, 10},
      {"ctrl-home after ctrl-end", {key::CtrlEnd, key::CtrlHome}, 1, 8, 1},
      {"pgdn onto the last page", {key::PgDn}, 5, 10, 9},
      {"pgdn on the last page", {key::PgDn, key::PgDn}, 5, 10, 10},
      {"pgup", {key::PgDn, key::PgUp}, 1, 8, 1},
      {"mouse right", {key::MouseRight}, 1, 8, 2},
      {"mouse right stops at the last column", {key::End, key::MouseRight}, 1, 8, 4},
      {"mouse left stops at the first column", {key::MouseLeft}, 1, 8, 1},
      {"mouse left", {key::Right, key::MouseLeft}, 1, 8, 1},
      {"mouse down and up", {key::MouseDown, key::MouseDown, key::MouseUp}, 5, 10, 5},
  };
  for (const Case& c : cases) {
    RunCodes(c.keys);
    EXPECT_EQ(snap.first, c.first) << c.what;
    EXPECT_EQ(snap.last, c.last) << c.what;
    EXPECT_EQ(snap.current, c.current) << c.what;
  }
}

// Three rows of four make a page of 12. With 40 files the last three rows are 29-40; with 38 they
// are 29-32, 33-36 and 37-38. Both pages therefore start at 29, which is 38 - 12 + 1 = 27 moved to
// the start of a row.
TEST_F(KeyLoopTest, CtrlEndShowsFullLastRows) {
  program.Options.Rows = 3;
  for (int n : {40, 38}) {
    // The folder is emptied first, or F39 and F40 of the first round would still be listed in the
    // second.
    fs::remove_all(root / "c");
    fs::create_directories(root / "c");
    Files(n);
    RunCodes({key::CtrlEnd});
    EXPECT_EQ(snap.first, 29) << n;
    EXPECT_EQ(snap.last, n) << n;
    EXPECT_EQ(snap.current, n) << n;
  }
  // PgDn onto a short last page keeps the bar in its column.
  RunCodes({key::PgDn, key::PgDn, key::PgDn});
  // The bar goes 1, 13, 25, 37 and stays in the first column, although the page itself can start
  // no later than 29.
  EXPECT_EQ(snap.first, 29);
  EXPECT_EQ(snap.last, 38);
  EXPECT_EQ(snap.current, 37);
}

TEST_F(KeyLoopTest, OneColumnJumps) {
  Files(10);
  program.Options.Rows = 3;
  program.Options.StartLong = true;
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    int first, last, current;
  };
  // In one column End and Home go to the ends of the whole list, not of a row. Three rows make a
  // page of three, so End shows 8-10, and the third Down, from 3 to 4, scrolls the page to 2-4.
  const Case cases[] = {
      {"end beyond the page", {key::End}, 8, 10, 10},
      {"home from the last page", {key::End, key::Home}, 1, 3, 1},
      {"end always reaches the last entry", {key::Down, key::End}, 8, 10, 10},
      {"down scrolls", {key::Down, key::Down, key::Down}, 2, 4, 4},
      {"home on the first page", {key::Down, key::Home}, 1, 3, 1},
      {"pgdn", {key::PgDn}, 4, 6, 4},
      {"mouse left and right do nothing", {key::MouseRight, key::MouseLeft}, 1, 3, 1},
  };
  for (const Case& c : cases) {
    RunCodes(c.keys);
    EXPECT_EQ(snap.first, c.first) << c.what;
    EXPECT_EQ(snap.last, c.last) << c.what;
    EXPECT_EQ(snap.current, c.current) << c.what;
    EXPECT_EQ(snap.columns, 1) << c.what;
  }
}

TEST_F(KeyLoopTest, ViewsKeepTheCurrentEntryOnThePage) {
  Files(10);
  program.Options.Rows = 2;
  // Ctrl-End leaves the bar on 10 with the page at 5-10. In one column two rows hold two entries,
  // so the page has to move to 9-10 to keep the bar in view.
  RunCodes({key::CtrlEnd, key::Space});
  EXPECT_TRUE(snap.longView);
  EXPECT_TRUE(program.DescriptionView);
  EXPECT_EQ(snap.columns, 1);
  EXPECT_EQ(snap.left, 4);
  EXPECT_EQ(snap.right, 75);
  EXPECT_EQ(snap.first, 9);
  EXPECT_EQ(snap.current, 10);

  // Space goes to the long view with descriptions and back; F10 then opens the long view without
  // them, in a narrower window: columns 13-67 instead of 4-75.
  RunCodes({key::Space, key::Space, key::F10});
  EXPECT_TRUE(snap.longView);
  EXPECT_FALSE(program.DescriptionView);
  EXPECT_EQ(snap.left, 13);
  EXPECT_EQ(snap.right, 67);

  RunCodes({key::F10, key::F10});
  EXPECT_FALSE(snap.longView);
  EXPECT_EQ(snap.columns, 4);
  EXPECT_EQ(snap.left, 11);

  // Back in several columns the last page is full and its rows start in the first column,
  // so the row keys still find the row the bar stands on.
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    int first, last, current;
  };
  // The returning page must start at 5, a multiple of four plus one, for Home to work. In the last
  // case six Lefts take the bar from 10 to 4, which scrolls the page back to 1-8, and Home then
  // finds 1.
  const Case cases[] = {
      {"short again on the last page", {key::CtrlEnd, key::Space, key::Space}, 5, 10, 10},
      {"home to the first of the row", {key::CtrlEnd, key::Space, key::Space, key::Home}, 5, 10, 9},
      {"home on the page's first row",
       {key::CtrlEnd, key::Space, key::Space, key::Up, key::Home},
       5,
       10,
       5},
      {"left off the page's first row scrolls",
       {key::CtrlEnd, key::Space, key::Space, key::Left, key::Left, key::Left, key::Left, key::Left,
        key::Left, key::Home},
       1,
       8,
       1},
  };
  for (const Case& c : cases) {
    RunCodes(c.keys);
    EXPECT_EQ(snap.first, c.first) << c.what;
    EXPECT_EQ(snap.last, c.last) << c.what;
    EXPECT_EQ(snap.current, c.current) << c.what;
    EXPECT_TRUE(snap.first <= snap.current && snap.current <= snap.last) << c.what;
  }

  program.Options.ViewToggleKeys = false;
  // With the option off, Space leaves the short view as it was.
  RunCodes({key::Space});
  EXPECT_FALSE(snap.longView);
}

TEST_F(KeyLoopTest, OrderAndSortKeys) {
  Files(10);
  // Reversing the order puts the bar on the new first entry, F10.
  Keys({"Alt-O", "Enter"});
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(pick, "C:\\F10.DWG");

  // Sizes fall as the names rise: by size the last name comes first.
  Keys({"End", "Alt-S", "Enter"});
  // End took the bar off the first entry, so this pick also shows that a new sort sends it back
  // there. F10 has 90 bytes, F01 has 99.
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(pick, "C:\\F10.DWG");

  // DOS order is creation order: F10 was made first.
  Keys({"Alt-D", "Right", "Enter"});
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(pick, "C:\\F09.DWG");

  // The sort key already in use changes nothing: the bar stays.
  Keys({"Right", "Alt-N", "Enter"});
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(pick, "C:\\F02.DWG");

  program.Options.SortKeys = false;
  // With the option off neither the order key nor the sort key acts, and Enter takes F01, the
  // first by name.
  Keys({"Alt-O", "Alt-S", "Enter"});
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(pick, "C:\\F01.DWG");
}

TEST_F(KeyLoopTest, EachSortKeyChoosesItsKey) {
  Files(3);
  program.Options.SortKey = 9;  // none of the five, so every key changes it
  const std::pair<KeyCode, int> keys[] = {{key::AltD, sortkey::DosSort},
                                          {key::AltN, sortkey::NameSort},
                                          {key::AltE, sortkey::ExtensionSort},
                                          {key::AltS, sortkey::SizeSort},
                                          {key::AltT, sortkey::TimeSort}};
  for (auto [k, expected] : keys) {
    int chosen = 0;
    // The init-capture k = k makes a copy, as C++17 does not let a lambda capture a structured
    // binding by its name. The sort key is read inside the loop, right after the key was handled.
    onF3 = [&, k = k](BrowserState& s) {
      HandleBrowserKey(s, k);
      chosen = s.SortKey;
    };
    Keys({"F3", "F2"});
    ASSERT_TRUE(RunBrowse());
    EXPECT_EQ(chosen, expected) << int{k};
  }
}

TEST_F(KeyLoopTest, SortingShowsANoteWhileItSorts) {
  Files(3);
  bool sorting = false;
  std::string noteSeen;
  Attr noteAttr = 0;
  // The first line built after the sort still sees the note in the first list row.
  picker.formatListLine = [&](BrowserState&, const FileEntry& e) {
    // The flag skips the lines built for the first drawing of the page, and the empty check keeps
    // the first sight of the note, before list lines are drawn over it.
    if (sorting && noteSeen.empty()) {
      noteSeen = Row(6, 13, 25);
      noteAttr = At(13, 6).attr;
    }
    return ShortViewText(e);
  };
  onF3 = [&](BrowserState& s) {
    sorting = true;
    HandleBrowserKey(s, key::AltT);
  };
  Keys({"F3", "F2"});
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(noteSeen, "Sorting files");
  // 0x8F is bright white on black with the blink bit, 0x80, set.
  EXPECT_EQ(noteAttr, 0x8F);
}

TEST_F(KeyLoopTest, DirectoriesEnterParentAndBackUp) {
  File("A.DWG");
  Dir("SUB");
  File("SUB/S.DWG");
  Dir("SUB/PROJ.1");
  File("SUB/PROJ.1/P.DWG");
  // Sorted by name: A.DWG, SUB.
  Keys({"Right", "Enter", "F2"});
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(snap.directory, "C:\\SUB\\");
  EXPECT_EQ(snap.currentName, "..");

  // A directory with an extension is entered under its whole name.
  Keys({"Right", "Enter", "Right", "Enter", "F2"});
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(snap.directory, "C:\\SUB\\PROJ.1\\");
  EXPECT_EQ(program.CurrentDirectory, "C:\\SUB\\PROJ.1");

  Keys({"Right", "Enter", "Enter", "F2"});  // into SUB, then ".."
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(snap.directory, "C:\\");

  Keys({"Right", "Enter", "Alt-B", "F2"});
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(snap.directory, "C:\\");
  Keys({"Alt-B", "F2"});  // at a root: nothing
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(snap.directory, "C:\\");

  // With this option Enter on a directory ends the browser with the directory's path as the pick
  // instead of listing it.
  program.Options.ReturnDirectory = true;
  Keys({"Right", "Enter"});
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(code, BrowseOk);
  EXPECT_EQ(pick, "C:\\SUB");
}

TEST_F(KeyLoopTest, ChangeDirectoryPrompt) {
  File("A.DWG");
  Dir("EMPTY");
  Dir("SUB");
  File("SUB/S.DWG");
  Keys({"Alt-C"});
  // The keys run out while the prompt is waiting, so the run does not finish and the prompt is
  // still on the screen to be read.
  ASSERT_FALSE(RunBrowse());
  EXPECT_NE(Row(1).find("  Directory of Files  "), std::string::npos);
  EXPECT_EQ(Row(2, 12, 19), "C:\\*.DWG");

  Keys({"Alt-C", "Esc", "F2"});
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(snap.directory, "C:\\");
  EXPECT_EQ(snap.count, 3);

  // This Alt-D goes to the prompt and not to the sort keys; the text typed after it is the whole
  // new path, with nothing left of the C:\*.DWG offered there.
  Keys({"Alt-C", "Alt-D"});
  Text("C:\\SUB\\*.*");
  Keys({"Enter", "F2"});
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(snap.directory, "C:\\SUB\\");
  EXPECT_EQ(snap.mask, "*.*");

  // A listing that comes out empty beeps and brings the previous one back.
  platform::pc().tones.clear();
  // Unlike the empty subdirectory further on, a directory that does not exist has not even a ".."
  // to list.
  Keys({"Alt-C", "Alt-D"});
  Text("C:\\NOPE\\*.DWG");
  Keys({"Enter", "F2"});
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(snap.directory, "C:\\");
  EXPECT_EQ(snap.mask, "*.DWG");
  EXPECT_EQ(snap.count, 3);
  ASSERT_EQ(platform::pc().tones.size(), 1u);
  EXPECT_EQ(platform::pc().tones[0].hz, 800);
  EXPECT_EQ(platform::pc().tones[0].ms, 200);

  // A subdirectory always lists its "..": no beep, the new listing stays.
  Keys({"Alt-C", "Alt-D"});
  Text("C:\\EMPTY\\*.DWG");
  Keys({"Enter", "F2"});
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(snap.directory, "C:\\EMPTY\\");
  EXPECT_EQ(snap.currentName, "..");
}

TEST_F(KeyLoopTest, TypedNames) {
  File("A.DWG");
  File("B.TXT");
  MapD();
  std::ofstream(root / "d" / "X.DWG") << "x";
  std::filesystem::create_directories(root / "c" /
                                      "X");  // a new name goes into a directory that exists
  Text("a");
  // The letter that opens the prompt is also its first character, shown in upper case.
  ASSERT_FALSE(RunBrowse());
  EXPECT_NE(Row(1).find("  Enter filename (or Esc)  "), std::string::npos);
  EXPECT_EQ(Row(2, 12, 13), "A ");

  struct Case {
    const char* typed;
    const char* pick;
  };
  // A bare name gets the current directory in front, a full path is only put in upper case, and a
  // name after a drive letter stays relative to that drive, without a backslash. No extension is
  // added.
  const Case picks[] = {
      {"new1", "C:\\NEW1"},
      {"c:\\x\\new", "C:\\X\\NEW"},
      {"d:new", "D:NEW"},
  };
  for (const Case& c : picks) {
    Text(c.typed);
    Keys({"Enter"});
    ASSERT_TRUE(RunBrowse()) << c.typed;
    EXPECT_EQ(code, BrowseOk) << c.typed;
    EXPECT_EQ(pick, c.pick) << c.typed;
  }

  // A drive alone is completed with the mask and listed.
  Text("d:");
  Keys({"Enter", "F2"});
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(snap.directory, "D:\\");
  EXPECT_EQ(snap.mask, "*.DWG");
  EXPECT_EQ(snap.currentName, "X.DWG");

  // A name with wildcards is taken as a new mask for the current directory, not as a pick.
  Text("*.txt");
  Keys({"Enter", "F2"});
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(snap.mask, "*.TXT");
  EXPECT_EQ(snap.currentName, "B.TXT");

  Text("q");
  Keys({"Esc", "F2"});
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(snap.mask, "*.DWG");

  // With the option off a letter opens no prompt, so F2 still reaches the command handler as a
  // command key.
  program.Options.TypeName = false;
  Text("q");
  Keys({"F2"});
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(commandKeys.back(), key::F2);
}

TEST_F(KeyLoopTest, EmptyListingAsksForAName) {
  File("A.LSP");
  // The root has no ".." entry, so with no match for *.DWG the list is quite empty and the prompt
  // comes without a key being pressed.
  ASSERT_FALSE(RunBrowse());
  EXPECT_NE(Row(1).find("  No files  - enter filename  "), std::string::npos);

  Keys({"Esc"});
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(code, BrowseNoName);
  EXPECT_EQ(pick, "");

  // Enter on an empty name gives the same result as Esc.
  Keys({"Enter"});
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(code, BrowseNoName);

  Text("new1");
  Keys({"Enter"});
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(code, BrowseOk);
  EXPECT_EQ(pick, "C:\\NEW1");

  Text("*.lsp");
  Keys({"Enter", "F2"});
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(snap.mask, "*.LSP");
  EXPECT_EQ(snap.count, 1);

  // A path or a drive is dropped and the prompt comes again.
  Text("c:\\other\\new1");
  Keys({"Enter"});
  Text("d:");
  Keys({"Enter", "Esc"});
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(code, BrowseNoName);
  EXPECT_EQ(pick, "");
}

TEST_F(KeyLoopTest, EscAndCommandKeys) {
  File("A.DWG");
  // Esc is handled by the loop itself, so it is missing from the keys the command handler saw.
  Keys({"Tab", "F5", "Alt-M", "Esc"});
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(code, BrowseEscaped);
  EXPECT_EQ(pick, "");
  EXPECT_EQ(commandKeys, (std::vector<KeyCode>{key::Tab, key::F5, key::AltM}));

  // A command may end the loop with a pick of its own.
  Keys({"Tab"});
  // This handler returns true for the first key it gets, which ends the loop: the code is BrowseOk
  // although the pick is empty, so a caller cannot take BrowseOk to mean that there is a name.
  state.emplace(program, picker, CommandHooks{[](BrowserState& s, KeyCode) {
                  s.Picked.clear();
                  return true;
                }});
  EXPECT_EQ(Browse(*state, "*.DWG", code), "");
  EXPECT_EQ(code, BrowseOk);
}

TEST_F(KeyLoopTest, BarMoveRedrawsOnlyTwoCells) {
  Files(10);
  platform::TextScreen::Cells before{};
  int changedOutside = 0, changedInside = 0;
  onF3 = [&](BrowserState& s) {
    before = platform::pc().screen.cells;
    HandleBrowserKey(s, key::Right);
    for (int row = 1; row <= 25; ++row) {
      for (int col = 1; col <= 80; ++col) {
        const bool changed = !(platform::pc().screen.at(col, row) ==
                               before[static_cast<std::size_t>((row - 1) * 80 + col - 1)]);
        // Each name cell is 14 columns wide: entry 1 has columns 12-25 and entry 2 has 26-39, both
        // on row 6. That makes the 28 changed cells expected below.
        const bool inCells = row == 6 && col >= 12 && col <= 39;
        (inCells ? changedInside : changedOutside) += changed ? 1 : 0;
      }
    }
  };
  Attr oldCell = 0, newCell = 0;
  // The first hook is copied into the new one before the assignment replaces it; captured by
  // reference, the new hook would call itself without end.
  onF3 = [&, move = onF3](BrowserState& s) {
    move(s);
    oldCell = At(12, 6).attr;
    newCell = At(26, 6).attr;
  };
  Keys({"F3", "F2"});
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(changedOutside, 0);
  EXPECT_EQ(changedInside, 28);  // both cells change colour
  EXPECT_EQ(oldCell, 0x0F);
  EXPECT_EQ(newCell, 0x30);
}

TEST_F(KeyLoopTest, TaggedCellsBlinkExceptUnderTheBar) {
  Files(5);
  std::vector<Attr> seen;
  onF3 = [&](BrowserState& s) {
    // The mark is set straight in the list, so the page must be redrawn before its colour shows.
    NodeAt(s, 2).Mark = 1;
    RedrawPage(s);
    seen.push_back(At(26, 6).attr);
    HandleBrowserKey(s, key::Right);
    seen.push_back(At(26, 6).attr);
    HandleBrowserKey(s, key::Right);
    seen.push_back(At(26, 6).attr);
    HandleBrowserKey(s, key::Space);  // another view: still tagged
    // In the wide one-column view the window starts at column 4 and the list at row 6, so entry 2
    // is found at column 5 of row 7. The bar is on entry 3 by then and does not cover it.
    seen.push_back(At(5, 7).attr);
  };
  Keys({"F3", "F2"});
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(seen, (std::vector<Attr>{0x8A, 0x30, 0x8A, 0x8A}));
}

TEST_F(KeyLoopTest, PanelModeShowsTheCurrentFile) {
  File("A.DWG");
  Dir("SUB");
  std::vector<std::string> panels;
  picker.showDescriptionPanel = [&](BrowserState&, std::string_view name) {
    panels.emplace_back(name);
    kit::PutText(10, 3, {Colour::LightGreen, Colour::Black}, "panel");
  };
  program.PanelMode = true;
  program.Options.Top = 10;
  program.Options.Rows = 10;
  program.Options.Columns = 5;
  std::string panelRow;
  // Starts at a value the check does not expect, so that the 0x00 below can only have been read
  // from the screen.
  Attr panelAttr = 0xFF;
  onF3 = [&](BrowserState&) {
    panelRow = Row(3, 10, 14);
    panelAttr = At(10, 3).attr;
  };
  Keys({"Right", "F3", "F2"});
  ASSERT_TRUE(RunBrowse());
  // The hook ran once, for the file; moving to the directory neither calls it nor changes
  // WorkPath.
  EXPECT_EQ(panels, (std::vector<std::string>{"A.DWG"}));
  EXPECT_EQ(program.WorkPath, "A.DWG");
  // On the directory the panel's area is blanked.
  EXPECT_EQ(panelRow, "     ");
  EXPECT_EQ(panelAttr, 0x00);
}

TEST_F(KeyLoopTest, ZoomStretchesAndReturns) {
  Files(10);
  program.Options.ZoomKey = true;
  program.Options.ZoomBottom = 20;
  program.Options.Rows = 2;
  RunCodes({key::AltZ});
  EXPECT_EQ(snap.bottom, 20);
  // The list fills the rows from 6 to the one above the bottom border: 6-19 makes 14 when zoomed,
  // 6-7 makes 2 normally. Fourteen rows hold all ten files.
  EXPECT_EQ(snap.rows, 14);
  EXPECT_EQ(snap.last, 10);
  RunCodes({key::AltZ, key::AltZ});
  EXPECT_EQ(snap.bottom, 8);
  EXPECT_EQ(snap.rows, 2);
  EXPECT_EQ(snap.last, 8);
  program.Options.ZoomKey = false;
  // With the option off Alt-Z leaves the window at its normal height.
  RunCodes({key::AltZ});
  EXPECT_EQ(snap.bottom, 8);
}

TEST_F(KeyLoopTest, LowMemory) {
  File("A.DWG");
  auto& m = platform::pc();
  // The screen is filled with a pattern the picker does not draw, so that whatever it leaves
  // behind shows in the comparison.
  for (auto& c : m.screen.cells) c = platform::Cell{'#', 0x42};
  const auto untouched = m.screen.cells;

  // No room for the screen copy: nothing is drawn.
  m.heap.setBudget(m.heap.used() + 25 * 160 - 1);
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(code, BrowseNoMemory);
  EXPECT_EQ(pick, "");
  EXPECT_TRUE(m.screen.cells == untouched);

  // Room for the copy but not for the list: the screen comes back.
  m.heap.setBudget(m.heap.used() + 25 * 160 + 65);
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(code, BrowseNoMemory);
  EXPECT_TRUE(m.screen.cells == untouched);
  // The failed start must give back the screen copy too, so nothing stays charged to the heap.
  EXPECT_EQ(m.heap.used(), 0u);
}

TEST_F(KeyLoopTest, ScreenAndCursorComeBack) {
  File("A.DWG");
  auto& m = platform::pc();
  // This cell lies in the first entry's place in the list, so the picker is sure to draw over it;
  // the Q can come back only from the saved screen.
  m.screen.at(12, 6) = platform::Cell{'Q', 0x4E};
  m.screen.cursorColumn = 7;
  m.screen.cursorRow = 9;
  const platform::CursorShape shape = m.screen.cursor;
  Keys({"Enter"});
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(m.screen.at(12, 6).ch, 'Q');
  EXPECT_EQ(m.screen.cursorColumn, 7);
  EXPECT_EQ(m.screen.cursorRow, 9);
  EXPECT_TRUE(m.screen.cursor == shape);
  EXPECT_EQ(m.heap.used(), 0u);

  program.Options.RestoreOnExit = false;
  Keys({"Enter"});
  ASSERT_TRUE(RunBrowse());
  // With the option off the picker's window stays on the screen after the pick.
  EXPECT_NE(m.screen.at(12, 6).ch, 'Q');
}

}  // namespace
}  // namespace brixel::browser::testing
