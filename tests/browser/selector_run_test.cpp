// The start-up and end sequence that KORVEN and MASTIL share.
#include "browser/selector_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "kit/toolkit.h"
#include "platform/machine.h"
#include "support/fake_backend.h"
#include "support/scratch_drive.h"

namespace brixel::browser {
namespace {

namespace fs = std::filesystem;

class SelectorRunTest : public ::testing::Test {
 protected:
  kit::Toolkit toolkit;  // fresh for each test
  void SetUp() override {
    brixel::testing::UseFakeBackend();
    drive.emplace("selector-run");
    root = drive->root();
    fs::create_directories(root + "/c/work");
    fs::create_directories(drive->map('D') + "/dwg/old");
  }
  void TearDown() override { drive.reset(); }
  std::optional<brixel::testing::ScratchDrive> drive;
  std::string root;  // C: is root/c, D: root/d
};

TEST_F(SelectorRunTest, EndsInTheStartupDirectoryWithTheStartupModeAndTheNormalCursor) {
  auto& m = platform::pc();
  ASSERT_EQ(m.dos.changeDirectory("C:\\WORK"), 0);
  ASSERT_EQ(m.dos.changeDirectory("D:\\DWG"), 0);  // drive D: is current
  m.screen.mode = platform::VideoMode::Mono;
  m.screen.cursor = {11, 12};
  SelectorState s;
  StartSelector(s);
  EXPECT_EQ(s.StartupDirectory, "D:\\DWG");
  EXPECT_TRUE(fs::exists(root + "/d/dwg/MASTIL.SCR"));
  EXPECT_EQ(kit::kit().mouseColumnThreshold, 3);
  EXPECT_EQ(kit::kit().lineInputTerminators, (kit::KeySet{key::Enter, key::LeftButton}));
  s.ScriptFile.close();

  // What /D and the browser may leave: another drive, another directory on D:, a colour mode.
  ASSERT_EQ(m.dos.changeDirectory("D:\\DWG\\OLD"), 0);
  ASSERT_EQ(m.dos.changeDirectory("C:\\"), 0);
  m.screen.mode = platform::VideoMode::Colour;
  m.screen.at(5, 5) = platform::Cell{'x', 0x1E};
  m.screen.cursor = {14, 0};
  EndSelector(s);

  std::string dir;
  EXPECT_EQ(m.dos.currentDrive(), 'D');
  ASSERT_EQ(m.dos.currentDirectory(0, dir), 0);
  EXPECT_EQ(dir, "D:\\DWG");
  EXPECT_EQ(m.screen.mode, platform::VideoMode::Mono);
  EXPECT_EQ(m.screen.at(5, 5), (platform::Cell{' ', 0x07}));
  EXPECT_EQ(m.screen.cursor, (platform::CursorShape{12, 13}));  // the monochrome underline

  // A start-up directory that has gone is not an error.
  fs::remove_all(root + "/d/dwg");
  EndSelector(s);
  EXPECT_EQ(m.dos.currentDrive(), 'D');
}

}  // namespace
}  // namespace brixel::browser
