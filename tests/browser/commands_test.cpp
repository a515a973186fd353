#include "browser/commands.h"

#include <optional>
#include <string>
#include <vector>

#include "browser/despatch.h"
#include "browser/entry_list.h"
#include "commands_test_fixture.h"
#include "fake_select_menu.h"
#include "kit/menu.h"
#include "kit/windows.h"

namespace brixel::browser {
namespace {

namespace fs = std::filesystem;

// A picker with KORVEN's menus and a command layer whose subsystems record their calls.
class CommandsTest : public cmdtest::CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    BuildSelectorMenus(menus);
    auto& h = commands.Subsystems;
    h.copyTaggedFiles = [this](BrowserState&, MenuState& m) { Record("copy", m.MenuValue); };
    h.moveTaggedFiles = [this](BrowserState&, MenuState& m) { Record("move", m.MenuValue); };
    h.renameTaggedFiles = [this](BrowserState&) { Record("rename", ""); };
    h.deleteTaggedFiles = [this](BrowserState&) { Record("erase", ""); };
    h.printDatabase = [this](BrowserState&) { Record("printdb", ""); };
    h.loadDrawingDatabase = [this](BrowserState&) { calls.push_back("load"); };
    h.tagByFieldValue = [this](BrowserState&, char f, std::string_view v) {
      calls.push_back(std::string("search ") + f + " " + std::string(v));
    };
    picker.showMarkedStatus = DrawMarkedStatus;
  }
  void TearDown() override {
    DisposeSelectorMenus(menus);
    kit::DisposeMenu(menus.DirectoryMenu);
    CommandTest::TearDown();
  }
  // A call with the tag slots it saw.
  void Record(const std::string& what, std::string_view value) {
    std::string c = what;
    if (!value.empty()) c += " " + std::string(value);
    for (int i = 1; i <= program.TagCount; ++i) c += " " + program.TagList[i].Name.str();
    calls.push_back(c);
  }
  BrowserState& OpenList(const std::string& mask = "*.DWG") {
    return Open(mask, picker, MakeCommandHooks(commands));
  }
  bool Press(KeyCode k) { return HandleCommandKey(commands, *state, k); }
  void OnEntry(const std::string& name) {
    state->Current = IndexOf(name);
    ASSERT_GT(state->Current, 0) << name;
  }
  // Drive C: and its root in the two menus.
  void ChooseRootOfC() {
    Text("c");
    Key("Enter");
  }

  MenuState menus;
  SelectorCommands commands{menus, {}, "KORVEN.EXE"};
  PickerHooks picker;
  std::vector<std::string> calls;
};

TEST_F(CommandsTest, MakeDirectoryInTheChosenDirectory) {
  Dir("A");
  File("X.DWG");
  BrowserState& s = OpenList();
  const auto heap = platform::pc().heap.used();
  Text("c");    // Select Drive: C:
  Key("Down");  // Directories: C:\A
  Key("Enter");
  Text("new");
  Key("Enter");
  Press(key::F9);
  EXPECT_TRUE(fs::is_directory(Host("A\\NEW")));
  EXPECT_EQ(program.WorkPath, "C:\\A\\NEW");
  // The prompt: the chosen directory in a double frame, from column 1 on row 2.
  ASSERT_FALSE(backend->waits.empty());
  const auto& prompt = backend->waits.back();
  EXPECT_EQ(cmdtest::RowOf(prompt, 2, 1, 6),
            "\xBA"
            "C:\\A\\");
  EXPECT_EQ(cmdtest::RowOf(prompt, 1, 1, 1), "\xC9");
  // The listing was read again; slot 8 and the old list are freed.
  EXPECT_FALSE(kit::ScreenSlotInUse(8));
  // Only the Directories menu's topics, built at the drive choice, stay charged.
  EXPECT_EQ(platform::pc().heap.used(),
            heap + menus.DirectoryMenu.TopicCount() * kit::kTopicNodeBytes);
  EXPECT_TRUE(backend->events.empty());
  EXPECT_GT(IndexOf("A"), 0);
  (void)s;
}

TEST_F(CommandsTest, MakeDirectoryThatFailsOrIsAbortedLeavesTheScreen) {
  Dir("OLD");
  File("X.DWG");
  OpenList();
  const auto screen = platform::pc().screen.cells;
  struct Case {
    bool chooseRoot;  // C: and its root in the two menus first
    std::string typed;
    const char* lastKey;
  };
  const Case cases[] = {
      {false, "", "Esc"},      // Esc in the drive menu, then the extra Esc
      {true, "old", "Enter"},  // the name is in use
      {true, "", "Enter"},     // no name
      {true, "new", "Esc"},    // Esc in the prompt keeps the empty name
  };
  for (const Case& c : cases) {
    if (c.chooseRoot) {
      ChooseRootOfC();
    } else {
      Key("Esc");
    }
    Text(c.typed);
    Key(c.lastKey);
    Press(key::F9);
    EXPECT_EQ(platform::pc().screen.cells, screen) << c.typed;
    EXPECT_FALSE(kit::ScreenSlotInUse(8)) << c.typed;
    EXPECT_TRUE(backend->events.empty()) << c.typed;
  }
  EXPECT_FALSE(fs::exists(Host("NEW")));
  EXPECT_EQ(fs::directory_iterator(Host("OLD")), fs::directory_iterator());
}

TEST_F(CommandsTest, NewFileMask) {
  File("A1.DWG");
  File("B1.DWG");
  File("C.BAK");
  BrowserState& s = OpenList();
  struct Case {
    const char* typed;
    bool esc;
    const char* mask;
    int entries;
  };
  const Case cases[] = {{"a", false, "A*.DWG", 1},
                        {"*.bak", false, "*.BAK", 1},
                        {"zz", true, "*.BAK", 1},
                        {"*.*", false, "*.*", 4}};
  for (const Case& c : cases) {
    Text(c.typed);
    Key(c.esc ? "Esc" : "Enter");
    Press(key::AltF2);
    EXPECT_EQ(s.FileMask, c.mask) << c.typed;
    EXPECT_EQ(s.EntryCount, c.entries) << c.typed;
    EXPECT_FALSE(kit::ScreenSlotInUse(8));
  }
  EXPECT_TRUE(Showed(4, "New File Mask"));
  // From the MAIN menu: Z - New file mask.
  Text("z");
  Text("b");
  Key("Enter");
  Press(key::F1);
  EXPECT_EQ(s.FileMask, "B*.DWG");
  EXPECT_EQ(s.EntryCount, 1);
}

TEST_F(CommandsTest, FileCommandOnADirectoryRefusesThenRunsOnAFile) {
  Dir("SUB");
  File("A.DWG");
  OpenList();
  OnEntry("SUB");
  Text("x");  // the key that leaves the "Cannot " screen
  Press(key::F3);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(Showed(10, "Cannot Move directories"));
  EXPECT_EQ(cmdtest::RowOf(backend->waits.back(), 10, 29, 51), "Cannot Move directories");
  EXPECT_TRUE(program.ProceedFlag);

  OnEntry("A.DWG");
  Text("c");
  Key("Down");
  Key("Enter");  // C:\SUB
  Press(key::F3);
  EXPECT_EQ(calls, std::vector<std::string>{"move C:\\SUB A.DWG"});
  EXPECT_EQ(program.TagCount, 0);

  // F4 with Esc in the drive menu: no copy; the list is read again all the same.
  calls.clear();
  Key("Esc");
  Key("Esc");
  Press(key::F4);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(program.TagCount, 0);
}

TEST_F(CommandsTest, CopyCarriesWhatTheTagListHolds) {
  for (const char* n : {"P1.DWG", "P2.DWG", "P3.DWG"}) File(n);
  OpenList();
  for (const char* n : {"P1.DWG", "P2.DWG", "P3.DWG", "P3.DWG", "P1.DWG"}) {
    OnEntry(n);
    Press(key::Tab);
  }
  EXPECT_EQ(program.TagCount, 2);
  ChooseRootOfC();
  ChooseRootOfC();
  Press(key::F4);
  EXPECT_EQ(calls, std::vector<std::string>{"copy C: NIL P2.DWG"});
  EXPECT_EQ(program.TagCount, 0);
}

TEST_F(CommandsTest, RenameAfterARefusedTagRunsAtOnce) {
  Dir("SUB");
  File("A.DWG");
  OpenList();
  OnEntry("SUB");
  Text("x");
  Press(key::Tab);
  EXPECT_FALSE(program.ProceedFlag);
  EXPECT_TRUE(Showed(10, "Cannot Mark directories"));
  OnEntry("A.DWG");
  Press(key::F5);
  EXPECT_EQ(calls, std::vector<std::string>{"rename A.DWG"});
  // Erase reads the drawing database again before the listing.
  calls.clear();
  Press(key::F6);
  EXPECT_EQ(calls, (std::vector<std::string>{"erase A.DWG", "load"}));
  EXPECT_TRUE(program.ProceedFlag);
}

TEST_F(CommandsTest, TagsConsumedWithoutARescanLeaveNoTaggedLook) {
  Dir("SUB");
  File("A.DWG");
  File("B.DWG");
  BrowserState& s = OpenList();
  for (const char* rename : {"F5", "menu"}) {
    OnEntry("A.DWG");
    Press(key::Tab);
    OnEntry("SUB");
    Text("x");
    Press(key::Tab);  // refused: ProceedFlag is clear, A.DWG stays tagged
    ASSERT_EQ(program.TagCount, 1);
    calls.clear();
    if (std::string(rename) == "F5") {
      Press(key::F5);
    } else {
      Text("r");
      Press(key::F1);
    }
    // The tags went to the rename, which changed nothing: no rescan, and the list shows
    // nothing tagged, as the next command will see it.
    EXPECT_EQ(calls, std::vector<std::string>{"rename A.DWG"}) << rename;
    EXPECT_EQ(program.TagCount, 0) << rename;
    const int a = IndexOf("A.DWG");
    EXPECT_EQ(NodeAt(s, a).Mark, 0) << rename;
    EXPECT_NE(At(EntryColumn(s, a) + 1, EntryRow(s, a)).attr, 0x8A) << rename;
    EXPECT_NE(Row(5, 31, 48), " FILES ARE MARKED ") << rename;
  }
}

TEST_F(CommandsTest, MenuCommandsGoThroughTheChain) {
  Dir("SUB");
  File("A.DWG");
  OpenList();
  // "P - Print Data Base" on a directory with nothing tagged: refused as Dbase.
  OnEntry("SUB");
  Text("p");
  Text("x");
  Press(key::F1);
  EXPECT_TRUE(Showed(10, "Cannot Dbase directories"));
  EXPECT_EQ(calls, std::vector<std::string>{"printdb"});

  // "D - Delete" on a file.
  calls.clear();
  OnEntry("A.DWG");
  Text("d");
  Press(key::F1);
  EXPECT_EQ(calls, (std::vector<std::string>{"erase A.DWG", "load"}));

  // "A - Abort Process": nothing.
  calls.clear();
  Key("Alt-X");
  EXPECT_FALSE(Press(key::RightButton));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(menus.MenuValue, "ABORT");
}

TEST_F(CommandsTest, SelectThenNumProjectSearchesTwice) {
  File("A.DWG");
  OpenList();
  const cmdtest::FakeSelectMenu select(menus, " SELECT ", "P-1");
  menus.Hooks.pickedValue = [](std::int16_t code) -> std::optional<std::string> {
    return "P-" + std::to_string(code - 650);
  };
  menus.Hooks.rebuildValueLists = [] {};  // the fake's lists stand for its build
  int matched = 0;
  commands.Subsystems.pickMatchedDrawing = [&](BrowserState&) {
    ++matched;
    return false;
  };
  Text("l");     // L - Load File From Data Base
  Key("Enter");  // SELECT: Num. Project
  Key("Enter");  // its value
  Key("Enter");  // and, because "5" follows "4", the value list once more
  EXPECT_FALSE(Press(key::F1));
  EXPECT_EQ(matched, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"search 5 P-1", "search 5 P-1"}));
  EXPECT_TRUE(backend->events.empty());

  // A drawing chosen in the matched list ends the browser with no pick of its own.
  commands.Subsystems.pickMatchedDrawing = [&](BrowserState& s) {
    s.Program.DatabasePick = "C:\\A.DWG";
    return true;
  };
  Text("l");
  Key("Enter");
  Key("Enter");
  EXPECT_TRUE(Press(key::F1));
  EXPECT_EQ(state->Code, BrowseOk);
  EXPECT_TRUE(state->Picked.empty());
}

TEST_F(CommandsTest, NotProgrammedAndHelpScreensGiveTheScreenBack) {
  Dir("SUB");
  File("A.DWG");
  OpenList();
  const auto screen = platform::pc().screen.cells;
  OnEntry("A.DWG");
  Text("x");
  Press(key::F7);
  EXPECT_TRUE(Showed(10, "F7 key not programmed"));
  EXPECT_TRUE(Showed(12, "Press any key"));
  OnEntry("SUB");
  Text("x");
  Press(key::F7);
  EXPECT_TRUE(Showed(10, "Cannot Edit directories"));
  Text("x");
  Press(key::AltF7);
  EXPECT_EQ(cmdtest::RowOf(backend->waits.back(), 10, 30, 50), "F7 key not programmed");

  platform::pc().screen.cells = screen;
  Text("h");
  Text("q");  // the help screen waits for Esc
  Key("Esc");
  Press(key::F1);
  EXPECT_NE(cmdtest::RowOf(backend->waits.back(), 1).find("KORVEN.EXE  Ver. "), std::string::npos);
  EXPECT_EQ(platform::pc().screen.cells, screen);
  EXPECT_FALSE(kit::ScreenSlotInUse(7));
  EXPECT_TRUE(backend->events.empty());
}

TEST_F(CommandsTest, TheNotProgrammedScreenTakesAFunctionKeyWhole) {
  File("A.DWG");
  OpenList();
  // Answered with F7: its second byte must not answer the next screen that waits.
  Key("F7");
  Text("x");
  ShowNotProgrammedScreen();
  EXPECT_EQ(platform::pc().console.readKey(), 'x');
}

}  // namespace
}  // namespace brixel::browser
