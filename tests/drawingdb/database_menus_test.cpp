// The field-value menus built from the loaded records, the values their picks stand for, and
// the search by field value in a running picker.
#include "drawingdb/database_menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/browse.h"
#include "browser/commands.h"
#include "browser/despatch.h"
#include "browser/selector_defaults.h"
#include "db_fixture.h"
#include "drawingdb/picker_hooks.h"
#include "kit/menu.h"

namespace brixel::drawingdb {
namespace {

using testing::DatBytes;
using testing::DatHeader;
using testing::DatSlot;
using testing::DrawingNamed;

std::vector<std::string> Texts(const kit::MenuRecord& m) {
  std::vector<std::string> t;
  for (const auto& topic : m.Topics) t.push_back(topic.Text.str());
  return t;
}
std::vector<int> Codes(const kit::MenuRecord& m) {
  std::vector<int> c;
  for (const auto& topic : m.Topics) c.push_back(topic.Code);
  return c;
}

class ValueListsTest : public testing::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    state.CurrentDirectory = "C:";
    PlugDatabaseMenus(menus, lists, state, db);
  }
  // Files F01.DWG.. with records that fill the given text fields with "<prefix>NN".
  void records(int n, std::vector<std::pair<std::size_t, std::string>> fields) {
    std::vector<DatSlot> slots{DatHeader(static_cast<std::uint16_t>(n))};
    for (int i = 1; i <= n; ++i) {
      const std::string nn = (i < 10 ? "0" : "") + std::to_string(i);
      files({("F" + nn + ".DWG").c_str()});
      DatSlot r = DrawingNamed("F" + nn + ".DWG");
      for (const auto& [at, prefix] : fields) r.text(at, prefix + nn);
      slots.push_back(r);
    }
    writeHost("DRAWINGS.DAT", DatBytes(slots));
    load();
  }
  void pick(std::int16_t code) {
    kit::MenuAction action = kit::MenuAction::Stay;
    browser::DespatchPick(menus, code, action);
  }

  browser::MenuState menus;
  DatabaseMenus lists;
};

TEST_F(ValueListsTest, CapacitiesCodesAndTheValuesOfPicks) {
  records(60, {{108, "P"}, {121, "D"}, {155, "E"}});
  menus.Hooks.rebuildValueLists();
  const auto projects = Codes(lists.ValueList(Field::ProjectName));
  ASSERT_EQ(projects.size(), 50u);
  EXPECT_EQ(projects.front(), 600);
  EXPECT_EQ(projects.back(), 649);
  const auto departments = Codes(lists.ValueList(Field::Department));
  ASSERT_EQ(departments.size(), 49u);
  EXPECT_EQ(departments.front(), 701);
  EXPECT_EQ(departments.back(), 749);
  EXPECT_EQ(Codes(lists.ValueList(Field::ProjectEng)).back(), 949);
  EXPECT_EQ(Texts(lists.ValueList(Field::ProjectEng)).back(),
            "E49");  // 5 characters: "E" + two digits
  // Each list keeps its values in its own field: the later builds overwrote nothing.
  struct Pick {
    std::int16_t code;
    const char* value;
  };
  for (const Pick& p : {Pick{600, "P01"}, Pick{649, "P50"}, Pick{701, "D01"}, Pick{749, "D49"},
                        Pick{901, "E01"}, Pick{599, ""}, Pick{650, ""}}) {
    pick(p.code);
    EXPECT_EQ(menus.MenuValue, p.value) << p.code;
  }
  EXPECT_EQ(FieldValue(db, Field::Department, 50), "");
  EXPECT_EQ(FieldValue(db, Field::DrawingNo, 1), "");  // an empty list
}

TEST_F(ValueListsTest, EachListsPicksHaveACodeRangeOfTheirOwn) {
  records(60, {{65, "R"}, {74, "T"}, {95, "N"}, {121, "D"}, {134, "G"}, {149, "F"}, {155, "E"}});
  RebuildValueLists(lists, state, db);
  struct Pick {
    std::int16_t code;
    const char* value;  // nullptr: no pick, the menu stays open
  };
  for (const Pick& p : {Pick{599, ""}, Pick{660, "N10"}, Pick{749, "D49"}, Pick{750, ""},
                        Pick{801, "T01"}, Pick{899, "F49"}, Pick{900, ""}, Pick{1049, "R49"},
                        Pick{950, nullptr}, Pick{997, nullptr}, Pick{1050, nullptr}}) {
    menus.MenuValue.clear();
    std::int16_t code = p.code;
    kit::MenuAction action = kit::MenuAction::Stay;
    browser::DespatchPick(menus, code, action);
    EXPECT_EQ(menus.MenuValue, p.value ? p.value : "") << p.code;
    EXPECT_EQ(action, p.value ? kit::MenuAction::CloseAll : kit::MenuAction::Stay) << p.code;
  }
}

TEST_F(ValueListsTest, EmptyFieldsAndAnotherDirectorysTableGiveNoFilesFound) {
  files({"A.DWG", "B.DWG", "C.DWG"});
  writeHost("DRAWINGS.DAT", DatBytes({DatHeader(3), DrawingNamed("A.DWG").text(108, "ABC"),
                                      DrawingNamed("B.DWG").text(108, "ABC"),
                                      DrawingNamed("C.DWG").text(108, "abc")}));
  load();
  RebuildValueLists(lists, state, db);
  EXPECT_EQ(Texts(lists.ValueList(Field::ProjectName)), (std::vector<std::string>{"ABC", "abc"}));
  EXPECT_EQ(Texts(lists.ValueList(Field::Group)), (std::vector<std::string>{"No Files Found"}));
  EXPECT_EQ(Codes(lists.ValueList(Field::Group)), (std::vector<int>{998}));
  EXPECT_EQ(lists.ValueList(Field::Group).Title, "Group");
  EXPECT_EQ(lists.Select.Title, "SELECT");
  EXPECT_EQ(lists.Select.TopicCount(), 9);

  // Listed without loading, another directory keeps this one's table: none of it is offered.
  state.CurrentDirectory = "C:\\SUB";
  RebuildValueLists(lists, state, db);
  EXPECT_EQ(Texts(lists.ValueList(Field::ProjectName)),
            (std::vector<std::string>{"No Files Found"}));
  state.CurrentDirectory = "c:";  // the same directory in another case
  RebuildValueLists(lists, state, db);
  EXPECT_EQ(Texts(lists.ValueList(Field::ProjectName)), (std::vector<std::string>{"ABC", "abc"}));
}

TEST_F(ValueListsTest, EveryRebuildReleasesTheTopicsOfTheOneBefore) {
  records(20, {{108, "P"}, {74, "T"}});
  const std::size_t before = platform::pc().heap.used();
  RebuildValueLists(lists, state, db);
  const std::size_t once = platform::pc().heap.used();
  EXPECT_GT(once, before);
  for (int i = 0; i < 5; ++i) RebuildValueLists(lists, state, db);
  EXPECT_EQ(platform::pc().heap.used(), once);
  EXPECT_EQ(lists.ValueList(Field::DrawingTitle).TopicCount(), 20);
  // The DATA BASE menu is built once, from the start-up hook.
  browser::BuildSelectorMenus(menus);
  EXPECT_EQ(lists.DataBase.TopicCount(), 12);
  EXPECT_FALSE(browser::DatabaseMenuUnbuilt(menus, browser::menusel::SelectMenu));
  browser::DisposeSelectorMenus(menus);
}

TEST_F(ValueListsTest, APickRebuildsSelectWhileItIsOpen) {
  records(3, {{121, "D"}});
  browser::BuildSelectorMenus(menus);
  RebuildValueLists(lists, state, db);
  // "Department" in SELECT: its pick rebuilds SELECT itself before the menu closes, then its
  // value list opens from the new topics.
  keys({"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Enter", "Down", "Enter"});
  browser::RunMenu(menus, browser::menusel::SelectMenu);
  EXPECT_EQ(menus.MenuCommand, "D");
  EXPECT_EQ(menus.MenuValue, "D02");
  EXPECT_EQ(lists.Select.TopicCount(), 9);
  EXPECT_TRUE(backend->events.empty());
  browser::DisposeSelectorMenus(menus);
}

// The search in a running picker: the key loop's commands with the database plugged in.
class FieldSearchTest : public testing::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    browser::SetDisplayDefaults(state.Options);
    browser::SetDefaults(state);
  }
  void TearDown() override {
    state.ScriptFile.close();
    DatabaseTest::TearDown();
  }
  void browse(std::string_view mask) {
    browser::MenuState menus;
    DatabaseMenus lists;
    PlugDatabaseMenus(menus, lists, state, db);
    browser::BuildSelectorMenus(menus);
    browser::SelectorCommands commands{menus, {}, "KORVEN.EXE"};
    PlugDrawingDatabase(commands.Subsystems, state, db);
    browser::BrowseResult code = browser::BrowseOk;
    untilKeysRunOut([&] {
      browser::Browse(state, mask, code, DrawingDatabasePickerHooks(db),
                      browser::MakeCommandHooks(commands));
    });
    browser::DisposeSelectorMenus(menus);
  }
  std::vector<std::string> tags() const {
    std::vector<std::string> t;
    for (int i = 1; i <= state.TagCount; ++i) t.push_back(state.TagList[i].Name.str());
    return t;
  }
  std::vector<int> marks() const {
    std::vector<int> m;
    for (int i = 1; i <= state.DrawingCount; ++i) m.push_back(db.DrawingTable[i].Marked);
    return m;
  }
};

TEST_F(FieldSearchTest, TwoSearchesTagEachFoundFileOnceAndNeverADirectory) {
  // Under *.* the subdirectory and the database have records of their own.
  std::filesystem::create_directories(host("SUB"));
  files({"A.DWG", "B.DWG", "C.DWG", "NOEXT"});
  writeHost("DRAWINGS.DAT",
            DatBytes({DatHeader(5), DrawingNamed("SUB").text(121, "CIV"),
                      DrawingNamed("A.DWG").text(121, "CIV"), DrawingNamed("B.DWG").text(134, "G1"),
                      DrawingNamed("C.DWG").text(121, "CIV").text(134, "G1"),
                      DrawingNamed("NOEXT").text(121, "CIV")}));
  // DATA BASE, Department (CIV), then DATA BASE, Group (G1).
  keys({"F1", "=b", "Down", "Down", "Down", "Down", "Down", "Down", "Enter", "Enter", "F1", "=b",
        "=g", "Enter"});
  browse("*.*");
  // A file without extension is found under its bare name.
  EXPECT_EQ(tags(), (std::vector<std::string>{"A.DWG", "C.DWG", "NOEXT", "B.DWG"}));
  // MASTIL.SCR, SUB, A.DWG, B.DWG, C.DWG, NOEXT, DRAWINGS.DAT in DOS order: the directory
  // stays marked, untagged.
  EXPECT_EQ(marks(), (std::vector<int>{0, 1, 1, 1, 1, 1, 0}));
  EXPECT_FALSE(state.ProceedFlag);
}

TEST_F(FieldSearchTest, AFoundFileWithoutAFreeSlotStaysUntaggedAndUnmarked) {
  std::vector<DatSlot> slots{DatHeader(90)};
  for (int i = 1; i <= 90; ++i) {
    const std::string name = std::string(i < 10 ? "F0" : "F") + std::to_string(i) + ".DWG";
    writeHost(name, "x");
    slots.push_back(DrawingNamed(name).text(121, i == 1 ? "ONE" : "REST"));
  }
  writeHost("DRAWINGS.DAT", DatBytes(slots));
  // Every file tagged, F01.DWG untagged again (its slot stays, as "NIL"), then Department ONE.
  keys({"Alt-M", "Tab", "F1", "=b", "Down", "Down", "Down", "Down", "Down", "Down", "Enter",
        "Enter"});
  browse("*.DWG");
  EXPECT_EQ(state.TagCount, 90);
  EXPECT_EQ(state.TagList[1].Name, "NIL");
  EXPECT_EQ(state.TagList[91].Name, "");
  EXPECT_EQ(db.DrawingTable[1].Marked, 0);
  EXPECT_EQ(db.DrawingTable[2].Marked, 1);
}

TEST_F(FieldSearchTest, SetupMarksEveryRecordForTheEditForms) {
  files({"A.DWG", "B.DWG"});
  // Setup: each record's form in turn, each saved with F10; the database written once more.
  keys({"F1", "=b", "=a", "=one", "F10", "=two", "F10"});
  browse("*.DWG");
  EXPECT_EQ(readHost("DRAWINGS.DAT"),
            DatBytes({DatHeader(2), DrawingNamed("A.DWG", "one"), DrawingNamed("B.DWG", "two")}));
  EXPECT_EQ(state.TagCount, 0);
  EXPECT_EQ(marks(), (std::vector<int>{0, 0}));
}

}  // namespace
}  // namespace brixel::drawingdb
