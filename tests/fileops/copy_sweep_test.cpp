// Every host write, close, rename and erase of a copy made to fail in turn: the target is
// the whole copy or the older file it was to replace, byte for byte, with no part of the copy
// beside it; the source is untouched, and a failure is told.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "drives_fixture.h"
#include "fileops/file_steps.h"
#include "support/fault_sweep.h"

namespace brixel::fileops {
namespace {

using CopySweep = testing::DrivesTest;

TEST_F(CopySweep, EveryFailingStepLeavesTheWholeCopyOrTheOldTarget) {
  Map('D');
  std::string bytes;
  for (int i = 0; bytes.size() < 9000; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  const std::string older = "an older drawing";
  CopyOutcome outcome = CopyOutcome::Failed;
  bool inPlace = false;
  auto prepare = [&] {
    std::filesystem::remove_all(root / "d");
    std::filesystem::create_directories(root / "d");
    Write("c/A.DWG", bytes);
    Write("d/A.DWG", older);
    backend->events.clear();
    Keys({"Space"});  // the answer to a failure screen
  };
  auto copy = [&] {
    platform::FileReplacement replacement;
    outcome = CopyReported("C:\\A.DWG", "D:\\A.DWG", replacement);
    inPlace = outcome == CopyOutcome::Copied && PutCopyInPlaceReported(replacement, "D:\\A.DWG");
  };
  const auto counted = brixel::testing::SweepHostFaults(prepare, copy, [&](const auto&) {
    EXPECT_EQ(Read("c/A.DWG"), bytes);
    EXPECT_EQ(Read("d/A.DWG"), inPlace ? bytes : older);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root / "d"), {}), 1)
        << "a part of the copy was left";
    if (inPlace) {
      EXPECT_FALSE(backend->events.empty()) << "a good copy shows no failure";
    } else {
      EXPECT_TRUE(backend->events.empty()) << "the failure was not shown";
    }
  });
  EXPECT_GE(counted.count(platform::HostCall::Write), 1);
  EXPECT_GE(counted.count(platform::HostCall::Close), 2);
  EXPECT_GE(counted.count(platform::HostCall::Rename), 1);
}

}  // namespace
}  // namespace brixel::fileops
