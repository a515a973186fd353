// The FORMAT.COM stand-in: it empties an emulated floppy after the user says yes, and
// refuses every other drive.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace brixel::e2e {
namespace {

struct FormatCase {
  const char* name;
  std::vector<std::string> args;
  const char* keys;
  int exitCode;
  const char* message;
  bool floppyEmptied;
};

TEST(FormatStandIn, EmptiesOnlyAnEmulatedFloppyAfterYes) {
  const FormatCase cases[] = {
      {"yes", {"A:"}, "\"Y\"", 0, "Format complete", true},
      {"lower case, other keys ignored",
       {"a:"},
       "\"x\" Enter Esc \"y\"",
       0,
       "Format complete",
       true},
      {"switch ignored", {"/Q", "A:"}, "\"Y\"", 0, "Format complete", true},
      {"no", {"A:"}, "\"n\"", 5, "(Y/N) N", false},
      {"hard disk", {"C:"}, "", 4, "Cannot format drive C: (not a floppy disk drive)", false},
      {"programs drive", {"Z:"}, "", 4, "Cannot format drive Z: (not a floppy disk drive)", false},
      {"unmapped", {"B:"}, "", 4, "Invalid drive specification", false},
      {"not a drive", {"A:\\"}, "", 4, "Invalid drive specification", false},
      {"no drive", {}, "", 4, "Required parameter missing", false},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    Scratch s("format");
    s.write("KEEP.DWG", "c");
    fs::path floppy = s.root() / "a";
    WriteAll(floppy / "PART1.DWG", "drawing");
    WriteAll(floppy / "SUB/DEEP.LSP", "(x)");
    WriteAll(floppy / ".hidden", "h");
    chmod((floppy / "PART1.DWG").c_str(), 0444);
    RunOptions opt;
    opt.args = c.args;
    opt.env["BRIXEL_DRIVES"] = "C=" + s.drive().string() + ";A=" + floppy.string() + ",1440K";
    RunResult r = RunBrixel(s, "format", c.keys, opt);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    ASSERT_FALSE(r.screens.empty());
    EXPECT_TRUE(r.screens.back().contains(c.message)) << r.screens.back().lines[0];
    EXPECT_TRUE(fs::is_directory(floppy));
    EXPECT_EQ(fs::is_empty(floppy), c.floppyEmptied);
    EXPECT_EQ(fs::exists(floppy / "SUB/DEEP.LSP"), !c.floppyEmptied);
    EXPECT_TRUE(s.exists("KEEP.DWG"));
  }
}

TEST(FormatStandIn, FloppyWithoutItsFolderIsNotReady) {
  Scratch s("format-nodisk");
  RunOptions opt;
  opt.args = {"A:"};
  opt.env["BRIXEL_DRIVES"] =
      "C=" + s.drive().string() + ";A=" + (s.root() / "none").string() + ",360K";
  RunResult r = RunBrixel(s, "format", "\"Y\"", opt);
  EXPECT_EQ(r.exitCode, 4);
  ASSERT_FALSE(r.screens.empty());
  EXPECT_TRUE(r.screens.back().contains("Not ready: no disk in drive A:"));
  EXPECT_FALSE(fs::exists(s.root() / "none"));
}

}  // namespace
}  // namespace brixel::e2e
