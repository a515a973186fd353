// FileExists, CopyFile and GetFileSize over the emulated DOS.
#include "fileops/file_routines.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "fileops/drives_fixture.h"

namespace brixel::fileops {
namespace {

using testing::DrivesTest;
namespace fs = std::filesystem;
using FileRoutines = DrivesTest;

// Checks copying, existence and size of files by DOS name, with the results read back from the
// host folders. Bytes makes the contents: the letters repeat every 26 bytes, and i / 2048 shifts
// them by one more in each block, so a block lost, doubled or swapped changes the text. Byte 0 is
// 'a' and byte 2048 is 'l', where it would be 'k' without the shift. The case tables run in order
// on one set of files.
std::string Bytes(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 2048) % 26);
  return s;
}

TEST_F(FileRoutines, CopyFileResults) {
  // Another drive over C:'s folder, and a link on C: to A.DWG.
  drive->map('D', std::nullopt, false, "c");
  Write("c/A.DWG", "drawing");
  Write("c/SUB/X.DWG", "x");
  Write("c/RO.DWG", "old");
  chmod((root / "c/RO.DWG").c_str(), 0444);
  fs::create_symlink(root / "c/A.DWG", root / "c/LINK.DWG");
  fs::create_directories(root / "c/DIR.DWG");

  struct Case {
    const char* source;
    const char* target;
    int result;
  };
  // Sameness is judged by the file reached, not by the spelling: "..", lower case, a second drive
  // and a link all lead back to A.DWG. Opening such a target for writing would empty the source.
  const Case cases[] = {
      {"C:\\A.DWG", "C:\\A.DWG", copyres::SameFile},
      {"C:\\NONE.DWG", "C:\\NONE.DWG", copyres::SameFile},  // the same text: nothing opened
      {"C:\\A.DWG", "c:\\sub\\..\\a.dwg", copyres::SameFile},
      {"C:\\A.DWG", "D:\\A.DWG", copyres::SameFile},
      {"C:\\LINK.DWG", "C:\\A.DWG", copyres::SameFile},
      {"C:\\NONE.DWG", "C:\\SUB\\NONE.DWG", copyres::SourceNotOpened},
      {"C:\\SUB", "C:\\SUB.DWG", copyres::SourceNotOpened},
      {"C:\\A.DWG", "C:\\RO.DWG", copyres::TargetNotCreated},
      {"C:\\A.DWG", "C:\\DIR.DWG", copyres::TargetNotCreated},
      {"C:\\A.DWG", "C:\\NODIR\\A.DWG", copyres::TargetNotCreated},
      {"C:\\A.DWG", "Z:\\A.DWG", copyres::TargetNotCreated},  // a read-only drive
      {"C:\\A.DWG", "C:\\SUB\\X.DWG", copyres::Done},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CopyFile(c.source, c.target), c.result) << c.source << " -> " << c.target;
  }
  EXPECT_EQ(Read("c/A.DWG"), "drawing") << "no same-file copy truncated it";
  EXPECT_EQ(Read("c/RO.DWG"), "old");
  EXPECT_EQ(Read("c/SUB/X.DWG"), "drawing") << "a longer target is replaced whole";
}

TEST_F(FileRoutines, CopyFileCarriesEveryByteAcrossBlocksAndPieces) {
  // An empty file, one exact block, one byte more, then sizes just past and exactly on multiples
  // of 128 blocks, where a loop over pieces could drop or repeat its last part.
  for (std::size_t size : {std::size_t{0}, std::size_t{2048}, std::size_t{2049},
                           std::size_t{128 * 2048 + 5}, std::size_t{3 * 128 * 2048}}) {
    Write("c/S.DWG", Bytes(size));
    ASSERT_EQ(CopyFile("C:\\S.DWG", "C:\\T.DWG"), copyres::Done) << size;
    // Compared inside EXPECT_TRUE, so that a failure does not print up to 786432 bytes twice.
    EXPECT_TRUE(Read("c/T.DWG") == Bytes(size)) << size;
    std::uint8_t attr = 0;
    ASSERT_EQ(platform::pc().dos.getAttributes("C:\\T.DWG", attr), platform::doserr::Ok);
    EXPECT_EQ(attr, platform::dosattr::Archive);
  }
}

TEST_F(FileRoutines, AShortWriteEndsTheCopyWhereTheFloppyFilledUp) {
  // 30000 bytes of room after the 10000 already there; the part copied goes.
  Map('A', 40000);
  Write("a/OLD.DWG", Bytes(4000));
  Write("a/SUB/DEEP.DWG", Bytes(3000));
  Write("a/lower-case name", Bytes(3000));
  Write("c/BIG.DWG", Bytes(50000));
  EXPECT_EQ(CopyFile("C:\\BIG.DWG", "A:\\BIG.DWG"), copyres::ShortWrite);
  EXPECT_FALSE(Exists("a/BIG.DWG"));
  // The 30000 bytes are free again, so the part copied takes up no room.
  EXPECT_EQ(platform::pc().dos.freeSpace('A'), 30000);

  // A failing host write and a failing close are told apart from a full disk.
  platform::pc().dos.faults.reset(platform::HostCall::Close, 1);
  Write("c/SMALL.DWG", "abc");
  EXPECT_EQ(CopyFile("C:\\SMALL.DWG", "C:\\COPY.DWG"), copyres::CloseFailed);
}

TEST_F(FileRoutines, FileExistsAndGetFileSize) {
  Write("c/A.DWG", Bytes(12345));
  Write("c/SUB/X.DWG");
  Write("c/EMPTY.DWG", "");
  platform::pc().dos.setAttributes("C:\\SUB\\X.DWG", platform::dosattr::Hidden);
  struct Case {
    const char* name;
    bool exists;
    std::int64_t size;
  };
  // The two functions part ways on directories and wildcards: both count as existing, yet have no
  // size and give -1. A hidden file is found and measured like any other.
  const Case cases[] = {
      {"C:\\A.DWG", true, 12345},  {"c:\\a.dwg", true, 12345},      {"C:\\EMPTY.DWG", true, 0},
      {"C:\\SUB", true, -1},  // a directory counts
      {"C:\\SUB\\X.DWG", true, 1}, {"C:\\*.DWG", true, -1},         {"C:\\NONE.DWG", false, -1},
      {"Q:\\A.DWG", false, -1},    {"C:\\NODIR\\A.DWG", false, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileExists(c.name), c.exists) << c.name;
    EXPECT_EQ(GetFileSize(c.name), c.size) << c.name;
  }
}

}  // namespace
}  // namespace brixel::fileops
