// The disk-space check and its disk-full dialog, driven by keys on a fake backend.
#include "fileops/disk_space.h"

#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <string>

#include "fileops/drives_fixture.h"
#include "fileops/program_locator.h"
#include "kit/screen_write.h"

namespace brixel::fileops {
namespace {

namespace fs = std::filesystem;
using testing::AttrAt;
using testing::RowOf;

// Runs the disk-space check against small scratch drives and drives its disk-full dialog with
// queued keys. The keys are queued before Check is called, as the dialog takes them while it runs.
// The fake backend keeps the screen of every wait, so the tests can look at a dialog after it has
// closed. The outcome shows in the returned DiskSpace, in the DoneFlag of the menus and in the
// format command left in run.
constexpr std::uint8_t kYellow = 0x0E;

class DiskSpaceTest : public testing::DrivesTest {
 protected:
  void SetUp() override {
    // The base class goes first: it creates the backend, the drives and the environment that the
    // mapping and the locator build on.
    DrivesTest::SetUp();
    Map('A', 30 * 1024);
    InitLocatorUnit(locator);
    // A pointer to the fixture's own locator, so tests that initialise it again need not set this
    // again.
    ops.Locator = &locator;
  }
  DiskSpace Check(std::string_view source, std::string_view target) {
    return CheckDiskSpace(menus, ops, source, target, &run);
  }
  std::string Current() const {
    std::string dir;
    // Drive 0 stands for the current drive, so the answer shows a changed drive as well as a
    // changed directory.
    platform::pc().dos.currentDirectory(0, dir);
    return dir;
  }
  // The text at (column, row) of the nth wait's screen (1-based).
  std::string At(std::size_t wait, int column, int row, std::size_t n) const {
    // Waits and columns count from 1 and are shifted here; at() throws when there were fewer waits
    // than asked for.
    return RowOf(backend->waits.at(wait - 1), row).substr(static_cast<std::size_t>(column - 1), n);
  }
  static std::string Centred(const std::string& text) {
    // "Insert New Disk:" has 16 characters and starts in column 32, behind 31 blanks. Texts must
    // stay under 80 characters, or the subtraction ends at 0 and the padding wraps round.
    const std::size_t col = 40 - text.size() / 2;  // column of its first character, 1-based
    return std::string(col - 1, ' ') + text;
  }

  LocatorState locator;
  FileOperations ops{kDrawingProfile, {}};
  browser::MenuState menus;
  FormatRun run;
};

TEST_F(DiskSpaceTest, TheRoomRuleOnAFloppy) {
  // 30720 bytes of capacity: a file fits when 20000 bytes are left over beside it.
  struct Case {
    std::int64_t used;
    const char* source;
    std::int64_t size;
    bool room;
  };
  // The size plus 20000 may be at most the free bytes. With 5000 used, 25720 are free, so 5720
  // fits and 5721 does not. A source of -1 bytes needs 19999, just what 10721 used bytes leave.
  const Case cases[] = {
      {0, "C:\\A.DWG", 10720, true},      {0, "C:\\A.DWG", 10721, false},
      {5000, "C:\\A.DWG", 5720, true},    {5000, "C:\\A.DWG", 5721, false},
      {10720, "C:\\A.DWG", 0, true},      {10721, "C:\\A.DWG", 0, false},
      {10721, "C:\\NONE.DWG", -1, true},  // an unreadable source counts -1 bytes
      {10722, "C:\\NONE.DWG", -1, false},
  };
  for (const Case& c : cases) {
    fs::remove_all(root / "a");
    fs::create_directories(root / "a/SUB");
    // Bytes DOS cannot see count too: a name it cannot spell, a file in a subfolder.
    Write("a/lower name", std::string(static_cast<std::size_t>(c.used / 2), 'u'));
    // Takes the rest after the halving, so an odd 10721 is split into 5360 and 5361 and no byte is
    // lost.
    Write("a/SUB/F.DWG", std::string(static_cast<std::size_t>(c.used - c.used / 2), 'u'));
    if (c.size >= 0) Write("c/A.DWG", std::string(static_cast<std::size_t>(c.size), 'a'));
    backend->waits.clear();
    Keys({"End", "Enter"});  // Quit, should the dialog come
    menus.DoneFlag = false;
    const DiskSpace r = Check(c.source, "A:\\A.DWG");
    EXPECT_EQ(r, c.room ? DiskSpace::Room : DiskSpace::Stopped) << c.used << " " << c.size;
    EXPECT_EQ(menus.DoneFlag, !c.room);
    EXPECT_EQ(backend->waits.empty(), c.room);
    // With room no dialog reads the two keys, and they would otherwise answer the next case's
    // dialog.
    backend->events.clear();
  }
}

TEST_F(DiskSpaceTest, QuitLeavesTheScreenDriveAndDirectoryAsTheyWere) {
  Write("c/SUB/A.DWG", std::string(20000, 'a'));
  Write("z/FORMAT.COM");
  kit::WriteCentred(3, {Colour::White, Colour::Blue}, "the caller's screen");
  // Kept for comparing the whole screen, colours included, after the dialog has gone.
  const auto before = platform::pc().screen.cells;
  ASSERT_EQ(platform::pc().dos.changeDirectory("C:\\SUB"), platform::doserr::Ok);
  Keys({"Down", "Down", "Enter"});
  EXPECT_EQ(Check("C:\\SUB\\A.DWG", "A:\\A.DWG"), DiskSpace::Stopped);
  EXPECT_TRUE(menus.DoneFlag);
  ASSERT_EQ(backend->waits.size(), 3u);
  const struct {
    int row;
    const char* text;
  } dialog[] = {
      {10, "Disk Full:  Change Disk"}, {11, "            Format Disk"}, {12, "            Quit"}};
  for (const auto& line : dialog) {
    EXPECT_EQ(At(1, 25, line.row, std::string(line.text).size()), line.text);
  }
  EXPECT_EQ(RowOf(backend->waits[0], 3).find("caller"), std::string::npos) << "cleared first";
  // Column 37 is where the choices begin, after the 12 characters of "Disk Full:  " from column
  // 25.
  EXPECT_NE(AttrAt(backend->waits[0], 37, 10), AttrAt(backend->waits[0], 37, 11))
      << "Change Disk is highlighted at first";
  EXPECT_EQ(platform::pc().screen.cells, before);
  EXPECT_EQ(Current(), "C:\\SUB");
  EXPECT_EQ(run.FormatCommand, "Z:\\FORMAT.COM") << "located at every pass, off drive A:";
}

TEST_F(DiskSpaceTest, EscIsChangeDiskAndANewDiskGoesOn) {
  Write("c/A.DWG", std::string(5000, 'a'));
  Write("a/SUB/FULL.DWG", std::string(20000, 'f'));
  ASSERT_EQ(platform::pc().dos.changeDirectory("A:\\SUB"), platform::doserr::Ok);
  // Changing directory also changes the drive. A: is left in SUB first, and C: is made current
  // again last.
  ASSERT_EQ(platform::pc().dos.changeDirectory("C:\\"), platform::doserr::Ok);
  // The first change finds the same disk; at the second the user puts in an empty one.
  backend->onWait = [&](std::size_t n) {
    // The fourth wait is the second "Insert New Disk" message, so the files vanish before its key
    // is answered. The check that follows finds 30720 bytes free and needs 25000.
    if (n == 4) fs::remove_all(root / "a/SUB");
  };
  Keys({"Esc", "Enter", "Esc", "Enter"});
  EXPECT_EQ(Check("C:\\A.DWG", "A:\\A.DWG"), DiskSpace::RoomOnAnotherDisk);
  EXPECT_FALSE(menus.DoneFlag);
  ASSERT_EQ(backend->waits.size(), 4u);
  EXPECT_EQ(RowOf(backend->waits[1], 12).substr(0, Centred("Insert New Disk:").size()),
            Centred("Insert New Disk:"));
  EXPECT_EQ(RowOf(backend->waits[1], 14).substr(0, Centred("press any key when ready").size()),
            Centred("press any key when ready"));
  EXPECT_EQ(AttrAt(backend->waits[1], 40, 12), kYellow);
  EXPECT_EQ(At(3, 25, 10, 12), "Disk Full:  ") << "the same full disk: the dialog again";
  EXPECT_EQ(Current(), "C:\\");
  std::string onA;
  platform::pc().dos.currentDirectory('A', onA);
  EXPECT_EQ(onA, "A:\\") << "a kept directory that is gone gives way to the root";
}

TEST_F(DiskSpaceTest, FormatDiskOfAHardDiskStopsTheOperation) {
  // D: is given a floppy's capacity only so that it can be full; Format Disk still refuses it.
  Map('D', 30 * 1024);
  Write("d/FULL.DWG", std::string(30 * 1024, 'f'));
  Write("c/A.DWG", "a");
  Keys({"Down", "Enter", "Enter"});
  EXPECT_EQ(Check("C:\\A.DWG", "D:\\A.DWG"), DiskSpace::Stopped);
  EXPECT_TRUE(menus.DoneFlag);
  ASSERT_EQ(backend->waits.size(), 3u);  // Down and Enter in the dialog, then the message
  const auto& screen = backend->waits[2];
  EXPECT_EQ(RowOf(screen, 12).substr(0, Centred("Cannot format drive D:").size()),
            Centred("Cannot format drive D:"));
  EXPECT_EQ(AttrAt(screen, 40, 12), 0x0F);
  const std::string abort = "procedure will abort... press any key to continue";
  EXPECT_EQ(RowOf(screen, 14).substr(0, Centred(abort).size()), Centred(abort));
  EXPECT_EQ(AttrAt(screen, 40, 14), kYellow);
}

TEST_F(DiskSpaceTest, FormatDiskWithoutAFormatterOrWithoutDriveC) {
  Write("a/FULL.DWG", std::string(20000, 'f'));
  Write("a/FORMAT.COM", "not this one");
  Write("c/A.DWG", "a");
  ASSERT_EQ(platform::pc().dos.changeDirectory("A:\\"), platform::doserr::Ok);
  Environment({"PATH=A:\\"});
  // The locator is initialised again after the environment has changed, so that it works from the
  // new PATH.
  InitLocatorUnit(locator);

  // Z: has no FORMAT.COM and A:'s own is never taken.
  Keys({"Down", "Enter", "Enter", "End", "Enter"});
  EXPECT_EQ(Check("C:\\A.DWG", "A:\\A.DWG"), DiskSpace::Stopped);
  ASSERT_EQ(backend->waits.size(), 5u);
  const auto& notFound = backend->waits[2];
  EXPECT_EQ(RowOf(notFound, 10).substr(0, Centred("FORMAT.COM not found").size()),
            Centred("FORMAT.COM not found"));
  EXPECT_EQ(RowOf(notFound, 14).substr(0, Centred("Press any key.").size()),
            Centred("Press any key."));
  EXPECT_EQ(AttrAt(notFound, 40, 10), kYellow);
  EXPECT_EQ(At(4, 25, 10, 12), "Disk Full:  ") << "then the check runs again";
  EXPECT_EQ(Read("a/FULL.DWG").size(), 20000u);

  // A formatter that leaves a mark: it runs with C: there for the memory image; without C:
  // the service answers 249, nothing runs, and the dialog comes back.
  Write("z/FORMAT.COM", "#!/bin/sh\ntouch \"$0.ran\"\n");
  fs::permissions(root / "z/FORMAT.COM", fs::perms::owner_all);
  for (bool withC : {true, false}) {
    SCOPED_TRACE(withC ? "with C:" : "without C:");
    auto& dos = platform::pc().dos;
    dos.clearDrives();
    Map('A', 30 * 1024);
    // The source moves to Q:, as C: is missing in the second pass.
    Map('Q');
    Map('Z', std::nullopt, true);
    if (withC) Map('C');
    Write("q/A.DWG", "a");
    ASSERT_EQ(dos.changeDirectory("Q:\\"), platform::doserr::Ok);
    InitLocatorUnit(locator);
    // Removes the mark of the pass before, which would otherwise count as a run without C:.
    fs::remove(root / "z/FORMAT.COM.ran");
    backend->waits.clear();
    menus.DoneFlag = false;
    Keys({"Down", "Enter", "End", "Enter"});
    EXPECT_EQ(Check("Q:\\A.DWG", "A:\\A.DWG"), DiskSpace::Stopped);
    EXPECT_EQ(run.FormatCommand, "Z:\\FORMAT.COM");
    // Four keys and four waits: no message comes between, whether the formatter ran or not. It
    // frees nothing on A:, so the dialog returns in both passes.
    ASSERT_EQ(backend->waits.size(), 4u);
    EXPECT_EQ(At(3, 25, 10, 12), "Disk Full:  ");
    EXPECT_EQ(fs::exists(root / "z/FORMAT.COM.ran"), withC);
    EXPECT_EQ(Read("a/FULL.DWG").size(), 20000u);
    EXPECT_EQ(Current(), "Q:\\");
  }
}

// With this profile the caller's screen is not put back: its line is gone and the dialog still
// stands after Quit.
TEST_F(DiskSpaceTest, TheFileSelectorsCheckKeepsNoScreenOfItsOwn) {
  ops.Profile = FileSelectorProfile("LSP");
  Write("c/A.LSP", std::string(20000, 'a'));
  kit::WriteCentred(3, {Colour::White, Colour::Blue}, "the caller's screen");
  Keys({"End", "Enter"});
  EXPECT_EQ(Check("C:\\A.LSP", "A:\\A.LSP"), DiskSpace::Stopped);
  EXPECT_EQ(RowOf(platform::pc().screen.cells, 3).find("caller"), std::string::npos);
  EXPECT_EQ(RowOf(platform::pc().screen.cells, 10).substr(24, 12), "Disk Full:  ");
}

TEST_F(DiskSpaceTest, SizesAndFreeSpaceBeyondTwoGigabytes) {
  struct statvfs vfs {};
  ASSERT_EQ(statvfs(root.c_str(), &vfs), 0);
  constexpr std::int64_t kSize = 2'500'000'000;
  if (static_cast<std::int64_t>(vfs.f_bavail) * static_cast<std::int64_t>(vfs.f_frsize) <
      2 * kSize) {
    GTEST_SKIP() << "the scratch disk has not 5 GB free";
  }
  // A sparse 2.5 GB source onto a 3 GB "floppy": room, though DOS reports less than 2 GB.
  Write("c/BIG.DWG", "");
  fs::resize_file(root / "c/BIG.DWG", kSize);
  Map('B', 3'000'000'000);
  // DOS reports at most 2147483647 free bytes, less than the file's size, so the check cannot rest
  // on that figure.
  EXPECT_EQ(platform::pc().dos.freeSpace('B'), 2147483647);
  EXPECT_EQ(Check("C:\\BIG.DWG", "B:\\BIG.DWG"), DiskSpace::Room);
  // Onto 2.5 GB it does not fit, though the size DOS reports would.
  Map('B', kSize + 19999);
  Keys({"End", "Enter"});
  EXPECT_EQ(Check("C:\\BIG.DWG", "B:\\BIG.DWG"), DiskSpace::Stopped);
}

}  // namespace
}  // namespace brixel::fileops
