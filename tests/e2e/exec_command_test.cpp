// COMMAND.COM: a command naming no program says so; a program found on the DOS drives takes
// the interpreter's place with the drives, the directories and the rest of the key script.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace brixel::e2e {
namespace {

TEST(CommandInterpreter, CommandNamingNoProgram) {
  Scratch s("command-bad");
  s.write("WORK/README.TXT", "text");
  s.write("WORK/SUB.EXE/X", "a directory, not a program");
  const std::vector<std::vector<std::string>> commands = {
      {"/c", "NOPE"},       {"/c", ".", "A:"},  // the program locator's "not found"
      {"/c", "README.TXT"}, {"/c", "README"},  {"/c", "SUB"}, {"/c", "C:\\NODIR\\X.EXE"},
      {"/c", "Q:FORMAT"},
  };
  for (const auto& args : commands) {
    SCOPED_TRACE(args[1]);
    RunOptions opt;
    opt.args = args;
    opt.cwd = s.path("WORK");
    RunResult r = RunBrixel(s, "command", "", opt);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    ASSERT_FALSE(r.screens.empty());
    EXPECT_EQ(r.screens.back().lines[0].substr(0, 25), "Bad command or file name ");
  }
}

// FORMAT found along PATH on another drive; it reads its answer from the same script and
// formats the drive of the inherited map.
TEST(CommandInterpreter, RunsTheProgramFoundAlongPathWithTheScript) {
  Scratch s("command-path");
  // D: is the programs' folder under another name: a link on a drive to a program outside
  // it would not be seen.
  fs::path tools = s.root() / "tools";
  fs::create_directory_symlink(BRIXEL_BIN_DIR, tools);
  fs::path floppy = s.root() / "a";
  WriteAll(floppy / "OLD.DWG", "old");
  RunOptions opt;
  opt.args = {"/c", "format", "A:"};
  opt.env["BRIXEL_DRIVES"] =
      "C=" + s.drive().string() + ";D=" + tools.string() + ";A=" + floppy.string() + ",1440K";
  opt.env["BRIXEL_PATH"] = "C:\\NOTHERE;D:\\";
  RunResult r = RunBrixel(s, "command", "\"Y\" Enter", opt);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.screens.size(), 1u);  // the interpreter leaves no screen of its own
  EXPECT_TRUE(r.screens.back().contains("Format complete"));
  EXPECT_TRUE(fs::is_empty(floppy));
}

// The build puts the interpreter and the stand-in on Z: under their DOS names, where
// COMSPEC and the default PATH look for them.
TEST(CommandInterpreter, DriveZHoldsCommandAndFormat) {
  EXPECT_TRUE(fs::exists(fs::path(BRIXEL_BIN_DIR) / "COMMAND.COM"));
  EXPECT_TRUE(fs::exists(fs::path(BRIXEL_BIN_DIR) / "FORMAT.COM"));
  Scratch s("command-z");
  RunOptions opt;
  opt.args = {"/c", "FORMAT", "C:"};
  RunResult r = RunBrixel(s, "COMMAND.COM", "", opt);
  ASSERT_FALSE(r.screens.empty());
  EXPECT_TRUE(r.screens.back().contains("Cannot format drive C:"));
}

}  // namespace
}  // namespace brixel::e2e
