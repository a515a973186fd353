/*
 * Builds small directory trees on a scratch drive C: and checks the order, the omissions and the
 * limit of the tree scan, then the drive probe. Scan runs the scan from the root and flattens its
 * list to plain strings, so that a test compares whole paths in order.
 */
#include "browser/directory_tree.h"

#include <string>
#include <vector>

#include "commands_test_fixture.h"

namespace brixel::browser {
namespace {

using DirectoryTreeTest = cmdtest::CommandTest;
namespace fs = std::filesystem;

std::vector<std::string> Scan() {
  DirectoryList list;
  ScanDirectoryTree(list, "C:", "\\");
  std::vector<std::string> v;
  for (const auto& p : list) v.push_back(p.str());
  return v;
}

TEST_F(DirectoryTreeTest, DepthFirstInCreationOrder) {
  Dir("Z");
  Dir("A");
  File("A\\F.DWG");
  Dir("A\\B");
  Dir("C");
  Dir("A\\B\\D");
  EXPECT_EQ(Scan(),
            (std::vector<std::string>{"C:\\Z", "C:\\A", "C:\\A\\B", "C:\\A\\B\\D", "C:\\C"}));
}

TEST_F(DirectoryTreeTest, HiddenAndReadOnlyDirectoriesAreLeftOutWithTheirSubtrees) {
  Dir("H\\UNDER");
  Dir("R\\UNDER");
  Dir("S");
  Dir("OK\\H2");
  auto& dos = platform::pc().dos;
  // 0x10 is the DOS directory bit; with it go 0x02 hidden, 0x01 read-only and 0x04 system. S, the
  // system one, is left out as well, so OK alone remains.
  ASSERT_EQ(dos.setAttributes("C:\\H", 0x12), 0);
  ASSERT_EQ(dos.setAttributes("C:\\R", 0x11), 0);
  ASSERT_EQ(dos.setAttributes("C:\\S", 0x14), 0);
  ASSERT_EQ(dos.setAttributes("C:\\OK\\H2", 0x12), 0);
  EXPECT_EQ(Scan(), std::vector<std::string>{"C:\\OK"});
  dos.setAttributes("C:\\R", 0x10);  // writable again, for the clean-up
}

TEST_F(DirectoryTreeTest, StopsAtTwoHundred) {
  Dir("FIRST\\SUB");
  // Made without the wait in Dir, as their order is not checked. With FIRST and SUB there are 207
  // directories, 7 over the limit.
  for (int i = 0; i < 205; ++i) fs::create_directories(Host("D" + std::to_string(i)));
  const auto paths = Scan();
  ASSERT_EQ(paths.size(), 200u);
  EXPECT_EQ(paths[0], "C:\\FIRST");
  EXPECT_EQ(paths[1], "C:\\FIRST\\SUB");
}

TEST_F(DirectoryTreeTest, DriveProbeStopsAtTheFirstMissingLetterAndComesBack) {
  auto& dos = platform::pc().dos;
  Dir("SUB");
  // E is left unmapped, so the probe ends after D and does not report F and G.
  for (char d : {'D', 'F', 'G'}) drive->map(d);
  ASSERT_EQ(dos.changeDirectory("C:\\SUB"), 0);
  EXPECT_EQ(ProbeDriveLetters(), (std::vector<char>{'C', 'D'}));
  std::string cwd;
  dos.currentDirectory(0, cwd);
  EXPECT_EQ(cwd, "C:\\SUB");

  // A drive whose folder is gone is a drive without a disk: the probe stops there.
  drive->map('E');
  fs::remove_all(root / "d");
  EXPECT_EQ(ProbeDriveLetters(), std::vector<char>{'C'});
}

}  // namespace
}  // namespace brixel::browser
