/*
 * Drives the selector menus through a fake platform and checks what a choice leaves behind in
 * MenuState. A choice takes one path: RunMenu reads queued keys and a topic's code goes to
 * DespatchPick, which by the code's range sets MenuCommand or MenuValue, sounds a tone and may ask
 * for a rebuild. Some tests call DespatchPick directly to reach codes and edges that no key gives,
 * others queue input before RunMenu and look at the screen and the leftover events. The database
 * side is replaced by hooks, which a test may swap for its own.
 */
#include "browser/menus.h"

#include <optional>
#include <string>
#include <vector>

#include "browser/despatch.h"
#include "commands_test_fixture.h"
#include "fake_select_menu.h"
#include "kit/menu.h"

namespace brixel::browser {
namespace {

namespace fs = std::filesystem;

// Builds the menus anew for each test, on top of the platform set up by the base fixture, so the
// base SetUp runs first and its TearDown last.
class MenusTest : public cmdtest::CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    menus.Hooks.rebuildValueLists = [this] { ++rebuilds; };
    // The database's value lists stand here as one list of the codes 600..699.
    menus.Hooks.pickedValue = [](std::int16_t code) -> std::optional<std::string> {
      // An empty optional says that no value list claims the code; 600 gives "V600", while 700
      // gives nothing and leaves the menu open.
      if (code < 600 || code > 699) return std::nullopt;
      return "V" + std::to_string(code);
    };
    BuildSelectorMenus(menus);
  }
  void TearDown() override {
    DisposeSelectorMenus(menus);
    // The directory menu gets its topics later, from a drive choice, and is disposed of by a call
    // of its own.
    kit::DisposeMenu(menus.DirectoryMenu);
    CommandTest::TearDown();
  }
  std::vector<std::string> Texts(const kit::MenuRecord& m) const {
    std::vector<std::string> v;
    for (const auto& t : m.Topics) v.push_back(t.Text.str());
    return v;
  }
  // Counts only tones of exactly 2 ms, so a tone of the right pitch but another length fails the
  // check.
  int Tones(int hz) const {
    int n = 0;
    for (const auto& t : platform::pc().tones) n += (t.hz == hz && t.ms == 2);
    return n;
  }

  MenuState menus;
  int rebuilds = 0;
};

TEST_F(MenusTest, MainMenuTopicsAndCodes) {
  EXPECT_EQ(menus.MainMenu.Title, " MAIN ");
  EXPECT_EQ(
      Texts(menus.MainMenu),
      (std::vector<std::string>{"L - Load File From Data Base", "B - Enter DataBase          ", "=",
                                "C - Copy                    ", "M - Move                    ",
                                "R - Rename                  ", "D - Delete                  ", "=",
                                "F - Print File Descriptions ", "P - Print Data Base         ", "=",
                                "E - Edit File Description", "=", "K - Make Directory       ",
                                "Z - New file mask          ", "=", "H - Help                  ",
                                "=", "A - Abort Process      "}));
  // Separators are inactive topics and are left out, so 19 topics give 13 codes. The code, not the
  // letter shown, decides the command: "F - Print File Descriptions" carries 16, which comes out
  // as "P", the 16th letter.
  std::vector<int> codes;
  for (const auto& t : menus.MainMenu.Topics)
    if (t.Active) codes.push_back(t.Code);
  EXPECT_EQ(codes, (std::vector<int>{44, 2, 500, 32, 18, 31, 16, 38, 37, 11, 14, 8, 998}));
  EXPECT_EQ(menus.MainMenu.Topics.back().HotKey, key::AltX);
  EXPECT_EQ(menus.DriveMenu.Title, "Select Drive:");
  EXPECT_EQ(menus.DriveMenu.Lines, 23);
  EXPECT_EQ(menus.DirectoryMenu.Width, 70);
  EXPECT_TRUE(menus.DirectoryMenu.Topics.empty());
  EXPECT_FALSE(kit::CurrentMenuOptions().OpenFromLeft);
}

TEST_F(MenusTest, DespatchRangesInOrder) {
  struct Case {
    std::int16_t code;
    const char* command;
    const char* value;
    int hz;  // 0: not a pick
    bool rebuild;
  };
  // Codes 1 to 26 give the letters A to Z and 31 to 39 the digits 1 to 9. 44 gives "4" and 165 to
  // 190 the letters again, both with a rebuild of the value lists. The rows without a tone sit
  // mostly just outside a range, such as 27, 40, 164, 191, 700 and 997, to catch a bound that is
  // off by one.
  const Case cases[] = {
      {1, "A", "", 500, false},
      {26, "Z", "", 500, false},
      {8, "H", "", 500, false},
      {31, "1", "", 1000, false},
      {39, "9", "", 1000, false},
      {44, "4", "", 500, true},
      {165, "A", "", 500, true},
      {190, "Z", "", 500, true},
      {500, "0", "", 1000, false},
      // A code of none of these ranges that the database's value lists claim.
      {600, "", "V600", 1000, false},
      {699, "", "V699", 1000, false},
      {998, "", "ABORT", 1000, false},
      {999, "", "", 1000, false},
      // No range: the menu stays open and nothing is recorded.
      {0, "", "", 0, false},
      {27, "", "", 0, false},
      {40, "", "", 0, false},
      {50, "", "", 0, false},
      {91, "", "", 0, false},
      {164, "", "", 0, false},
      {191, "", "", 0, false},
      {201, "", "", 0, false},
      {700, "", "", 0, false},
      {950, "", "", 0, false},
      {997, "", "", 0, false},
      {1050, "", "", 0, false},
      {2201, "", "", 0, false},
  };
  for (const Case& c : cases) {
    // The state outlives a pick, so it is reset for each code; otherwise a code that records
    // nothing would show the result of the row before.
    menus.MenuCommand.clear();
    menus.MenuValue.clear();
    menus.DoneFlag = false;
    rebuilds = 0;
    platform::pc().tones.clear();
    std::int16_t code = c.code;
    kit::MenuAction action = kit::MenuAction::Stay;
    DespatchPick(menus, code, action);
    EXPECT_EQ(menus.MenuCommand, c.command) << c.code;
    EXPECT_EQ(menus.MenuValue, c.value) << c.code;
    EXPECT_EQ(rebuilds, c.rebuild ? 1 : 0) << c.code;
    EXPECT_EQ(action, c.hz ? kit::MenuAction::CloseAll : kit::MenuAction::Stay) << c.code;
    EXPECT_EQ(menus.DoneFlag, c.hz != 0) << c.code;
    EXPECT_EQ(platform::pc().tones.size(), c.hz ? 1u : 0u) << c.code;
    // The check above proves one tone in all, this one that it had the expected pitch.
    if (c.hz) {
      EXPECT_EQ(Tones(c.hz), 1) << c.code;
    }
  }
}

TEST_F(MenusTest, DrivePickChangesDriveAndRebuildsDirectories) {
  fs::create_directories(root / "d" / "X");
  auto& dos = platform::pc().dos;
  // The drive has to be mapped before the pick, which makes it current and reads its directories.
  drive->map('D');
  // Drive codes are the letters' character values, here 68, clear of the ranges for commands.
  std::int16_t code = 'D';
  kit::MenuAction action{};
  DespatchPick(menus, code, action);
  EXPECT_EQ(menus.ChosenDrive, "D:");
  EXPECT_EQ(dos.currentDrive(), 'D');
  EXPECT_EQ(Tones(500), 1);
  EXPECT_EQ(Texts(menus.DirectoryMenu), (std::vector<std::string>{"D:\\", "D:\\X"}));
  EXPECT_EQ(menus.DirectoryMenu.Topics[0].Code, pickcode::DriveRoot);

  // The root records the drive alone; a directory its full path.
  code = pickcode::DriveRoot;
  DespatchPick(menus, code, action);
  EXPECT_EQ(menus.MenuValue, "D:");
  code = menus.DirectoryMenu.Topics[1].Code;
  DespatchPick(menus, code, action);
  EXPECT_EQ(menus.MenuValue, "D:\\X");

  // A second choice disposes of the old topics.
  const auto heapBefore = platform::pc().heap.used();
  code = 'D';
  DespatchPick(menus, code, action);
  EXPECT_EQ(menus.DirectoryMenu.TopicCount(), 2);
  // Two topics replace two, so equal heap use shows the first pair was released; a leak would
  // leave the figure higher.
  EXPECT_EQ(platform::pc().heap.used(), heapBefore);
}

TEST_F(MenusTest, EveryDirectoryOfALargeTreeCanBePicked) {
  for (int i = 1; i <= 120; ++i) fs::create_directories(Host("D" + std::to_string(i)));
  // ChangeDrive works from ChosenDrive, so this is set first.
  menus.ChosenDrive = "C:";
  ChangeDrive(menus);
  // 120 directories and the root. An assertion that stops the test, because the loop below indexes
  // up to topic 120.
  ASSERT_EQ(menus.DirectoryMenu.TopicCount(), 121);
  std::vector<std::string> picked;
  for (int n : {1, 64, 65, 90, 100, 101, 120}) {
    std::int16_t code = menus.DirectoryMenu.Topics[static_cast<std::size_t>(n)].Code;
    kit::MenuAction action{};
    DespatchPick(menus, code, action);
    EXPECT_EQ(action, kit::MenuAction::CloseAll) << n;
    // Topic 0 is the root, which DirectoryList does not hold, so topic n matches entry n - 1.
    EXPECT_EQ(menus.MenuValue, menus.DirectoryList[static_cast<std::size_t>(n - 1)]) << n;
    // A directory's code that ran into a command range would leave a command here.
    EXPECT_TRUE(menus.MenuCommand.empty()) << n;
  }
}

TEST_F(MenusTest, RunMenuKeys) {
  struct Case {
    std::vector<const char*> keys;
    std::string text;  // typed after the keys
    const char* command;
    const char* value;
  };
  // A run starts on the first topic. Down twice goes from L to B and then over the separator to C,
  // whose code 500 gives "0"; End then Down lands on L again, code 44, hence "4".
  const std::vector<Case> cases = {
      {{}, "f", "P", ""},                                        // a hot letter chooses at once
      {{"Alt-X"}, "", "", "ABORT"},                              // the hot key of Abort Process
      {{"Esc", "Esc"}, "", "", "ABORT"},                         // closed: one more Esc
      {{"Esc", "Enter", "Down", "F3", "Esc"}, "", "", "ABORT"},  // other keys wait on
      {{"End", "Down", "Enter"}, "", "4", ""},                   // Down wraps to the first topic
      {{"End", "Space", "Enter"}, "", "", "ABORT"},              // Space stays on the last
      {{"Down", "Down", "Enter"}, "", "0", ""},                  // the separator is passed over
      {{"Right Button", "Esc"}, "", "", "ABORT"},
  };
  platform::pc().mouse.present = true;
  for (const Case& c : cases) {
    for (const char* k : c.keys) {
      // Not a key name: it stands for a mouse press and is queued as a mouse report, in its place
      // among the keys.
      if (std::string(k) == "Right Button") {
        platform::MouseReport r;
        r.kind = platform::MouseReport::Kind::Press;
        r.button = platform::MouseButton::Right;
        brixel::testing::QueueMouse(*backend, r);
      } else {
        Key(k);
      }
    }
    Text(c.text);
    RunMenu(menus, menusel::MainMenu);
    // Nothing is cleared between the cases, so RunMenu itself must drop the last result: "P" from
    // the first case may not survive into the second.
    EXPECT_EQ(menus.MenuCommand, c.command) << c.keys.size() << c.text;
    EXPECT_EQ(menus.MenuValue, c.value) << c.keys.size() << c.text;
    EXPECT_TRUE(backend->events.empty()) << c.keys.size() << c.text;
    // A failed expectation does not stop the loop; clearing keeps leftover input out of the next
    // case.
    backend->events.clear();
  }
}

TEST_F(MenusTest, MainMenuOpensAtTheLeftEdgeAndPutsTheScreenBack) {
  // Dots make cells outside the box tell apart from blanks inside it.
  platform::pc().screen.fill({'.', 0x07});
  const auto before = platform::pc().screen.cells;
  std::vector<std::string> rows;
  menus.Hooks.rebuildValueLists = [&] {
    // 19 topics and two borders make 21 rows. Column 33 is one past the box and must still show a
    // dot.
    for (int r = 1; r <= 21; ++r) rows.push_back(Row(r, 1, 33));
  };
  Text("l");  // the Load topic rebuilds the value lists while the menu still shows
  RunMenu(menus, menusel::MainMenu);
  // Also proves that the hook ran exactly once, and guards the indexing below.
  ASSERT_EQ(rows.size(), 21u);
  // The widest topic makes the box 28 + 4 columns wide, from column 1.
  EXPECT_EQ(rows[0].substr(0, 1), "\xDA");
  EXPECT_NE(rows[0].find(" MAIN "), std::string::npos);
  EXPECT_EQ(rows[1], "\xB3 L - Load File From Data Base \xB3.");
  EXPECT_EQ(rows[17], "\xB3 H - Help                     \xB3.");
  EXPECT_EQ(rows[20].substr(0, 2), "\xC0\xC4");
  EXPECT_EQ(platform::pc().screen.cells, before);
  EXPECT_EQ(menus.MenuCommand, "4");
}

TEST_F(MenusTest, DatabaseMenusThatAreNotBuiltAreNotOpened) {
  // Here the DATA BASE menu has no builder; without the value lists' rebuild neither SELECT
  // nor a value list has one. Opened empty, each would end the program.
  menus.Hooks.rebuildValueLists = nullptr;
  platform::pc().screen.fill({'.', 0x07});
  const auto screen = platform::pc().screen.cells;
  Key("Esc");  // stays unread: no menu, no wait for the Esc of an abort
  // 180 and 188: numbers of value lists, which only the database knows.
  for (int selector : {menusel::DataBaseMenu, menusel::SelectMenu, 180, 188}) {
    // A stale command, to show that the refusal clears it.
    menus.MenuCommand = "B";
    RunMenu(menus, selector);
    EXPECT_EQ(menus.MenuValue, "ABORT") << selector;
    EXPECT_TRUE(menus.MenuCommand.empty()) << selector;
    EXPECT_TRUE(menus.DoneFlag) << selector;
    EXPECT_EQ(backend->events.size(), 1u) << selector;
    EXPECT_EQ(platform::pc().screen.cells, screen) << selector;
  }
  // Once the database plugs its builders in, its menus open as any other.
  kit::MenuRecord dataBase;
  // Owned by this test and reached through a pointer from the hook, so it must outlive RunMenu and
  // is disposed of at the end.
  kit::InitMenu(dataBase, " DATA BASE: ", 0, 0);
  menus.Hooks.buildDataBaseMenu = [] {};
  menus.Hooks.menu = [&](int selector) {
    return selector == menusel::DataBaseMenu ? &dataBase : nullptr;
  };
  kit::AddTopic(dataBase, "Print Data Base", true, 0, 38);
  EXPECT_FALSE(DatabaseMenuUnbuilt(menus, menusel::DataBaseMenu));
  // The hook returns null for 183 and the rebuild hook is still unset, so plugging in one menu
  // does not open the others.
  EXPECT_TRUE(DatabaseMenuUnbuilt(menus, 183));
  EXPECT_FALSE(DatabaseMenuUnbuilt(menus, menusel::DriveMenu));
  // Drops the Esc left unread above, which would otherwise reach the menu ahead of Enter.
  backend->events.clear();
  Key("Enter");
  RunMenu(menus, menusel::DataBaseMenu);
  EXPECT_EQ(menus.MenuCommand, "8");
  EXPECT_TRUE(backend->events.empty());
  kit::DisposeMenu(dataBase);
}

TEST_F(MenusTest, SelectMenuLeadsToTheValueListOfItsPick) {
  const cmdtest::FakeSelectMenu select(menus, "SELECT", "P-100");
  // One Enter for the SELECT menu and one for the value list it leads to.
  Key("Enter");
  Key("Enter");
  RunMenu(menus, menusel::SelectMenu);
  EXPECT_EQ(menus.MenuCommand, "5");
  // The fixture's hook makes this from code 651. Command and value are both set here, unlike after
  // a plain command pick, which leaves the value empty.
  EXPECT_EQ(menus.MenuValue, "V651");
}

}  // namespace
}  // namespace brixel::browser
