// The FORMAT.COM stand-in: it empties an emulated floppy after the user says yes, and
// refuses every other drive; every message but the "no" waits for a key.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace brixel::e2e {
namespace {

// One row is one run of the program on a fresh scratch folder. The message is looked up as a
// substring of the last screen, so a row may give just the telling part of it. floppyEmptied
// drives two checks, the empty folder and the missing nested file.
struct FormatCase {
  const char* name;
  std::vector<std::string> args;
  const char* keys;
  int exitCode;
  const char* message;
  bool floppyEmptied;
};

TEST(FormatStandIn, EmptiesOnlyAnEmulatedFloppyAfterYes) {
  // The exit codes sort the rows: 0 after a format, 5 after a "no" or Esc, 4 for a refusal. Rows
  // with 0 or 4 end their script with Enter, the key that the final message waits for. The free
  // space in the first row is 1440 * 1024 = 1474560 bytes, from the 1440K given to A: below.
  const FormatCase cases[] = {
      {"yes", {"A:"}, "\"Y\" Enter", 0, "Format complete: 1474560 bytes free on drive A:", true},
      {"lower case, other keys ignored",
       {"a:"},
       "\"x\" Enter F3 \"y\" Enter",
       0,
       "Format complete",
       true},
      {"switch ignored", {"/Q", "A:"}, "\"Y\" Enter", 0, "Format complete", true},
      {"no", {"A:"}, "\"n\"", 5, "(Y/N) N", false},
      {"Esc", {"A:"}, "Esc", 5, "(Y/N)", false},
      {"hard disk", {"C:"}, "Enter", 4, "Cannot format drive C: (not a floppy disk drive)", false},
      {"programs drive",
       {"Z:"},
       "Enter",
       4,
       "Cannot format drive Z: (not a floppy disk drive)",
       false},
      {"unmapped", {"B:"}, "Enter", 4, "Invalid drive specification", false},
      {"not a drive", {"A:\\"}, "Enter", 4, "Invalid drive specification", false},
      {"no drive", {}, "Enter", 4, "Required parameter missing", false},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    Scratch s("format");
    // This file lies on C:, so that a format reaching the wrong drive shows.
    s.write("KEEP.DWG", "c");
    fs::path floppy = s.root() / "a";
    WriteAll(floppy / "PART1.DWG", "drawing");
    WriteAll(floppy / "SUB/DEEP.LSP", "(x)");
    WriteAll(floppy / "LOCKED/IN.DWG", "l");
    WriteAll(floppy / ".hidden", "h");
    WriteAll(s.root() / "outside/FAR.DWG", "far");
    // These links lead out of the floppy's folder. The emptying has to remove the links themselves
    // and leave their targets alone.
    fs::create_symlink(s.root() / "outside", floppy / "LINKDIR");
    fs::create_symlink(s.root() / "outside/FAR.DWG", floppy / "LINK.DWG");
    chmod((floppy / "PART1.DWG").c_str(), 0444);
    // On Linux, removing a file needs write permission on its folder, so without root rights
    // LOCKED/IN.DWG cannot go until the emptying has made LOCKED writable again.
    chmod((floppy / "LOCKED").c_str(), 0555);
    RunOptions opt;
    opt.args = c.args;
    opt.env["BRIXEL_DRIVES"] = "C=" + s.drive().string() + ";A=" + floppy.string() + ",1440K";
    RunResult r = RunBrixel(s, "format", c.keys, opt);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    ASSERT_FALSE(r.screens.empty());
    EXPECT_TRUE(r.screens.back().contains(c.message)) << r.screens.back().lines[0];
    // Exit code 5 is the one outcome without the key prompt: the user has just answered and there
    // is nothing more to read.
    EXPECT_EQ(r.screens.back().contains("Press any key."), c.exitCode != 5);
    EXPECT_TRUE(fs::is_directory(floppy));
    EXPECT_EQ(fs::is_empty(floppy), c.floppyEmptied);
    // A floppy that lost some of its files is still not empty, so the check before this one would
    // pass. The nested file shows that a refused run did not begin to erase.
    EXPECT_EQ(fs::exists(floppy / "SUB/DEEP.LSP"), !c.floppyEmptied);
    EXPECT_TRUE(s.exists("KEEP.DWG"));
    EXPECT_TRUE(fs::exists(s.root() / "outside/FAR.DWG")) << "links are not followed";
    // LOCKED gets its write permission back so that the scratch folder can be removed. In the rows
    // that emptied the floppy it is already gone, and the failing chmod does no harm.
    chmod((floppy / "LOCKED").c_str(), 0755);
  }
}

TEST(FormatStandIn, RefusalsWaitForAKeyAndSayWhichDriveTheFolderHolds) {
  struct Case {
    const char* drives;  // after C=<c>; folders below the scratch root
    const char* message;
  };
  // The first row has D: in a folder below A:'s, the second has A: and C: on the very same folder.
  // In each, emptying A: would destroy the files of another drive.
  const Case cases[] = {
      {"A=a,1440K;D=a/sub", "Cannot format drive A: (its folder holds drive D:)"},
      {"A=c,1440K", "Cannot format drive A: (its folder holds drive C:)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drives);
    Scratch s("format-holds");
    s.write("KEEP.DWG", "c");
    WriteAll(s.root() / "a/sub/X.DWG", "x");
    std::string drives = "C=" + s.drive().string();
    // Turns the short drive list into host paths. From "A=a,1440K" the folder part is "a,1440K",
    // the path "a" and the capacity ",1440K", which gives ";A=<root>/a,1440K". "D=a/sub" has no
    // comma, so its capacity stays empty.
    for (std::string rest = c.drives; !rest.empty();) {
      std::size_t end = rest.find(';');
      std::string item = rest.substr(0, end);
      rest = end == std::string::npos ? "" : rest.substr(end + 1);
      std::string folder = item.substr(2);
      std::string path = folder.substr(0, folder.find(','));
      std::string cap = folder.size() > path.size() ? folder.substr(path.size()) : "";
      // The name "c" stands for the scratch C: drive itself, which lets a row put A: on the same
      // folder.
      fs::path host = path == "c" ? s.drive() : s.root() / path;
      drives += ";" + item.substr(0, 2) + host.string() + cap;
    }
    RunOptions opt;
    opt.args = {"A:"};
    opt.env["BRIXEL_DRIVES"] = drives;
    // With an empty script the first wait for a key ends the program with 125, so this code proves
    // that the refusal was waiting.
    RunResult waited = RunBrixel(s, "format", "", opt);
    EXPECT_EQ(waited.exitCode, 125) << "it waits for a key";
    // The "Y" just dismisses the message. It must not count as consent, hence code 4 and the files
    // still in place.
    RunResult r = RunBrixel(s, "format", "\"Y\"", opt);
    EXPECT_EQ(r.exitCode, 4) << r.err;
    ASSERT_FALSE(r.screens.empty());
    EXPECT_TRUE(r.screens.back().contains(c.message)) << r.screens.back().lines[0];
    EXPECT_TRUE(s.exists("KEEP.DWG"));
    EXPECT_TRUE(fs::exists(s.root() / "a/sub/X.DWG"));
  }
}

// A bind mount below the floppy's folder, made in a mount namespace of this test's own (each
// test runs in a process of its own): of drive D:'s folder, the format is refused; of a folder
// that is no drive, the emptying does not enter it and says it could not erase everything.
TEST(FormatStandIn, TheEmptyingNeverLeavesTheFloppysFileSystem) {
  // Making every mount private keeps the bind mounts below from spreading to the rest of the
  // system. The propagation must be changed before the first of them is made.
  if (unshare(CLONE_NEWNS) != 0 ||
      mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    GTEST_SKIP() << "no mount namespace of our own (needs root): " << std::strerror(errno);
  }
  struct Case {
    bool drive;  // the folder mounted is drive D:'s
    int exitCode;
    const char* message;
  };
  // The exit code is 4 in both rows, so it is the message that tells a refusal from a format that
  // stopped short.
  const Case cases[] = {
      {true, 4, "Cannot format drive A: (its folder holds drive D:)"},
      {false, 4, "Format failed: not every file could be erased"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drive ? "drive D:" : "another folder");
    Scratch s("format-mount");
    WriteAll(s.root() / "d/D.DWG", "d");
    WriteAll(s.root() / "a/OLD.DWG", "o");
    const fs::path point = s.root() / "a/MNT";
    fs::create_directories(point);
    // A bind mount within one file system keeps the same device number, so comparing st_dev would
    // not reveal this one.
    ASSERT_EQ(mount((s.root() / "d").c_str(), point.c_str(), nullptr, MS_BIND, nullptr), 0)
        << std::strerror(errno);
    RunOptions opt;
    opt.args = {"A:"};
    opt.env["BRIXEL_DRIVES"] = "C=" + s.drive().string() + ";A=" + (s.root() / "a").string() +
                               ",1440K" + (c.drive ? ";D=" + (s.root() / "d").string() : "");
    RunResult r = RunBrixel(s, "format", "\"Y\" Enter", opt);
    // The results are read now and checked after the umount. A failing ASSERT returns from the
    // test at once, and the mount would still be there when the scratch folder is removed.
    const bool stillThere = fs::exists(s.root() / "d/D.DWG");
    const bool oldKept = fs::exists(s.root() / "a/OLD.DWG");
    // Before the scratch folder goes: its removal must not reach through the mount either.
    ASSERT_EQ(umount(point.c_str()), 0) << std::strerror(errno);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    ASSERT_FALSE(r.screens.empty());
    EXPECT_TRUE(r.screens.back().contains(c.message)) << r.screens.back().lines[0];
    EXPECT_TRUE(stillThere) << "the mounted folder was emptied";
    // A refusal comes before anything is erased, so OLD.DWG stays. In the other row the floppy's
    // own files are gone although the run ends as failed.
    EXPECT_EQ(oldKept, c.drive) << "the floppy's own files go when it is formatted";
  }
}

// A mapped floppy whose host folder is missing acts like a drive with no disk in it. The run must
// not create the folder, and the single key of the script answers the message.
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
