// Every host write, close, rename and erase of a record file's replacement (the description
// files of the file selectors) made to fail in turn: the old file or the new one stands
// whole, and no temporary file is left.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "kit/file_replace.h"
#include "kit_fixture.h"
#include "platform/machine.h"
#include "support/fault_sweep.h"

namespace brixel::kit {
namespace {

namespace fs = std::filesystem;

class FileReplaceSweep : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    char tmpl[] = "/tmp/brixel-replace-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    auto& dos = platform::pc().dos;
    dos.clearDrives();
    dos.mapDrive({'C', root, std::nullopt, false});
    ASSERT_EQ(dos.setCurrentDrive('C'), 0);
  }
  void TearDown() override {
    platform::pc().dos.faults.reset();
    fs::remove_all(root);
  }
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(root)) {
      std::ifstream in(e.path(), std::ios::binary);
      out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
  }
  std::string root;
};

TEST_F(FileReplaceSweep, EveryFailingStepLeavesTheOldFileOrTheNewOneWhole) {
  const ReplacePaths paths{"C:\\LISPFILE.DAT", "C:\\LISPFILE.$$$", "C:\\LISPFILE.$$O"};
  const std::string oldBytes(300, 'o');
  const std::string newBytes(500, 'n');
  bool replaced = false;
  auto prepare = [&] {
    for (const auto& e : fs::directory_iterator(root)) fs::remove_all(e.path());
    std::ofstream(root + "/LISPFILE.DAT", std::ios::binary) << oldBytes;
    std::ofstream(root + "/OTHER.LSP", std::ios::binary) << "(other)";
  };
  auto save = [&] { replaced = ReplaceFile(paths, newBytes); };
  const auto counted = testing::SweepHostFaults(prepare, save, [&](const testing::SweepStep&) {
    // A stale old copy is taken away at the next use.
    RecoverInterruptedReplace(paths);
    const auto now = files();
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
