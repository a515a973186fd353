// Saves that cannot keep everything or cannot be written at all, run headless: KORVEN asks
// before it drops stored records and shows a failed database save, FENNQUIL keeps the file
// and its backup on a full disk, and a file-size limit is met like a full disk by both.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace brixel::e2e {
namespace {

std::string Numbered(const char* prefix, int i, const char* ext) {
  return prefix + std::to_string(1000 + i).substr(1) + ext;
}

// Descriptions in a database file's bytes, by name.
std::map<std::string, std::string> Described(const std::string& bytes) {
  std::map<std::string, std::string> out;
  auto text = [&](std::size_t at) {
    return bytes.substr(at + 1, static_cast<unsigned char>(bytes[at]));
  };
  const std::size_t count = static_cast<unsigned char>(bytes.at(1));
  EXPECT_EQ(bytes.size(), 213 * (count + 1));
  for (std::size_t i = 1; i <= count && 213 * (i + 1) <= bytes.size(); ++i) {
    out[text(213 * i + datfield::FileName)] = text(213 * i + datfield::Description);
  }
  return out;
}

// C: holds D000..D0nn.DWG with a description each and X000..X059.DXF.
std::string DescribedDrawings(const Scratch& s, int described) {
  std::vector<DatSlot> slots{DatHeader(static_cast<unsigned>(described))};
  for (int i = 0; i < described; ++i) {
    const std::string name = Numbered("D", i, ".DWG");
    s.write(name, "x");
    slots.push_back(DatSlot{}
                        .text(datfield::FileName, name)
                        .text(datfield::Description, "drawing " + std::to_string(i)));
  }
  for (int i = 0; i < 60; ++i) s.write(Numbered("X", i, ".DXF"), "x");
  s.write("DRAWINGS.DAT", DatBytes(slots));
  return s.read("DRAWINGS.DAT");
}

// The DXF list, a description for the first DXF, F10; then what answers follow.
const std::string kDescribeOneDxf = "Enter Alt-F2 \"*.DXF\" Enter F2 \"the new one\" F10 ";

TEST(SaveCap, MastilAsksTheSameQuestion) {
  Scratch s("cap-mastil");
  const std::string before = DescribedDrawings(s, 60);
  auto r = RunBrixel(s, "mastil", kDescribeOneDxf.substr(6) + "snap \"N\" Space Esc");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ASSERT_GE(r.screens.size(), 1u);
  EXPECT_TRUE(r.screens[0].contains("30 descriptions of files not listed would be lost."));
  EXPECT_EQ(s.read("DRAWINGS.DAT"), before);
}

TEST(SaveCap, NoKeepsTheFileByteForByteAndYesKeepsNinetyRecords) {
  {
    Scratch s("cap-no");
    const std::string before = DescribedDrawings(s, 60);
    auto r = RunBrixel(s, "korven", kDescribeOneDxf + "snap \"N\" snap Space Esc");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_GE(r.screens.size(), 2u);
    EXPECT_TRUE(r.screens[0].contains("30 descriptions of files not listed would be lost."));
    EXPECT_TRUE(r.screens[0].contains("Save anyway? N"));
    EXPECT_TRUE(r.screens[1].contains("The changes were not saved:"));
    EXPECT_EQ(s.read("DRAWINGS.DAT"), before);
    EXPECT_FALSE(s.exists("DRAWINGS.$$$"));
  }
  {
    Scratch s("cap-yes");
    DescribedDrawings(s, 60);
    auto r = RunBrixel(s, "korven", kDescribeOneDxf + "\"Y\" Esc");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const auto described = Described(s.read("DRAWINGS.DAT"));
    EXPECT_EQ(described.size(), 90u);
    EXPECT_EQ(described.at("X000.DXF"), "the new one");
    EXPECT_EQ(described.at("D029.DWG"), "drawing 29");
  }
  {
    Scratch s("cap-fits");
    DescribedDrawings(s, 20);
    auto r = RunBrixel(s, "korven", kDescribeOneDxf + "Esc");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const auto described = Described(s.read("DRAWINGS.DAT"));
    EXPECT_EQ(described.size(), 80u);
    for (int i = 0; i < 20; ++i) {
      EXPECT_EQ(described.at(Numbered("D", i, ".DWG")), "drawing " + std::to_string(i));
    }
  }
}

// The failure screen of a database save, on the first screen of r from index at.
void ExpectDatabaseFailureScreen(const RunResult& r, std::size_t at) {
  ASSERT_GT(r.screens.size(), at);
  EXPECT_EQ(r.screens[at].lines[9].find("The data base could not be written:"), 22u);
  EXPECT_NE(r.screens[at].lines[11].find("C:\\DRAWINGS.DAT"), std::string::npos);
  EXPECT_NE(r.screens[at].lines[13].find("Press any key."), std::string::npos);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("Runtime error"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("Runtime error"), std::string::npos) << r.out;
}

// What the drive holds but the script of the run's end.
std::vector<std::string> NamesBesidesTheScript(const Scratch& s) {
  auto names = s.names();
  std::erase(names, "MASTIL.SCR");
  return names;
}

TEST(DatabaseSaveFailure, ADirectoryOfTheDatabasesNameGivesTheMessageAndThePickerAsItWas) {
  Scratch s("db-fail-dir");
  s.write("A.DWG", "x");
  fs::create_directories(s.path("DRAWINGS.DAT"));
  s.write("DRAWINGS.DAT/KEEP", "the user's");
  const auto before = s.names();
  // The edit stays for the run: Space redraws the list, reading the file again, and the
  // description is still there.
  auto r = RunBrixel(s, "korven", "Enter snap F2 \"lost\" F10 snap Space snap Space snap Esc");
  ExpectDatabaseFailureScreen(r, 1);
  ASSERT_GE(r.screens.size(), 4u);
  EXPECT_EQ(r.screens[2].lines, r.screens[0].lines);
  EXPECT_TRUE(r.screens[3].contains("lost"));
  EXPECT_EQ(NamesBesidesTheScript(s), before) << "no DRAWINGS.$$$ or anything else left";
  EXPECT_EQ(s.read("DRAWINGS.DAT/KEEP"), "the user's");
}

TEST(DatabaseSaveFailure, AFileSizeLimitBelowTheFileIsADiskFullMessage) {
  Scratch s("db-fail-limit");
  std::vector<DatSlot> slots{DatHeader(89)};
  for (int i = 0; i < 89; ++i) {
    const std::string name = Numbered("D", i, ".DWG");
    s.write(name, "x");
    slots.push_back(DatSlot{}.text(datfield::FileName, name).text(datfield::Description, "kept"));
  }
  s.write("DRAWINGS.DAT", DatBytes(slots));  // 19,170 bytes
  const std::string dat = s.read("DRAWINGS.DAT");
  const auto before = s.names();
  RunOptions o;
  o.attrs = false;  // the screen dump must stay under the limit too
  o.fileSizeLimit = 16384;
  auto r = RunBrixel(s, "korven", "Enter F2 \"lost\" F10 snap Space Esc", o);
  ExpectDatabaseFailureScreen(r, 0);
  EXPECT_EQ(s.read("DRAWINGS.DAT"), dat) << "nothing cut";
  EXPECT_EQ(NamesBesidesTheScript(s), before) << "no DRAWINGS.$$$ left";
}

// Lines of text, about size bytes.
std::string Lines(std::size_t size) {
  std::string text;
  for (int i = 0; text.size() < size; ++i) text += "(setq line" + std::to_string(i) + " 1)\r\n";
  return text;
}

// A small file system mounted over the scratch drive while it lives, when this process may
// mount one (as root); mounted() says whether it did.
class SmallDisk {
 public:
  SmallDisk(const Scratch& s, const char* size) : where_(s.drive()) {
    const std::string options = std::string("size=") + size;
    mounted_ = geteuid() == 0 && mount("tmpfs", where_.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) umount2(where_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }
  // Writes FILL until the disk is full.
  void fill() const {
    const int fd = ::open((where_ / "FILL").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string chunk(512, 'f');
    while (::write(fd, chunk.data(), chunk.size()) > 0) {
    }
    ::close(fd);
  }

 private:
  fs::path where_;
  bool mounted_ = false;
};

TEST(EditorSaveFailure, TwoSavesOnAFullDiskKeepFileAndBackupAndTheNextGoodSaveBacksUpTheOriginal) {
  Scratch s("fq-full");
  SmallDisk disk(s, "64k");
  const std::string original = Lines(6000);
  s.write("A.LSP", original);
  s.write("A.BAK", "older");
  RunOptions full;
  full.args = {"A.LSP"};
  full.attrs = false;
  if (disk.mounted()) {
    disk.fill();
  } else {
    full.fileSizeLimit = 4096;  // no mount here: a write that cannot grow the file is the same
  }
  auto r = RunBrixel(s, "fennquil", "\"x\" F2 snap Space F2 snap Space Esc \"y\"", full);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ASSERT_GE(r.screens.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(r.screens[i].lines[0].substr(0, 38), "Error writing to A.LSP. Press any key.");
  }
  EXPECT_EQ(s.read("A.LSP"), original);
  EXPECT_EQ(s.read("A.BAK"), "older");
  auto names = s.names();
  std::erase(names, "FILL");
  EXPECT_EQ(names, (std::vector<std::string>{"A.BAK", "A.LSP"}));

  // Space freed: the save goes through and the backup is the original.
  fs::remove(s.path("FILL"));
  RunOptions room;
  room.args = {"A.LSP"};
  r = RunBrixel(s, "fennquil", "\"z\" F2 Esc", room);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(s.read("A.BAK"), original);
  EXPECT_EQ(s.read("A.LSP"), "z" + original + "\x1A");
  EXPECT_EQ(s.names(), (std::vector<std::string>{"A.BAK", "A.LSP"}));
}

TEST(EditorSaveFailure, AFileSizeLimitBelowTheFileIsADiskFullMessageAndTheEditGoesOn) {
  Scratch s("fq-limit");
  const std::string original = Lines(30000);
  s.write("A.LSP", original);
  RunOptions o;
  o.args = {"A.LSP"};
  o.attrs = false;
  o.fileSizeLimit = 16384;
  auto r = RunBrixel(s, "fennquil", "\"x\" F2 snap Space \"y\" snap Esc \"y\"", o);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ASSERT_GE(r.screens.size(), 2u);
  EXPECT_EQ(r.screens[0].lines[0].substr(0, 38), "Error writing to A.LSP. Press any key.");
  // The text, the cursor and Modified as they were: the next key goes on from there.
  EXPECT_EQ(r.screens[1].lines[2].substr(0, 12), "xy(setq line");
  EXPECT_EQ(r.screens[1].lines[1].substr(75, 4), "SAVE");
  EXPECT_EQ(s.read("A.LSP"), original) << "nothing cut";
  EXPECT_EQ(s.names(), (std::vector<std::string>{"A.LSP"}));
}

}  // namespace
}  // namespace brixel::e2e
