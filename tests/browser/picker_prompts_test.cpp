#include "browser/picker_prompts.h"

#include <gtest/gtest.h>

#include <string>

#include "browser/help_screens.h"
#include "picker_test_support.h"

namespace brixel::browser::testing {
namespace {

class PickerPromptsTest : public PickerTest {
 protected:
  // Opens the key help over the default picker and returns with the screen as it shows.
  void OpenKeyHelp() {
    File("A.DWG");
    Keys({"Alt-F1"});
    ASSERT_FALSE(RunBrowse());  // the keys end while the help waits
  }
};

TEST_F(PickerPromptsTest, KeyHelpLines) {
  OpenKeyHelp();
  // The box stands at the window's Left (11) and Top (1).
  EXPECT_EQ(At(11, 1).ch, 218);
  EXPECT_EQ(At(68, 24).ch, 217);
  EXPECT_EQ(Row(1, 11, 68),
            "\xDA\xC4\xC4\xC4\xC4 Press 'ESC' For AutoCad Menu Or Type File Name "
            "\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(Row(2, 14, 65), "End Existing FileName With '.' Or Complete EXTension");
  EXPECT_EQ(Row(4, 15, 46), "Alt-D   sort in native DOS order");
  EXPECT_EQ(At(15, 4).attr, 0x1E);
  EXPECT_EQ(At(23, 4).attr, 0x17);
  EXPECT_EQ(Row(9, 15, 59), "Alt-O   sort in ascEnding Or descEnding Order");
  EXPECT_EQ(Row(10, 12, 67), std::string(56, ' '));  // zoom is off in the drawing selectors
  EXPECT_EQ(Row(11, 15, 51), "Alt-C   Change to new drive/directory");
  EXPECT_EQ(Row(12, 15, 48), "Alt-B   Backup to parent directory");
  EXPECT_EQ(Row(14, 15, 51), "F2     Enter / Edit file description.");
  EXPECT_EQ(Row(17, 15, 62), "F7     Not Programmed.   F8     Print File Desc.");
  EXPECT_EQ(Row(18, 15, 62), "F9     Make Directory.   F10    Show Attributes.");
  EXPECT_NE(Row(24).find("\xC4 Sort:  NAME in ASCENDING order \xC4"), std::string::npos);
  EXPECT_EQ(At(40, 24).attr, 0x1E);
}

TEST_F(PickerPromptsTest, KeyHelpWithoutSortingOrDirectoryKeys) {
  program.Options.SortKeys = false;
  program.Options.DirectoryKeys = false;
  program.Options.ZoomKey = true;
  picker.functionKeyLines[3] = "F7 Editor. (Alt-F7 Edit New.) F8 Print File Desc.";
  OpenKeyHelp();
  EXPECT_NE(Row(4).find("SORTING DISABLED"), std::string::npos);
  EXPECT_EQ(Row(2, 12, 67), std::string(56, ' '));
  EXPECT_EQ(Row(5, 12, 67), std::string(56, ' '));
  EXPECT_EQ(Row(10, 15, 48), "Alt-Z   toggle long/short box size");
  for (int row = 11; row <= 18; ++row) EXPECT_EQ(Row(row, 12, 67), std::string(56, ' ')) << row;
}

TEST_F(PickerPromptsTest, KeyHelpPlacementAndAnyKeyCloses) {
  // A narrow window at column 40 and row 10 on 25 rows: column 10, row 1.
  program.Options.Left = 40;
  program.Options.Top = 10;
  program.Options.Columns = 1;
  program.Options.Rows = 5;
  OpenKeyHelp();
  EXPECT_EQ(At(10, 1).ch, 218);

  // Esc closes the help and nothing else; the list is back as it was.
  backend = &brixel::testing::UseFakeBackend();
  toolkit.emplace();
  std::string before, after;
  onF3 = [&](BrowserState&) { (before.empty() ? before : after) = Row(11) + Row(16); };
  Keys({"F3", "Alt-F1", "Esc", "F3", "Enter"});
  ASSERT_TRUE(RunBrowse());
  EXPECT_EQ(code, BrowseOk);
  EXPECT_EQ(pick, "C:\\A.DWG");
  EXPECT_EQ(before, after);
  EXPECT_FALSE(kit::ScreenSlotInUse(8));

  program.Options.HelpKey = false;
  Keys({"Alt-F1", "F2"});
  ASSERT_TRUE(RunBrowse());
}

TEST_F(PickerPromptsTest, PopUpsNeedHeapForTheScreenCopy) {
  File("A.DWG");
  auto& heap = platform::pc().heap;
  // Enough for Browse's own copy and the list, not for a pop-up's copy.
  onF3 = [&](BrowserState&) { heap.setBudget(heap.used() + 25 * 160 - 1); };
  Keys({"F3"});
  Text("x");
  Keys({"Alt-F1", "Alt-C", "F2"});
  const bool done = RunBrowse();
  EXPECT_TRUE(done);  // nothing waited for a key
  EXPECT_EQ(commandKeys, (std::vector<KeyCode>{key::F3, key::F2}));
  EXPECT_EQ(snap.mask, "*.DWG");

  // The empty listing's prompt gets nothing: no name.
  backend = &brixel::testing::UseFakeBackend();
  heap.setBudget(heap.used() + 25 * 160 + 200);
  ASSERT_TRUE(RunBrowse("*.LSP"));
  EXPECT_EQ(code, BrowseNoName);
}

TEST_F(PickerPromptsTest, PromptBoxPlacement) {
  File("A.DWG");
  // Left 30: the prompt box starts at column 11.
  program.Options.Left = 30;
  program.Options.Columns = 1;
  Text("z");
  ASSERT_FALSE(RunBrowse());
  EXPECT_EQ(At(11, 1).ch, 201);
  EXPECT_EQ(At(65, 3).ch, 188);
  EXPECT_EQ(Row(2, 12, 13), "Z ");
}

TEST(HelpScreens, TextRoutines) {
  EXPECT_EQ(StripExtension("DRAW.DWG"), "DRAW");
  EXPECT_EQ(StripExtension("DRAW"), "DRAW");
  EXPECT_EQ(StripExtension("."), "");
  EXPECT_EQ(StripExtension("C:\\PROJ.1\\PART"), "C:\\PROJ.1\\PART");  // only the last part
  EXPECT_EQ(TrimRight("   "), "");
  EXPECT_EQ(TrimRight(" a b  "), " a b");
  EXPECT_EQ(UpperCaseText("ab1-\x82z"), "AB1-\x82Z");
}

class HelpScreenTest : public PickerTest {};

TEST_F(HelpScreenTest, HelpScreenUntilEsc) {
  auto& m = platform::pc();
  m.console.colours = 0x07;
  Keys({"Enter", "Space", "F1", "Esc"});
  ShowHelpScreen("KORVEN.EXE", "1.0", "12/26/2026");
  const std::string header = "  AutoCad        KORVEN.EXE  Ver. 1.0 Date 12/26/2026";
  const std::size_t at = (80 - header.size()) / 2;
  EXPECT_EQ(Row(1), std::string(at, '*') + header + std::string(80 - at - header.size(), '*'));
  EXPECT_EQ(At(1, 1).attr, 0x70);
  EXPECT_EQ(Row(3, 1, 73),
            "GENERAL NOTE: For installation and command line parameters see BRIXEL.DOC");
  EXPECT_EQ(At(1, 3).attr, 0x07);
  EXPECT_EQ(At(79, 3).attr, 0x17);  // past the text the cleared blue stays
  EXPECT_EQ(Row(24, 29, 50), "press ESC to continue.");
  EXPECT_EQ(Row(2), std::string(80, ' '));
  EXPECT_TRUE(backend->events.empty());  // every key up to Esc was read
}

TEST_F(HelpScreenTest, CannotMessage) {
  Keys({"F5", "Enter"});
  ShowCannotMessage("Copy");
  // Cleared again once a key came; the extended key's second byte went with it.
  EXPECT_EQ(Row(10), std::string(80, ' '));
  EXPECT_EQ(platform::pc().console.readKey(), 13);

  std::string row10, row12;
  // Look at the message while it waits for a key that does not come.
  try {
    backend = &brixel::testing::UseFakeBackend();
    ShowCannotMessage("Copy");
  } catch (const platform::ProgramExit&) {
    row10 = Row(10);
    row12 = Row(12);
  }
  EXPECT_EQ(row10.substr(28, 23), "Cannot Copy directories");
  EXPECT_EQ(row12.substr(32, 14), "Press any key.");
  EXPECT_EQ(At(29, 10).attr, 0x0E);
}

}  // namespace
}  // namespace brixel::browser::testing
