// The install puts the programs where a shell finds them (PREFIX/bin) and their Z: folder in
// PREFIX/lib/brixel; an installed KORVEN works from there and its Z: is that folder alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/e2e_support.h"

namespace brixel::e2e {
namespace {

TEST(Install, InstalledKorvenWritesItsScriptAndListsItsOwnZFolder) {
  Scratch s("install");
  const fs::path prefix = s.root() / "prefix";
  const fs::path build = fs::path(BRIXEL_BIN_DIR).parent_path();
  const std::string command =
      "cmake --install '" + build.string() + "' --prefix '" + prefix.string() + "' >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const char* program : {"korven", "mastil", "fennquil"})
    EXPECT_TRUE(fs::exists(prefix / "bin" / program)) << program;
  for (const char* dosName :
       {"KORVEN.EXE", "MASTIL.EXE", "FENNQUIL.EXE", "COMMAND.COM", "FORMAT.COM"})
    EXPECT_TRUE(fs::exists(prefix / "lib/brixel" / dosName)) << dosName;
  // Something else on the shell's PATH must not show on Z:.
  WriteAll(prefix / "bin/OTHER.EXE", "not ours");

  const std::string installed = fs::relative(prefix / "bin/korven", BRIXEL_BIN_DIR).string();
  const RunResult r = RunBrixel(s, installed, "Enter Alt-F2 \"Z:\\*.*\" Enter snap Esc");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(s.read("MASTIL.SCR"), "GRAPHSCR\r\n");
  ASSERT_FALSE(r.screens.empty());
  const Screen& z = r.screens.front();
  EXPECT_TRUE(z.contains("Z:\\*.*")) << z.lines[2];
  EXPECT_TRUE(z.contains("KORVEN.EXE"));
  EXPECT_TRUE(z.contains("FORMAT.COM"));
  EXPECT_FALSE(z.contains("OTHER.EXE"));
}

}  // namespace
}  // namespace brixel::e2e
