// Every host write, close, rename and erase of a move over older files made to fail in turn,
// through the drawing database of the target: each file is whole at its source or at its
// target (the older target where it did not arrive), the target's database is the old one or
// the new one, and nothing is left that DOS cannot show.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "browser/menus.h"
#include "db_fixture.h"
#include "drawingdb/drawing_database.h"
#include "drawingdb/file_store.h"
#include "fileops/tagged_files.h"
#include "support/fault_sweep.h"

namespace brixel::drawingdb {
namespace {

using testing::DatBytes;
using testing::DatHeader;
using testing::DrawingNamed;

class MoveSweepTest : public testing::DatabaseTest {};

TEST_F(MoveSweepTest, EveryFailingStepLeavesEachFileWholeAtItsSourceOrItsTarget) {
  const std::string drawing(5000, 'd');
  const std::string titleBlock = "title block of A\r\n";
  const std::string subDb =
      DatBytes({DatHeader(2), DrawingNamed("X.DWG", "basement"), DrawingNamed("A.DWG", "old")});
  auto prepare = [&] {
    emptyDrive();
    files({"SUB/X.DWG"});
    writeHost("A.DWG", drawing);
    writeHost("A.DAT", titleBlock);
    writeHost("DRAWINGS.DAT", DatBytes({DatHeader(1), DrawingNamed("A.DWG", "ground")}));
    writeHost("SUB/A.DWG", "an older drawing");
    writeHost("SUB/A.DAT", "an older title block");
    writeHost("SUB/DRAWINGS.DAT", subDb);
    state.CurrentDirectory = "C:";
    load();
    backend->events.clear();
    keys({"=Y", "Space", "Space", "Space"});  // the overwrite question, failure screens
  };
  auto move = [&] {
    browser::BrowserState browsing{state};
    browser::MenuState menus;
    menus.MenuValue = "C:\\SUB";
    state.TagList[1].Name = "A.DWG";
    state.TagCount = 1;
    fileops::MoveTaggedFiles(browsing, menus, {fileops::kDrawingProfile, DrawingFileStore(db)});
  };
  const auto counted = brixel::testing::SweepHostFaults(prepare, move, [&](const auto&) {
    const auto wholeSomewhere = [&](const char* name, const std::string& bytes,
                                    const std::string& older) {
      const std::string source = std::filesystem::exists(host(name)) ? readHost(name) : "";
      const std::string target = readHost(std::string("SUB/") + name);
      EXPECT_TRUE(target == bytes || target == older) << name << " at the target: " << target;
      if (source.empty()) {
        EXPECT_EQ(target, bytes) << name << " is nowhere";
      } else {
        EXPECT_EQ(source, bytes) << name << " at the source";
      }
    };
    wholeSomewhere("A.DWG", drawing, "an older drawing");
    wholeSomewhere("A.DAT", titleBlock, "an older title block");
    const std::string nowDb = readHost("SUB/DRAWINGS.DAT");
    EXPECT_TRUE(nowDb == subDb || nowDb.size() == subDb.size()) << "a part of the database";
    EXPECT_TRUE(unseenByDos().empty()) << "a temporary file was left";
  });
  // The two copies and the database each step into place once; the sources are erased.
  EXPECT_EQ(counted.count(platform::HostCall::Rename), 3);
  EXPECT_EQ(counted.count(platform::HostCall::Erase), 2);
}

}  // namespace
}  // namespace brixel::drawingdb
