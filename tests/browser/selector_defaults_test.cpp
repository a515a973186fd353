/*
 * Runs SetDefaults in a directory whose path is longer than StartupDirectory can hold, and checks
 * that the script is still named by, and created at, the full path.
 */
#include "browser/selector_defaults.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "kit/toolkit.h"
#include "platform/machine.h"
#include "support/fake_backend.h"
#include "support/scratch_drive.h"

namespace brixel::browser {
namespace {

TEST(SetDefaults, KeepsTheScriptsWholePathWhereTheStartupDirectoryIsCut) {
  kit::Toolkit toolkit;
  brixel::testing::UseFakeBackend();
  const brixel::testing::ScratchDrive drive("defaults");
  const std::string root = drive.folder();
  const std::string deep = "AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE/FFF";
  std::filesystem::create_directories(root + "/" + deep);
  auto& dos = platform::pc().dos;
  ASSERT_EQ(dos.changeDirectory("C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFF"), 0);
  SelectorState s;
  SetDefaults(s);
  // The path has 51 characters: 3 for the root, 40 for the five long names, 5 separators and 3 for
  // FFF. The kept 48 are therefore three short.
  EXPECT_EQ(s.StartupDirectory.size(), 48u);
  EXPECT_EQ(s.ScriptPath, "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFF\\MASTIL.SCR");
  EXPECT_TRUE(s.ScriptFile.isOpen());
  EXPECT_TRUE(std::filesystem::exists(root + "/" + deep + "/MASTIL.SCR"));
  s.ScriptFile.close();
}

}  // namespace
}  // namespace brixel::browser
