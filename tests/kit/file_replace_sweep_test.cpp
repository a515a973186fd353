// Every host write, close, rename and erase of a record file's replacement (the description
// files of the file selectors) made to fail in turn: the old file or the new one stands
// whole, and no temporary file is left.
#include <gtest/gtest.h>

#include <string>

#include "kit/file_replace.h"
#include "platform/machine.h"
#include "support/fault_sweep.h"
#include "support/scratch_drive.h"

namespace brixel::kit {
namespace {

class FileReplaceSweep : public brixel::testing::ScratchDriveTest {
 protected:
  void SetUp() override { makeScratchDrive("replace"); }
};

TEST_F(FileReplaceSweep, EveryFailingStepLeavesTheOldFileOrTheNewOneWhole) {
  const ReplacePaths paths{"C:\\LISPFILE.DAT", "C:\\LISPFILE.$$$", "C:\\LISPFILE.$$O"};
  const std::string oldBytes(300, 'o');
  const std::string newBytes(500, 'n');
  bool replaced = false;
  auto prepare = [&] {
    emptyDrive();
    writeHost("LISPFILE.DAT", oldBytes);
    writeHost("OTHER.LSP", "(other)");
  };
  auto save = [&] { replaced = ReplaceFile(paths, newBytes); };
  const auto counted = testing::SweepHostFaults(prepare, save, [&](const testing::SweepStep&) {
    // A stale old copy is taken away at the next use.
    RecoverInterruptedReplace(paths);
    const auto now = contents();
    EXPECT_EQ(now.size(), 2u) << "a temporary file was left";
    ASSERT_TRUE(now.contains("LISPFILE.DAT"));
    EXPECT_EQ(now.at("LISPFILE.DAT"), replaced ? newBytes : oldBytes);
    EXPECT_EQ(now.at("OTHER.LSP"), "(other)");
  });
  EXPECT_GE(counted.count(platform::HostCall::Write), 1);
  EXPECT_GE(counted.count(platform::HostCall::Rename), 2);
}

}  // namespace
}  // namespace brixel::kit
