/*
 * Checks that SetDefaults builds the script path from the full current directory and not from
 * StartupDirectory, which holds at most 48 characters here.
 */
#include "browser/selector_defaults.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/machine.h"
#include "support/fake_backend.h"

namespace brixel::browser {
namespace {

TEST(SetDefaults, KeepsTheScriptsWholePathWhereTheStartupDirectoryIsCut) {
  brixel::testing::UseFakeBackend();
  const std::string root = ::testing::TempDir() + "brixel-defaults-" + std::to_string(getpid());
  const std::string deep = "AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE/FFF";
  std::filesystem::create_directories(root + "/" + deep);
  auto& dos = platform::pc().dos;
  dos.clearDrives();
  dos.mapDrive({'C', root, std::nullopt, false});
  ASSERT_EQ(dos.setCurrentDrive('C'), 0);
  ASSERT_EQ(dos.changeDirectory("C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFF"), 0);
  SelectorState s;
  SetDefaults(s);
  EXPECT_EQ(s.StartupDirectory.size(), 48u);
  EXPECT_EQ(s.ScriptPath, "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFF\\MASTIL.SCR");
  EXPECT_TRUE(s.ScriptFile.isOpen());
  EXPECT_TRUE(std::filesystem::exists(root + "/" + deep + "/MASTIL.SCR"));
  // SetDefaults leaves the script open, so it is closed before its folder is removed.
  s.ScriptFile.close();
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace brixel::browser
