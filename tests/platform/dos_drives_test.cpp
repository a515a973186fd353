// Drives: the map from BRIXEL_DRIVES or the start folder, Z: for the programs, current
// directories per drive, and the state a child program takes over.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/dos.h"
#include "platform/dos_test_folder.h"

namespace brixel::platform {
namespace {

// Clears both settings around each test. Environment variables belong to the whole process, so a
// map left behind by one test would otherwise decide the drives of the next.
class DosDrives : public testing::DosFolderTest {
 protected:
  void SetUp() override {
    DosFolderTest::SetUp();
    unsetenv("BRIXEL_DRIVES");
    unsetenv("BRIXEL_DOS_STATE");
  }
  void TearDown() override {
    unsetenv("BRIXEL_DRIVES");
    unsetenv("BRIXEL_DOS_STATE");
    DosFolderTest::TearDown();
  }
  // Letter 0 asks for the current drive. An error is recorded as a failure, and the text is
  // returned all the same.
  std::string cwd(char letter = 0) const {
    std::string out;
    EXPECT_EQ(dos.currentDirectory(letter, out), doserr::Ok);
    return out;
  }
};

TEST_F(DosDrives, StartFolderIsDriveCAndProgramsAreZ) {
  hostDir("start");
  hostFile("bin/KORVEN.EXE");
  dos.configure(host("start"), host("bin"));
  ASSERT_EQ(dos.drives().size(), 2u);
  EXPECT_EQ(dos.drives()[0].letter, 'C');
  EXPECT_EQ(dos.drives()[0].hostRoot, host("start"));
  EXPECT_FALSE(dos.drives()[0].readOnly);
  EXPECT_EQ(dos.drives()[1].letter, 'Z');
  EXPECT_TRUE(dos.drives()[1].readOnly);
  EXPECT_EQ(dos.currentDrive(), 'C');
  EXPECT_EQ(cwd(), "C:\\");
  EXPECT_EQ(dos.configureError(), "");
  DosFile f;
  // Read-only refers to writing: programs on Z: can still be opened for reading.
  EXPECT_EQ(dos.open("Z:\\KORVEN.EXE", OpenMode::Read, f), doserr::Ok);
}

TEST_F(DosDrives, MapFromTheSetting) {
  hostDir("cad/proj/sub");
  hostDir("dwg");
  hostDir("fd");
  hostDir("big");
  // Covers the forms an entry can take: a lower-case letter, no capacity, and a capacity in K, M
  // or plain bytes. 1440K is 1440 * 1024 = 1474560 and 20M is 20 * 1048576 = 20971520. A: and F:
  // share one host folder, which is allowed. The tail holds entries that must not become drives.
  std::string spec = "C=" + host("cad") + ";d=" + host("dwg") + ";A=" + host("fd") +
                     ",1440K;E=" + host("big") + ",20M;F=" + host("fd") + ",123456" +
                     ";junk;9=/x;Z=/elsewhere;;";
  setenv("BRIXEL_DRIVES", spec.c_str(), 1);
  dos.configure(host("cad/proj/sub"), host("bin"));
  struct Case {
    char letter;
    std::string root;
    std::optional<std::int64_t> capacity;
    bool readOnly;
  };
  // The rows are in letter order although the setting begins with C, d and A. Z: keeps the
  // programs folder, whatever the setting says about it.
  const Case cases[] = {
      {'A', host("fd"), 1474560, false},       {'C', host("cad"), std::nullopt, false},
      {'D', host("dwg"), std::nullopt, false}, {'E', host("big"), 20971520, false},
      {'F', host("fd"), 123456, false},        {'Z', host("bin"), std::nullopt, true},
  };
  ASSERT_EQ(dos.drives().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const DriveMapping& m = dos.drives()[i];
    EXPECT_EQ(m.letter, cases[i].letter);
    EXPECT_EQ(m.hostRoot, cases[i].root) << m.letter;
    EXPECT_EQ(m.capacity, cases[i].capacity) << m.letter;
    EXPECT_EQ(m.readOnly, cases[i].readOnly) << m.letter;
  }
  // The start folder lies on C:, so that is where the program starts.
  EXPECT_EQ(cwd(), "C:\\PROJ\\SUB");
  // Entries that name no drive are reported, not guessed at.
  EXPECT_NE(dos.configureError().find("junk"), std::string::npos);
  EXPECT_NE(dos.configureError().find("9=/x"), std::string::npos);
  // Z: is reserved, so even a well-formed entry for it is reported.
  EXPECT_NE(dos.configureError().find("Z=/elsewhere"), std::string::npos);
}

TEST_F(DosDrives, CurrentDirectoryPerDrive) {
  dos.mapDrive(DriveMapping{'D', host("d"), std::nullopt, false});
  // This host folder is never made: the drive is mapped, yet it answers NotReady, unlike Q:, which
  // has no mapping and gives InvalidDrive.
  dos.mapDrive(DriveMapping{'A', host("nofloppy"), 1474560, false});
  hostDir("c/acad/work");
  hostDir("d/dwg");
  hostFile("c/file.txt");
  // The rows form one sequence: each starts from the directories the row before it left, so they
  // cannot be reordered or removed singly.
  struct Step {
    const char* path;
    int err;
    char drive;     // current drive afterwards
    const char* c;  // current directory of C: afterwards
    const char* d;  // and of D:
  };
  const Step steps[] = {
      {"\\ACAD\\WORK", doserr::Ok, 'C', "C:\\ACAD\\WORK", "D:\\"},
      {"D:\\DWG", doserr::Ok, 'D', "C:\\ACAD\\WORK", "D:\\DWG"},  // a drive changes the drive
      {"C:", doserr::Ok, 'C', "C:\\ACAD\\WORK", "D:\\DWG"},       // and keeps its directory
      {"..", doserr::Ok, 'C', "C:\\ACAD", "D:\\DWG"},
      {"..\\..\\..", doserr::Ok, 'C', "C:\\", "D:\\DWG"},  // ".." at a root stays there
      {"d:..", doserr::Ok, 'D', "C:\\", "D:\\"},
      {"C:\\NONE", doserr::PathNotFound, 'D', "C:\\", "D:\\"},
      {"C:\\FILE.TXT", doserr::PathNotFound, 'D', "C:\\", "D:\\"},
      {"Q:\\", doserr::InvalidDrive, 'D', "C:\\", "D:\\"},
      {"Q:", doserr::InvalidDrive, 'D', "C:\\", "D:\\"},
      {"A:", doserr::NotReady, 'D', "C:\\", "D:\\"},  // a floppy drive without its folder
      {"", doserr::PathNotFound, 'D', "C:\\", "D:\\"},
      {"c:acad", doserr::Ok, 'C', "C:\\ACAD", "D:\\"},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(dos.changeDirectory(s.path), s.err) << s.path;
    EXPECT_EQ(dos.currentDrive(), s.drive) << s.path;
    // Both drives are checked after every step, which also proves that a failed change moves
    // neither the current drive nor a directory. The last row, "c:acad", is relative to C:'s own
    // directory although D: is current.
    EXPECT_EQ(cwd('C'), s.c) << s.path;
    EXPECT_EQ(cwd('d'), s.d) << s.path;
  }
  std::string out;
  EXPECT_EQ(dos.currentDirectory('Q', out), doserr::InvalidDrive);
  EXPECT_EQ(dos.setCurrentDrive('Q'), doserr::InvalidDrive);
  EXPECT_EQ(dos.setCurrentDrive('d'), doserr::Ok);
  EXPECT_EQ(cwd(), "D:\\");
}

TEST_F(DosDrives, ChildTakesOverMappingAndDirectories) {
  hostDir("c/acad/work");
  // Host folders with characters the state's own format uses.
  std::string odd = host("odd 50%\nname");
  // The space, percent sign and newline in this name would split or corrupt a line of the exported
  // state if they were written as they are.
  std::filesystem::create_directories(odd + "/dwg");
  dos.mapDrive(DriveMapping{'D', odd, 1474560, false});
  dos.mapDrive(DriveMapping{'Z', host("bin"), std::nullopt, true});
  ASSERT_EQ(dos.changeDirectory("D:\\DWG"), doserr::Ok);
  // The order matters: visiting D: first and C: last leaves C: current while D: still remembers
  // \DWG, so the child has to take over both directories and the current drive.
  ASSERT_EQ(dos.changeDirectory("C:\\ACAD\\WORK"), doserr::Ok);
  std::string state = dos.exportState();
  setenv("BRIXEL_DOS_STATE", state.c_str(), 1);
  hostDir("elsewhere");
  setenv("BRIXEL_DRIVES", ("C=" + host("elsewhere")).c_str(), 1);  // the parent's map wins

  Dos child;
  // Neither the start folder nor the programs folder given here may replace what the parent handed
  // down; Z: must still point to the parent's.
  child.configure("/", host("otherbin"));
  // C:, D: and Z:. The loop below indexes both lists, so a wrong count has to stop the test.
  ASSERT_EQ(child.drives().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(child.drives()[i].letter, dos.drives()[i].letter);
    EXPECT_EQ(child.drives()[i].hostRoot, dos.drives()[i].hostRoot);
    EXPECT_EQ(child.drives()[i].capacity, dos.drives()[i].capacity);
    EXPECT_EQ(child.drives()[i].readOnly, dos.drives()[i].readOnly);
  }
  EXPECT_EQ(child.currentDrive(), 'C');
  std::string out;
  ASSERT_EQ(child.currentDirectory('C', out), doserr::Ok);
  EXPECT_EQ(out, "C:\\ACAD\\WORK");
  ASSERT_EQ(child.currentDirectory('D', out), doserr::Ok);
  EXPECT_EQ(out, "D:\\DWG");

  // Anything else in the variable is refused and leaves the drives alone.
  for (const char* bad : {"", "garbage", "BRIXEL-DOS-STATE 1\ncurrent C",
                          "BRIXEL-DOS-STATE 1\ndrive C - - /x\ncurrent D",
                          "BRIXEL-DOS-STATE 1\ndrive C ? - /x\ncurrent C"}) {
    // Some of these are nearly right: one makes a drive current that it never lists, another has
    // "?" in a field of its drive line. Each must be refused as a whole, with the child's three
    // drives still in place.
    EXPECT_FALSE(child.importState(bad)) << bad;
    EXPECT_EQ(child.drives().size(), 3u) << bad;
  }
  // BRIXEL_DRIVES is still set from above. A broken state is reported and the map from that
  // setting is used instead, which is why C: ends up at the "elsewhere" folder and not at the
  // start folder passed in.
  setenv("BRIXEL_DOS_STATE", "garbage", 1);
  Dos fallback;
  fallback.configure(host("c"), "");
  EXPECT_NE(fallback.configureError(), "");
  ASSERT_EQ(fallback.drives().size(), 1u);
  EXPECT_EQ(fallback.drives()[0].hostRoot, host("elsewhere"));
}

}  // namespace
}  // namespace brixel::platform
