// Writing a record file whole: every failing step of a replacement leaves the old file or the
// new one whole, with the record files' attributes and no other file beside them, and a
// directory of the name is the user's.
#include "kit/file_replace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/machine.h"
#include "support/fault_sweep.h"
#include "support/scratch_drive.h"

namespace brixel::kit {
namespace {

class FileReplaceTest : public brixel::testing::ScratchDriveTest {
 protected:
  void SetUp() override { makeScratchDrive("replace"); }
};

TEST_F(FileReplaceTest, EveryFailingStepLeavesTheOldFileOrTheNewOneWhole) {
  const std::string oldBytes(300, 'o');
  const std::string newBytes(500, 'n');
  bool replaced = false;
  auto prepare = [&] {
    emptyDrive();
    writeHost("LISPFILE.DAT", oldBytes);
    writeHost("OTHER.LSP", "(other)");
    // Names the replacement once took for itself are the user's now.
    writeHost("LISPFILE.$$$", "user's");
    writeHost("LISPFILE.$$O", "user's too");
    platform::pc().dos.setAttributes("C:\\LISPFILE.DAT", 0x03);
  };
  auto save = [&] { replaced = ReplaceRecordFile("C:\\LISPFILE.DAT", newBytes); };
  const auto counted = testing::SweepHostFaults(prepare, save, [&](const testing::SweepStep&) {
    const auto now = contents();
    EXPECT_EQ(now.size(), 4u) << "a temporary file was left";
    ASSERT_TRUE(now.contains("LISPFILE.DAT"));
    EXPECT_EQ(now.at("LISPFILE.DAT"), replaced ? newBytes : oldBytes);
    EXPECT_EQ(now.at("OTHER.LSP"), "(other)");
    EXPECT_EQ(now.at("LISPFILE.$$$"), "user's");
    EXPECT_EQ(now.at("LISPFILE.$$O"), "user's too");
    EXPECT_EQ(attributes("C:\\LISPFILE.DAT"), 0x03);
  });
  EXPECT_GE(counted.count(platform::HostCall::Write), 1);
  EXPECT_GE(counted.count(platform::HostCall::Close), 1);
  EXPECT_GE(counted.count(platform::HostCall::Rename), 1);
}

TEST_F(FileReplaceTest, ADirectoryOfTheNameIsNotReplaced) {
  files({"F.DAT/INSIDE.DWG"});
  EXPECT_FALSE(ReplaceRecordFile("C:\\F.DAT", "bytes"));
  EXPECT_TRUE(std::filesystem::is_directory(host("F.DAT")));
  EXPECT_EQ(readHost("F.DAT/INSIDE.DWG"), "x");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root + "/c"), {}), 1);
}

}  // namespace
}  // namespace brixel::kit
