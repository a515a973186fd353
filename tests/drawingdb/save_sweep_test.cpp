// Every host write, close, rename and erase of a drawing database save made to fail in turn:
// the old file or the new one stands whole, no temporary file is left, and a failure is told.
#include <gtest/gtest.h>

#include <filesystem>

#include "db_fixture.h"
#include "drawingdb/drawing_database.h"
#include "support/fault_sweep.h"

namespace brixel::drawingdb {
namespace {

using testing::DatBytes;
using testing::DatHeader;
using testing::DrawingNamed;

class SaveSweepTest : public testing::DatabaseTest {};

TEST_F(SaveSweepTest, EveryFailingStepLeavesOneWholeFile) {
  files({"A.DWG", "B.DWG", "NOTE.TXT"});
  const std::string old = DatBytes({DatHeader(3), DrawingNamed("A.DWG", "old a"),
                                    DrawingNamed("B.DWG"), DrawingNamed("NOTE.TXT", "kept")});
  const std::string saved = DatBytes({DatHeader(3), DrawingNamed("A.DWG", "new a"),
                                      DrawingNamed("B.DWG"), DrawingNamed("NOTE.TXT", "kept")});
  bool result = false;
  auto prepare = [&] {
    std::error_code ignored;
    std::filesystem::remove(host("DRAWINGS.DAT"), ignored);
    writeHost("DRAWINGS.DAT", old);
    load();
    db.DrawingTable[1].Set(Field::Description, "new a");
    backend->events.clear();
    keys({"Space"});  // the answer to a failure screen
  };
  auto save = [&] { result = SaveDrawingDatabase(state, db, "C:"); };
  const auto counted =
      brixel::testing::SweepHostFaults(prepare, save, [&](const brixel::testing::SweepStep&) {
        const std::string now = readHost("DRAWINGS.DAT");
        EXPECT_TRUE(now == old || now == saved) << "neither the old file nor the new one";
        EXPECT_TRUE(unseenByDos().empty()) << "a temporary file was left";
        EXPECT_EQ(attributes("C:\\DRAWINGS.DAT"), 0x03);
        if (now == old) {
          EXPECT_FALSE(result);
          EXPECT_TRUE(backend->events.empty()) << "the failure was not shown";
        } else {
          EXPECT_TRUE(result);
          EXPECT_FALSE(backend->events.empty()) << "a good save shows no failure";
        }
      });
  // The file in one write, the read and the written file closed, one step into place.
  EXPECT_EQ(counted.calls, (std::array<int, platform::kHostCallKinds>{1, 2, 1, 0}));
}

}  // namespace
}  // namespace brixel::drawingdb
