// The file selectors' menus: MAIN's topics as stored, the drive probe that passes over a
// missing drive, the despatch table and the menu runner.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "browser/despatch.h"
#include "kit/menu.h"
#include "lispselect/menus_lite.h"
#include "lispselect/store_fixture.h"

namespace brixel::lispselect::testing {
namespace {

namespace fs = std::filesystem;

// Builds the selectors' menus on a scratch drive C: and checks their stored topics, then feeds
// them codes or queued keys and reads back the command letter, value, chosen drive and done flag.
// A pick runs from a topic's code through the despatcher into the shared menus record, which the
// runner leaves for its caller. Each test calls build() itself, because building looks at the
// drives mapped so far and a test that adds drives must do so first. TearDown disposes the menus
// before the base fixture goes, even for the help test, which never builds them.
class MenusLiteTest : public StoreTest {
 protected:
  void build() { BuildSelectorMenusLite(menus); }
  void TearDown() override {
    browser::DisposeSelectorMenus(menus);
    kit::DisposeMenu(menus.DirectoryMenu);
    StoreTest::TearDown();
  }
  static std::vector<std::string> Texts(const kit::MenuRecord& m) {
    std::vector<std::string> v;
    for (const auto& t : m.Topics) v.push_back(t.Text.str());
    return v;
  }
  static std::vector<int> Codes(const kit::MenuRecord& m) {
    std::vector<int> v;
    for (const auto& t : m.Topics) v.push_back(t.Code);
    return v;
  }
  browser::MenuState menus;
};

TEST_F(MenusLiteTest, MainHoldsItsTextsAsStoredWithTheirCodesAndAltX) {
  build();
  EXPECT_EQ(menus.MainMenu.Title, "   MAIN   ");
  // Trailing blanks belong to the stored texts and are compared too. The "=" rows are separators
  // and carry code 0, so both lists keep the same positions: the second topic is "=" and the
  // second code is 0.
  EXPECT_EQ(
      Texts(menus.MainMenu),
      (std::vector<std::string>{
          "Help                  ", "=", "Copy                   ", "Move                   ",
          "Rename                 ", "Delete                 ", "=", "Load Lsp File          ",
          "E Create New Lsp File  ", "=", "Print file descriptions", "=", "K Make Directory       ",
          "New file mask          ", "=", "Abort Process      "}));
  EXPECT_EQ(Codes(menus.MainMenu), (std::vector<int>{800, 0, 500, 502, 503, 501, 0, 505, 506, 0,
                                                     507, 0, 504, 508, 0, 998}));
  EXPECT_EQ(menus.MainMenu.Topics.back().HotKey, key::AltX);
  EXPECT_EQ(menus.DriveMenu.Title, "Select Drive:");
  EXPECT_EQ(menus.DirectoryMenu.Title, "Directories");
  EXPECT_EQ(menus.DirectoryMenu.Width, 70);
  // Building leaves this menu without topics; they come when a drive is chosen.
  EXPECT_TRUE(menus.DirectoryMenu.Topics.empty());
}

TEST_F(MenusLiteTest, EveryDriveIsProbedAndKeepsItsLettersCode) {
  fs::create_directories(root + "/e/SUB");
  drive->map('E');
  drive->map('G', std::nullopt, false, "e");
  build();
  EXPECT_EQ(Texts(menus.DriveMenu), (std::vector<std::string>{" A: Drive", " B: Drive", " C: Drive",
                                                              " E: Drive", " G: Drive"}));
  // The code is the letter's place in the alphabet, not the row: with D: and F: absent, E: stands
  // fourth but keeps 5, and G: stands fifth but keeps 7.
  EXPECT_EQ(Codes(menus.DriveMenu), (std::vector<int>{1, 2, 3, 5, 7}));
  EXPECT_EQ(platform::pc().dos.currentDrive(), 'C') << "the probe goes back";

  // Select Drive's E: is the fourth line.
  keys({"Down", "Down", "Down", "Enter"});
  RunMenuLite(menus, browser::menusel::DriveMenu);
  EXPECT_EQ(menus.ChosenDrive, "E:");
  EXPECT_EQ(platform::pc().dos.currentDrive(), 'E');
  // Choosing the drive also refills the directory menu, with the root ahead of its subfolders.
  EXPECT_EQ(Texts(menus.DirectoryMenu), (std::vector<std::string>{"E:\\", "E:\\SUB"}));
}

TEST_F(MenusLiteTest, DespatchDecodesEachRowAndLeavesOtherCodesOpen) {
  build();
  // ChangeDrive lists the folders of ChosenDrive, so the drive has to be set first. Numbering from
  // 1001 keeps the names equally long, so name order and number order agree.
  menus.ChosenDrive = "C:";
  for (int i = 1; i <= 120; ++i) fs::create_directories(host("D" + std::to_string(1000 + i)));
  browser::ChangeDrive(menus);
  struct Case {
    std::int16_t code;
    const char* command;
    std::string value;
    int hz;  // 0: no pick, the menu stays open
  };
  // Codes from 2001 count through the folders, so 2001 gives D1001 and 2120 gives D1120. Code 2121
  // is one past the last folder: it still closes the menu, but with an empty value.
  const std::vector<Case> cases = {
      {500, "C", "", 1000},
      {501, "D", "", 1000},
      {502, "M", "", 1000},
      {503, "R", "", 1000},
      {504, "K", "", 1000},
      {505, "L", "", 1000},
      {506, "E", "", 1000},
      {507, "P", "", 1000},
      {508, "N", "", 1000},
      {800, "H", "", 1000},
      {998, "", "ABORT", 1000},
      {999, "", "", 1000},
      {100, "", "C:", 1000},
      {2001, "", "C:\\D1001", 1000},
      {2120, "", "C:\\D1120", 1000},
      {0, "", "", 0},
      {27, "", "", 0},
      {101, "", "", 0},
      {200, "", "", 0},
      {509, "", "", 0},
      {2121, "", "", 1000},
      {2201, "", "", 0},
  };
  for (const Case& c : cases) {
    // The results live in the shared record, so a row that expects empty strings would otherwise
    // see what the row before it left.
    menus.MenuCommand.clear();
    menus.MenuValue.clear();
    menus.DoneFlag = false;
    platform::pc().tones.clear();
    std::int16_t code = c.code;
    kit::MenuAction action = kit::MenuAction::Stay;
    DespatchPickLite(menus, code, action);
    EXPECT_EQ(menus.MenuCommand, c.command) << c.code;
    EXPECT_EQ(menus.MenuValue, c.value) << c.code;
    EXPECT_EQ(action, c.hz ? kit::MenuAction::CloseAll : kit::MenuAction::Stay) << c.code;
    EXPECT_EQ(menus.DoneFlag, c.hz != 0) << c.code;
    // This one is fatal because the next check reads the first tone, which must exist.
    ASSERT_EQ(platform::pc().tones.size(), c.hz ? 1u : 0u) << c.code;
    if (c.hz) {
      EXPECT_EQ(platform::pc().tones[0].hz, c.hz) << c.code;
    }
  }

  // A drive code: the letter of its number, a low click, and that drive made current.
  drive->map('Y', std::nullopt, false, "z");
  platform::pc().tones.clear();
  // 25 counts from A = 1 and so gives Y. The drive was mapped after the menus were built, so the
  // code works without a topic for it.
  std::int16_t code = 25;
  kit::MenuAction action{};
  DespatchPickLite(menus, code, action);
  EXPECT_EQ(menus.ChosenDrive, "Y:");
  EXPECT_EQ(platform::pc().dos.currentDrive(), 'Y');
  ASSERT_EQ(platform::pc().tones.size(), 1u);
  EXPECT_EQ(platform::pc().tones[0].hz, browser::kLowClickHz);
}

TEST_F(MenusLiteTest, ADriveOfferedWithoutProbingThatIsNotThereEndsTheChoice) {
  build();
  // The key has to be queued beforehand, as the despatcher waits for it inside the call while the
  // message is up.
  keys({"Enter"});
  std::int16_t code = 1;
  kit::MenuAction action{};
  DespatchPickLite(menus, code, action);
  // The failed drive stays in ChosenDrive; the abort shows in MenuValue, and the current drive is
  // still C:.
  EXPECT_EQ(menus.ChosenDrive, "A:");
  EXPECT_EQ(menus.MenuValue, "ABORT");
  EXPECT_EQ(platform::pc().dos.currentDrive(), 'C');
  EXPECT_NE(row(10).find("Drive A: is not ready."), std::string::npos) << row(10);
  EXPECT_TRUE(backend->events.empty()) << "one key answers the message";
}

TEST_F(MenusLiteTest, TheRunnerLeavesALetterOrTheAbort) {
  build();
  struct Case {
    std::vector<const char*> keys;
    const char* command;
    const char* value;
  };
  // The letters E and K in front of "Create" and "Make" give those topics a key of their own,
  // since c finds Copy and m finds Move.
  const std::vector<Case> cases = {
      {{"=c"}, "C", ""}, {{"=e"}, "E", ""},        {{"=m"}, "M", ""},
      {{"=k"}, "K", ""}, {{"Alt-X"}, "", "ABORT"}, {{"Esc", "Esc"}, "", "ABORT"},
  };
  for (const Case& c : cases) {
    for (const char* k : c.keys) keys({k});
    // Nothing is cleared between rows here, so Alt-X after K, with an empty command expected, also
    // shows that the runner drops the previous letter.
    RunMenuLite(menus, browser::menusel::MainMenu);
    EXPECT_EQ(menus.MenuCommand, c.command) << c.keys[0];
    EXPECT_EQ(menus.MenuValue, c.value) << c.keys[0];
  }
  // A leftover letter makes the clearing visible. No keys are queued, since without a menu the
  // runner must end at once as an abort.
  menus.MenuCommand = "X";
  RunMenuLite(menus, kNoMenuSelector);
  EXPECT_EQ(menus.MenuCommand, "");
  EXPECT_EQ(menus.MenuValue, "ABORT");
  EXPECT_TRUE(menus.DoneFlag);
}

TEST_F(MenusLiteTest, HelpNamesTheProgram) {
  for (const FileProgram& p : kFilePrograms) {
    keys({"Enter", "Esc"});
    ShowHelpScreenLite(p);
    // The row is read after the help screen has returned, so this relies on its text staying on
    // the screen.
    EXPECT_NE(row(1).find("AutoCad        " + std::string(p.HelpName) + "  Ver. "),
              std::string::npos)
        << row(1);
  }
}

}  // namespace
}  // namespace brixel::lispselect::testing
