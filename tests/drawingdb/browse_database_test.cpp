// The drawing database plugged into the real picker and command layer: the full header loads
// it, F2 edits and saves, the description view and the panel show what was saved.
#include <gtest/gtest.h>

#include "browser/browse.h"
#include "browser/commands.h"
#include "browser/despatch.h"
#include "browser/menus.h"
#include "browser/selector_defaults.h"
#include "db_fixture.h"
#include "drawingdb/picker_hooks.h"

namespace brixel::drawingdb {
namespace {

using testing::DatBytes;
using testing::DatHeader;
using testing::DrawingNamed;

// Runs whole picker sessions on the state and database of the base fixture. Both outlive a
// browse() call, so a test can run a second session on what the first one left.
class BrowseDatabaseTest : public testing::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    browser::SetDisplayDefaults(state.Options);
    browser::SetDefaults(state);
  }
  void TearDown() override {
    // SetDefaults left the script file open; it is closed before the base class takes down its
    // part.
    state.ScriptFile.close();
    DatabaseTest::TearDown();
  }
  // Browses *.DWG with the database and the command layer until the keys run out.
  void browse() {
    // The commands are built on menus, so menus is declared first and disposed of only after the
    // session has ended.
    browser::MenuState menus;
    browser::BuildSelectorMenus(menus);
    browser::SelectorCommands commands{menus, {}, "KORVEN.EXE"};
    PlugDrawingDatabase(commands.Subsystems, state, db);
    browser::BrowseResult code = browser::BrowseOk;
    untilKeysRunOut([&] {
      browser::Browse(state, "*.DWG", code, DrawingDatabasePickerHooks(db),
                      browser::MakeCommandHooks(commands));
    });
    browser::DisposeSelectorMenus(menus);
  }
  bool screenHas(const std::string& text) const {
    for (int y = 1; y <= 25; ++y)
      if (row(y).find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(BrowseDatabaseTest, F2WritesTheRecordsAndTheDescriptionViewShowsIt) {
  files({"PART1.DWG", "PART2.DWG"});
  keys({"F2", "=Main bracket", "F10", "Space"});
  browse();
  // PART2.DWG was never edited and still gets a record, so the header counts 2.
  EXPECT_EQ(readHost("DRAWINGS.DAT"),
            DatBytes({DatHeader(2), DrawingNamed("PART1.DWG", "Main bracket"),
                      DrawingNamed("PART2.DWG")}));
  // 0x03 is the DOS read-only bit 0x01 plus the hidden bit 0x02.
  EXPECT_EQ(attributes("C:\\DRAWINGS.DAT"), 0x03);
  EXPECT_TRUE(screenHas("Main bracket"));
}

TEST_F(BrowseDatabaseTest, AFileWrittenElsewhereLoadsAndForeignRecordsSurviveAnEdit) {
  files({"PART1.DWG", "PART2.DWG", "NOTE.TXT"});
  // NOTE.TXT lies outside the *.DWG mask and PART2.DWG has two records. The first of the pair wins
  // and the second is dropped, PART1.DWG gains a record, and NOTE.TXT moves behind the listed
  // files, so the count stays 3 - 1 + 1 = 3.
  writeHost("DRAWINGS.DAT",
            DatBytes({DatHeader(3), DrawingNamed("NOTE.TXT", "text"),
                      DrawingNamed("PART2.DWG", "first"), DrawingNamed("PART2.DWG", "second")}));
  keys({"Space", "F2", "=new", "F10"});
  browse();
  EXPECT_TRUE(screenHas("first"));
  EXPECT_FALSE(screenHas("second"));
  EXPECT_EQ(readHost("DRAWINGS.DAT"),
            DatBytes({DatHeader(3), DrawingNamed("PART1.DWG", "new"),
                      DrawingNamed("PART2.DWG", "first"), DrawingNamed("NOTE.TXT", "text")}));
}

TEST_F(BrowseDatabaseTest, PanelModeShowsTheRecordUnderTheBar) {
  files({"PART1.DWG", "PART2.DWG"});
  writeHost("DRAWINGS.DAT",
            DatBytes({DatHeader(2), DrawingNamed("PART1.DWG", "one").text(95, "NP1"),
                      DrawingNamed("PART2.DWG", "two")}));
  state.PanelMode = true;
  browser::ApplyPanelLayout(state);
  browse();
  EXPECT_EQ(row(3, 9, 19), "Description");
  EXPECT_EQ(row(3, 24, 26), "one");
  EXPECT_EQ(row(4, 24, 26), "NP1");
  // One step from the first file puts the bar on PART2.DWG, and row 3 follows it.
  keys({"Right"});
  browse();
  EXPECT_EQ(row(3, 24, 26), "two");
}

}  // namespace
}  // namespace brixel::drawingdb
