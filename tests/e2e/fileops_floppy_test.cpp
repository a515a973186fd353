// F3 and F4 onto floppies, run headless: the room rule, the disk-full dialog and its three
// choices, and a copy that fills the disk.
#include <gtest/gtest.h>

#include <set>

#include "e2e/fileops_fixture.h"

namespace brixel::e2e {
namespace {

// Maps the letter to a folder beside C:'s and limits its capacity. The letter must be an
// upper-case ASCII one, as adding 32 makes it lower case: 'A' gives the folder "a", where the
// tests look for the copies. C: is listed again because the variable names both drives, and it
// gets no limit.
RunOptions WithFloppy(const Scratch& s, char letter, const std::string& capacity) {
  const fs::path folder = s.root() / std::string(1, static_cast<char>(letter + 32));
  fs::create_directories(folder);
  RunOptions opt;
  opt.env["BRIXEL_DRIVES"] = "C=" + s.drive().string() + ";" + std::string(1, letter) + "=" +
                             folder.string() + "," + capacity;
  return opt;
}

// True only while the first choice is highlighted, so a dialog whose bar has been moved does not
// count. Note the argument order: text takes row then column, attr takes column then row.
bool ShowsDialog(const Screen& sc) {
  return sc.text(10, 25, 12) == "Disk Full:  " && sc.text(10, 37, 11) == "Change Disk" &&
         sc.text(11, 37, 11) == "Format Disk" && sc.text(12, 37, 4) == "Quit" &&
         sc.attr(37, 10) == 0x70;  // the first choice highlighted
}

TEST(FloppyCopies, TheRoomRuleWantsTheSizeAndTwentyThousandBytes) {
  // 30K is 30720 bytes, and 30720 - 20000 leaves 10720. A drawing of that size just passes; one
  // byte more brings the dialog.
  for (const int size : {10720, 10721}) {
    SCOPED_TRACE(size);
    Scratch s("floppy-room-" + std::to_string(size));
    s.write("A.DWG", std::string(static_cast<std::size_t>(size), 'd'));
    const RunOptions opt = WithFloppy(s, 'A', "30K");
    const bool dialog = size > 10720;
    // Down Down Enter: Quit.
    const RunResult r = Selector(
        s, "korven", std::string("F4 \"a\" Enter snap") + (dialog ? " Down Down Enter" : ""), opt);
    ASSERT_GE(r.screens.size(), 1u) << r.err;
    EXPECT_EQ(ShowsDialog(r.screens[0]), dialog);
    // Quit copies nothing.
    EXPECT_EQ(fs::exists(s.root() / "a/A.DWG"), !dialog);
    EXPECT_EQ(r.exitCode, 0) << r.err;
  }
}

// The script goes through the dialog twice: Esc leads to the insert prompt (screen 0), Enter there
// retries the copy and meets the dialog again (screen 1), and Down Down Enter quits.
TEST(FloppyCopies, ChangeDiskAsksForAnotherDiskAndTriesAgain) {
  Scratch s("floppy-change");
  // One byte over the limit for an empty 30K disk, so the retry is bound to fail as well.
  s.write("A.DWG", std::string(10721, 'd'));
  const RunOptions opt = WithFloppy(s, 'A', "30K");
  // Esc takes the highlighted Change Disk; the same full disk brings the dialog back.
  const RunResult r =
      Selector(s, "korven", "F4 \"a\" Enter Esc snap Enter snap Down Down Enter", opt);
  ASSERT_GE(r.screens.size(), 2u) << r.err;
  const Screen& insert = r.screens[0];
  EXPECT_EQ(insert.text(12, 32, 16), "Insert New Disk:");
  EXPECT_EQ(insert.text(14, 28, 24), "press any key when ready");
  EXPECT_EQ(insert.attr(32, 12), 0x0E);
  EXPECT_TRUE(ShowsDialog(r.screens[1]));
  EXPECT_FALSE(fs::exists(s.root() / "a/A.DWG"));
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(FloppyCopies, FormatDiskEmptiesTheFloppyWithTheSystemsFormatterAndTheCopyGoesOn) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "Y" : "N");
    Scratch s(std::string("floppy-format-") + (yes ? "y" : "n"));
    Drawings(s);
    const RunOptions opt = WithFloppy(s, 'A', "30K");
    const fs::path a = s.root() / "a";
    // 25000 bytes: a formatter of the floppy's own that would leave a mark, a file in a
    // subdirectory, and one DOS cannot see.
    const fs::path mark = s.root() / "floppy-formatter-ran";
    std::string own = "#!/bin/sh\ntouch " + mark.string() + "\n";
    // The padding follows a newline and consists of '#', which the shell reads as a comment, so
    // the script stays runnable at 10000 bytes. Together the files leave 5720 bytes free, well
    // short of the 20000 wanted.
    own.resize(10000, '#');
    WriteAll(a / "FORMAT.COM", own);
    fs::permissions(a / "FORMAT.COM", fs::perms::owner_all);
    WriteAll(a / "DIR/DEEP.BIN", std::string(10000, 'b'));
    WriteAll(a / "not a dos name.txt", std::string(5000, 'n'));
    // Down Enter picks Format Disk. After Y, one more Enter dismisses the formatter's closing
    // message and the copy resumes by itself. After N the dialog returns, so it is captured and
    // then left through Quit.
    const std::string keys = yes ? "F4 \"a\" Enter Down Enter \"Y\" Enter"
                                 : "F4 \"a\" Enter Down Enter \"N\" snap Down Down Enter";
    const RunResult r = Selector(s, "korven", keys, opt);
    // Checked for both answers: the floppy's own FORMAT.COM is executable and would have created
    // the mark had it been started.
    EXPECT_FALSE(fs::exists(mark));
    std::set<std::string> held;
    for (const auto& e : fs::recursive_directory_iterator(a))
      held.insert(fs::relative(e.path(), a).string());
    if (yes) {
      // The whole contents are compared, so the nested file and the one with a non-DOS name must
      // be gone too.
      EXPECT_EQ(held, (std::set<std::string>{"A.DWG", "A.DAT", "DRAWINGS.DAT"}));
      EXPECT_EQ(ReadAll(a / "DRAWINGS.DAT"), DrawingsDat({DrawingNamed("A.DWG", "Ground floor")}));
    } else {
      // The walk lists directories as entries of their own, hence "DIR" next to "DIR/DEEP.BIN".
      EXPECT_EQ(held,
                (std::set<std::string>{"FORMAT.COM", "DIR", "DIR/DEEP.BIN", "not a dos name.txt"}));
      ASSERT_GE(r.screens.size(), 2u) << r.err;
      // The formatter dumps its own last screen first.
      EXPECT_TRUE(ShowsDialog(r.screens.at(1)));  // the disk is still full
    }
    EXPECT_EQ(r.exitCode, 0) << r.err;
  }
}

// The refusal of Format Disk: "Cannot format drive X:" in white on row 12, the abort line in
// yellow on row 14.
bool ShowsFormatRefusal(const Screen& m, char drive) {
  const std::string abort = "procedure will abort... press any key to continue";
  const int abortAt = 40 - static_cast<int>(abort.size()) / 2;
  return m.text(12, 29, 22) == std::string("Cannot format drive ") + drive + ":" &&
         m.attr(29, 12) == 0x0F && m.text(14, abortAt, static_cast<int>(abort.size())) == abort &&
         m.attr(abortAt, 14) == 0x0E;
}

TEST(FloppyCopies, AHardDiskCannotBeFormatted) {
  Scratch s("floppy-format-d");
  Drawings(s);
  RunOptions opt = WithFloppy(s, 'D', "30K");
  s.write("../d/FULL.BIN", std::string(25000, 'f'));
  const RunResult r = Selector(s, "korven", "F4 \"d\" Enter Down Enter snap Enter", opt);
  ASSERT_GE(r.screens.size(), 1u) << r.err;
  EXPECT_TRUE(ShowsFormatRefusal(r.screens[0], 'D')) << r.screens[0].text(12, 1, 80);
  EXPECT_FALSE(fs::exists(s.root() / "d/A.DWG"));
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(FloppyCopies, AFloppyHoldingTheFileInHandIsNotFormatted) {
  // A move or a copy within one floppy: the format would erase the file being carried.
  for (const char* command : {"F3", "F4"}) {
    SCOPED_TRACE(command);
    Scratch s(std::string("floppy-format-own-") + command);
    RunOptions opt = WithFloppy(s, 'A', "30K");
    const fs::path a = s.root() / "a";
    WriteAll(a / "BIG.DWG", std::string(11000, 'b'));
    fs::create_directories(a / "SUB");
    opt.cwd = a;  // the list shows the root of A:
    // Every file tagged, to A:\SUB (Select Drive's A:, the item below the root): 11000 bytes
    // and 20000 spare do not fit; Format Disk, and Y should a formatter ask.
    const RunResult r =
        Selector(s, "korven",
                 std::string("Alt-M ") + command + " \"a\" Down Enter Down Enter snap \"Y\"", opt);
    ASSERT_GE(r.screens.size(), 1u) << r.err;
    EXPECT_TRUE(ShowsFormatRefusal(r.screens[0], 'A')) << r.screens[0].text(12, 1, 80);
    EXPECT_TRUE(ReadAll(a / "BIG.DWG") == std::string(11000, 'b')) << "the file in hand stays";
    EXPECT_FALSE(fs::exists(a / "SUB/BIG.DWG")) << "nothing is carried";
    EXPECT_EQ(r.exitCode, 0) << r.err;
  }
}

TEST(FloppyCopies, ATitleBlockFileThatFillsTheDiskIsTakenAwayAndTheDrawingStays) {
  Scratch s("floppy-full-dat");
  s.write("A.DWG", std::string(1000, 'd'));
  // Larger than the whole disk, yet no dialog comes first: the room rule looks at the drawing, and
  // 1000 + 20000 fits in 30720. The failure therefore strikes in the middle of copying A.DAT.
  s.write("A.DAT", std::string(40000, 't'));
  s.write("DRAWINGS.DAT", DrawingsDat({GroundFloor()}));
  const RunOptions opt = WithFloppy(s, 'A', "30K");
  const RunResult r = Selector(s, "korven", "F4 \"a\" Enter snap Enter", opt);
  ASSERT_GE(r.screens.size(), 1u) << r.err;
  EXPECT_TRUE(
      ShowsFailure(r.screens[0], "The disk is full; the part copied was removed:", "A:\\A.DAT"))
      << r.screens[0].text(10, 1, 80);
  EXPECT_FALSE(fs::exists(s.root() / "a/A.DAT"));
  EXPECT_EQ(ReadAll(s.root() / "a/A.DWG"), std::string(1000, 'd'));
  // The drawing's record is written to the floppy even though its title-block file could not be
  // kept, and it holds the description only.
  EXPECT_EQ(ReadAll(s.root() / "a/DRAWINGS.DAT"),
            DrawingsDat({DrawingNamed("A.DWG", "Ground floor")}));
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

}  // namespace
}  // namespace brixel::e2e
