// Replacing a record file whole: an interrupted replace is mended before the next use, and
// every failing step of a replace leaves one whole file.
#include "kit/file_replace.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/machine.h"
#include "support/fake_backend.h"
#include "support/fault_sweep.h"

namespace brixel::kit {
namespace {

class FileReplaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseFakeBackend();
    char tmpl[] = "/tmp/brixel-replace-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    auto& dos = platform::pc().dos;
    dos.clearDrives();
    dos.faults.reset();
    dos.mapDrive({'C', root, std::nullopt, false});
    ASSERT_EQ(dos.setCurrentDrive('C'), 0);
  }
  void TearDown() override {
    platform::pc().dos.faults.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(root + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(root + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(root + "/" + name); }
  std::uint8_t attributes(const std::string& path) const {
    std::uint8_t a = 0;
    platform::pc().dos.getAttributes(path, a);
    return a;
  }

  std::string root;
  const ReplacePaths paths{"C:\\F.DAT", "C:\\F.$$$", "C:\\F.$$O"};
};

TEST_F(FileReplaceTest, AnInterruptedReplaceIsMended) {
  // Only the old copy: it is the last whole file and goes back under its name.
  write("F.$$O", "old");
  RecoverInterruptedReplace(paths);
  EXPECT_EQ(read("F.DAT"), "old");
  EXPECT_FALSE(exists("F.$$O"));
  EXPECT_EQ(attributes(paths.target), 0x03);

  // Beside the new file the old copy is stale.
  write("F.$$O", "stale");
  RecoverInterruptedReplace(paths);
  EXPECT_EQ(read("F.DAT"), "old");
  EXPECT_FALSE(exists("F.$$O"));

  // A directory of the old copy's name is the user's.
  std::filesystem::create_directory(root + "/F.$$O");
  RecoverInterruptedReplace(paths);
  EXPECT_TRUE(std::filesystem::is_directory(root + "/F.$$O"));
}

TEST_F(FileReplaceTest, EveryFailingStepLeavesTheOldFileOrTheNewOne) {
  bool replaced = false;
  auto prepare = [&] {
    std::error_code ignored;
    std::filesystem::remove(root + "/F.DAT", ignored);
    write("F.DAT", "old bytes");
    write("F.$$$", "left by an earlier run");
    platform::pc().dos.setAttributes(paths.target, 0x03);
  };
  auto run = [&] { replaced = ReplaceFile(paths, "new bytes"); };
  testing::SweepHostFaults(prepare, run, [&](const testing::SweepStep&) {
    const std::string now = read("F.DAT");
    EXPECT_EQ(now, replaced ? "new bytes" : "old bytes");
    EXPECT_FALSE(exists("F.$$$"));
    EXPECT_EQ(attributes(paths.target), 0x03);
    RecoverInterruptedReplace(paths);
    EXPECT_FALSE(exists("F.$$O"));
    EXPECT_EQ(read("F.DAT"), now);
  });
}

TEST_F(FileReplaceTest, ADirectoryOfTheNameIsNotReplaced) {
  std::filesystem::create_directory(root + "/F.DAT");
  EXPECT_FALSE(ReplaceFile(paths, "bytes"));
  EXPECT_TRUE(std::filesystem::is_directory(root + "/F.DAT"));
  EXPECT_FALSE(exists("F.$$$"));
}

}  // namespace
}  // namespace brixel::kit
