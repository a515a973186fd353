// Loading and saving through the emulated DOS: the result codes and the bytes on disk.
#include "editor/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editor/text_buffer.h"
#include "platform/machine.h"

namespace brixel::editor {
namespace {

namespace fs = std::filesystem;

class TextFile : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("brixel-textfile-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    platform::Dos& dos = platform::pc().dos;
    dos.clearDrives();
    dos.mapDrive(platform::DriveMapping{'C', root_.string(), std::nullopt, false});
    ASSERT_EQ(dos.setCurrentDrive('C'), 0);
  }
  void TearDown() override { fs::remove_all(root_); }

  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(root_ / name, std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) {
    std::ifstream in(root_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool exists(const std::string& name) { return fs::exists(root_ / name); }

  fs::path root_;
};

TEST_F(TextFile, LoadResults) {
  std::vector<std::uint8_t> buffer(20, 0xAA);
  LoadDetails d;
  write("EMPTY.LSP", "");
  EXPECT_EQ(LoadTextFile(buffer, "EMPTY.LSP", d, false), LoadResult::Read);
  EXPECT_EQ(buffer[0], 26);
  EXPECT_EQ(LoadTextFile(buffer, "", d, false), LoadResult::NotOpened);
  EXPECT_EQ(LoadTextFile(buffer, "NONE.LSP", d, false), LoadResult::NotOpened);
  EXPECT_EQ(buffer[0], 26);
  EXPECT_EQ(d.length, 0);
  EXPECT_EQ(LoadTextFile(buffer, "NODIR\\X.LSP", d, false), LoadResult::InvalidPath);

  write("FIT.LSP", std::string(17, 'f'));
  EXPECT_EQ(LoadTextFile(buffer, "fit.lsp", d, false), LoadResult::Read);
  EXPECT_EQ(d.length, 17);
  EXPECT_EQ(buffer[16], 'f');
  EXPECT_EQ(buffer[17], 26);

  // Buffer size - 2 bytes: too large, or its first size - 3 bytes.
  write("BIG.LSP", std::string(18, 'b'));
  EXPECT_EQ(LoadTextFile(buffer, "BIG.LSP", d, false), LoadResult::TooLarge);
  EXPECT_EQ(buffer[0], 26);
  EXPECT_EQ(LoadTextFile(buffer, "BIG.LSP", d, true), LoadResult::Truncated);
  EXPECT_EQ(d.length, 18);
  EXPECT_EQ(buffer[16], 'b');
  EXPECT_EQ(buffer[17], 26);
}

TEST_F(TextFile, ReadOnlyFileLoadsAndDoesNotSave) {
  write("RO.LSP", "text");
  chmod((root_ / "RO.LSP").c_str(), 0444);
  std::vector<std::uint8_t> buffer(64, 0);
  LoadDetails d;
  ASSERT_EQ(LoadTextFile(buffer, "RO.LSP", d, false), LoadResult::Read);
  EXPECT_TRUE(d.readOnly);
  MemoRecord m;
  AttachMemoText(m, buffer);
  m.Modified = true;
  EXPECT_EQ(SaveTextFile(m, "RO.LSP", true), SaveResult::CreateError);
  EXPECT_TRUE(m.Modified);
  EXPECT_EQ(read("RO.LSP"), "text");
  EXPECT_FALSE(exists("RO.BAK"));
}

TEST_F(TextFile, SaveWritesTheTextAndOneEof) {
  std::vector<std::uint8_t> buffer(64, 0);
  MemoRecord m;
  AttachMemoText(m, buffer);  // an empty text
  m.Modified = true;
  EXPECT_EQ(SaveTextFile(m, "NEW.LSP", true), SaveResult::Saved);
  EXPECT_FALSE(m.Modified);
  EXPECT_EQ(read("NEW.LSP"), "\x1A");
  EXPECT_FALSE(exists("NEW.BAK"));

  const std::string text = "a\r\nb\r\n\x1A";
  std::copy(text.begin(), text.end(), buffer.begin());
  AttachMemoText(m, buffer);
  EXPECT_EQ(SaveTextFile(m, "NEW.LSP", true), SaveResult::Saved);
  EXPECT_EQ(read("NEW.LSP"), text);
  EXPECT_EQ(read("NEW.BAK"), "\x1A");
  EXPECT_EQ(SaveTextFile(m, "NEW.LSP", false), SaveResult::Saved);
  EXPECT_EQ(read("NEW.BAK"), "\x1A");  // no backup asked for
}

TEST_F(TextFile, BackupInADirectoryWithADot) {
  fs::create_directories(root_ / "A.B");
  write("A.B/PLAIN", "old");
  std::vector<std::uint8_t> buffer(16, 0);
  buffer[0] = 'n';
  buffer[1] = 26;
  MemoRecord m;
  AttachMemoText(m, buffer);
  EXPECT_EQ(SaveTextFile(m, "C:\\A.B\\PLAIN", true), SaveResult::Saved);
  EXPECT_EQ(read("A.B/PLAIN.BAK"), "old");
  EXPECT_EQ(read("A.B/PLAIN"), "n\x1A");
}

TEST(TextAfterEnd, OnlyOtherBytesCount) {
  auto has = [](const std::string& s) {
    return HasTextAfterEnd(std::vector<std::uint8_t>(s.begin(), s.end()));
  };
  EXPECT_FALSE(has("abc"));
  EXPECT_FALSE(has("abc\x1A"));
  EXPECT_FALSE(has("abc\x1A\x1A\x1A"));
  EXPECT_TRUE(
      has("abc\x1A"
          "def"));
  EXPECT_TRUE(has("\x1A\x1Ax"));
}

}  // namespace
}  // namespace brixel::editor
