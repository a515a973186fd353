// Loading and saving through the emulated DOS: the result codes and the bytes on disk.
#include "editor/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "editor/text_buffer.h"
#include "platform/machine.h"
#include "support/fault_sweep.h"
#include "support/scratch_drive.h"

namespace brixel::editor {
namespace {

namespace fs = std::filesystem;

// Loads and saves texts through the emulated DOS and compares the result codes, the memo's
// Modified flag and the bytes on disk. Each test gets a scratch drive, and write, read and exists
// reach its folder directly on the host, so what they see does not depend on the code under test.
// A save test attaches a memo to a buffer, sets Modified, saves and then looks at the folder. The
// failure tests also arm the fault counters in the machine's DOS, which the code being tested
// shares.
class TextFile : public ::testing::Test {
 protected:
  void SetUp() override {
    drive_.emplace("textfile");
    root_ = drive_->folder();
  }
  void TearDown() override { drive_.reset(); }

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

  std::optional<testing::ScratchDrive> drive_;
  fs::path root_;  // C:'s folder
};

TEST_F(TextFile, LoadResults) {
  std::vector<std::uint8_t> buffer(20, 0xAA);
  LoadDetails d;
  write("EMPTY.LSP", "");
  EXPECT_EQ(LoadTextFile(buffer, "EMPTY.LSP", d, false), LoadResult::Read);
  EXPECT_EQ(buffer[0], 26);
  EXPECT_EQ(LoadTextFile(buffer, "", d, false), LoadResult::NotOpened);
  EXPECT_EQ(LoadTextFile(buffer, "NONE.LSP", d, false), LoadResult::NotOpened);
  // The failed opens left the buffer as the empty file had made it.
  EXPECT_EQ(buffer[0], 26);
  EXPECT_EQ(d.length, 0);
  EXPECT_EQ(LoadTextFile(buffer, "NODIR\\X.LSP", d, false), LoadResult::InvalidPath);

  // 17 is the most a buffer of 20 takes: the text fills 0 to 16 and the EOF goes to 17.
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
  // The length told is that of the whole file, although only 17 bytes were loaded.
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
  // Set by hand so that the failed save can be seen to leave it set.
  m.Modified = true;
  EXPECT_EQ(SaveTextFile(m, "RO.LSP", true).result, SaveResult::CreateError);
  EXPECT_TRUE(m.Modified);
  EXPECT_EQ(read("RO.LSP"), "text");
  // A refused save must not have begun on the backup either.
  EXPECT_FALSE(exists("RO.BAK"));
}

TEST_F(TextFile, SaveWritesTheTextAndOneEof) {
  std::vector<std::uint8_t> buffer(64, 0);
  MemoRecord m;
  AttachMemoText(m, buffer);  // an empty text
  m.Modified = true;
  EXPECT_EQ(SaveTextFile(m, "NEW.LSP", true).result, SaveResult::Saved);
  EXPECT_FALSE(m.Modified);
  EXPECT_EQ(read("NEW.LSP"), "\x1A");
  // There was no older file to keep, so no backup appears.
  EXPECT_FALSE(exists("NEW.BAK"));

  const std::string text = "a\r\nb\r\n\x1A";
  std::copy(text.begin(), text.end(), buffer.begin());
  // The bytes changed behind the memo, so it has to be attached again to count the new length and
  // lines.
  AttachMemoText(m, buffer);
  EXPECT_EQ(SaveTextFile(m, "NEW.LSP", true).result, SaveResult::Saved);
  EXPECT_EQ(read("NEW.LSP"), text);
  // The backup is what the first save wrote, a lone EOF.
  EXPECT_EQ(read("NEW.BAK"), "\x1A");
  EXPECT_EQ(SaveTextFile(m, "NEW.LSP", false).result, SaveResult::Saved);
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
  // The only dot is in the directory's name. An extension sought in the whole path would cut it at
  // "C:\\A" and put the backup in the wrong place.
  EXPECT_EQ(SaveTextFile(m, "C:\\A.B\\PLAIN", true).result, SaveResult::Saved);
  EXPECT_EQ(read("A.B/PLAIN.BAK"), "old");
  EXPECT_EQ(read("A.B/PLAIN"), "n\x1A");
}

// A memo over a text of its own.
struct Memo {
  // The 16 extra bytes leave space for the EOF, which is written straight after the text. Modified
  // starts out true so that a good save can be seen to clear it.
  explicit Memo(const std::string& text) : buffer(text.size() + 16, 0) {
    std::copy(text.begin(), text.end(), buffer.begin());
    buffer[text.size()] = 26;
    AttachMemoText(memo, buffer);
    memo.Modified = true;
  }
  std::vector<std::uint8_t> buffer;
  MemoRecord memo;
};

// The files of the folder, name -> bytes.
std::map<std::string, std::string> Files(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::ifstream in(e.path(), std::ios::binary);
    out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return out;
}

// Runs the save again and again with host calls failing, and accepts three outcomes: all saved,
// saved with one old copy left over, or nothing changed.
TEST_F(TextFile, EveryFailingStepLeavesTheFileAndItsBackupAsTheyWereOrBothSaved) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> before;
    bool makeBackup;
    std::map<std::string, std::string> after;  // as a good save leaves the folder
  };
  const Case cases[] = {
      {"file and backup",
       {{"A.LSP", "old"}, {"A.BAK", "older"}, {"X.TXT", "x"}},
       true,
       {{"A.LSP", "new\x1A"}, {"A.BAK", "old"}, {"X.TXT", "x"}}},
      {"file without a backup yet",
       {{"A.LSP", "old"}},
       true,
       {{"A.LSP", "new\x1A"}, {"A.BAK", "old"}}},
      {"no backup asked for",
       {{"A.LSP", "old"}, {"A.BAK", "older"}},
       false,
       {{"A.LSP", "new\x1A"}, {"A.BAK", "older"}}},
      {"the backup itself edited", {{"A.BAK", "old"}}, true, {{"A.BAK", "new\x1A"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The last case has no A.LSP: there the backup is itself the file being saved, and no second
    // backup is expected.
    const std::string name = c.before.contains("A.LSP") ? "A.LSP" : "A.BAK";
    SaveReport report;
    bool modified = true;
    auto prepare = [&] {
      // A run may leave files behind, so the folder is emptied and filled afresh before the next
      // one.
      for (const auto& e : fs::directory_iterator(root_)) fs::remove_all(e.path());
      for (const auto& [n, bytes] : c.before) write(n, bytes);
    };
    auto save = [&] {
      // A new memo for each run, since a good save clears Modified and the next run has to start
      // with it set.
      Memo m("new");
      report = SaveTextFile(m.memo, name, c.makeBackup);
      modified = m.memo.Modified;
    };
    const auto counted =
        brixel::testing::SweepHostFaults(prepare, save, [&](const brixel::testing::SweepStep&) {
          const auto now = Files(root_);
          if (report.result == SaveResult::Saved) {
            EXPECT_EQ(now, c.after);
            EXPECT_FALSE(modified);
          } else if (report.result == SaveResult::EraseError) {
            // The save stands; only the copy it was about to erase is left, under the name told.
            EXPECT_FALSE(modified);
            auto expected = c.after;
            // Takes the name after the last backslash. Without a backslash rfind gives npos, and
            // adding 1 wraps to 0, which keeps the whole name.
            const std::string left = report.file.substr(report.file.rfind('\\') + 1);
            ASSERT_TRUE(now.contains(left)) << report.file;
            // The leftover is entered with its own bytes, so this comparison judges the other
            // files and the next one judges the leftover.
            expected[left] = now.at(left);
            EXPECT_EQ(now, expected);
            // With "older" in A.BAK and a backup asked for, the copy left is that "older" backup.
            // When no backup is asked for, or A.BAK is the file saved, it is the "old" file
            // itself.
            EXPECT_EQ(now.at(left), c.makeBackup && c.before.contains("A.BAK") && name != "A.BAK"
                                        ? c.before.at("A.BAK")
                                        : c.before.at(name));
          } else {
            // A failed save must leave the folder exactly as it was, keep the text marked as
            // modified and name a file.
            EXPECT_EQ(now, c.before) << "failed with " << static_cast<int>(report.result);
            EXPECT_TRUE(modified);
            EXPECT_FALSE(report.file.empty());
          }
        });
    // Shows that the sweep did reach a rename and a write; otherwise the checks above could pass
    // without having tested them.
    EXPECT_GE(counted.count(platform::HostCall::Rename), 1);
    EXPECT_GE(counted.count(platform::HostCall::Write), 1);
  }
}

// Two failures in a row matter: if the first had already moved "original" into A.BAK, the next
// save would push it out and lose it.
TEST_F(TextFile, TwoSavesOnAFullDiskKeepBothFilesAndTheNextGoodSaveBacksUpTheOriginal) {
  write("A.LSP", "original");
  write("A.BAK", "older");
  auto& faults = platform::pc().dos.faults;
  Memo m("edited");
  for (int i = 0; i < 2; ++i) {
    // Armed anew in each round, so that both saves meet the failure.
    faults.reset(platform::HostCall::Write, 1, true);
    const SaveReport r = SaveTextFile(m.memo, "A.LSP", true);
    EXPECT_EQ(r.result, SaveResult::WriteError);
    EXPECT_EQ(r.file, "A.LSP");
    EXPECT_TRUE(m.memo.Modified);
    EXPECT_EQ(Files(root_),
              (std::map<std::string, std::string>{{"A.LSP", "original"}, {"A.BAK", "older"}}));
  }
  // Disarms the fault, and the same memo, still modified, can now be saved.
  faults.reset();
  EXPECT_EQ(SaveTextFile(m.memo, "A.LSP", true).result, SaveResult::Saved);
  EXPECT_EQ(read("A.BAK"), "original");
  EXPECT_EQ(read("A.LSP"), "edited\x1A");
}

TEST_F(TextFile, TheSavedFileKeepsItsHiddenAndSystemBits) {
  write("A.LSP", "old");
  auto& dos = platform::pc().dos;
  ASSERT_EQ(dos.setAttributes("A.LSP", platform::dosattr::Hidden), 0);
  Memo m("new");
  ASSERT_EQ(SaveTextFile(m.memo, "A.LSP", true).result, SaveResult::Saved);
  std::uint8_t attr = 0;
  ASSERT_EQ(dos.getAttributes("A.LSP", attr), 0);
  // Hidden is carried over from the replaced file, and Archive comes with the new write.
  EXPECT_EQ(attr, platform::dosattr::Hidden | platform::dosattr::Archive);
}

// Further EOF bytes after the first do not count as text, but a single other byte behind them
// does.
TEST(TextAfterEnd, OnlyOtherBytesCount) {
  auto has = [](const std::string& s) {
    return HasTextAfterEnd(std::vector<std::uint8_t>(s.begin(), s.end()));
  };
  EXPECT_FALSE(has("abc"));
  EXPECT_FALSE(has("abc\x1A"));
  EXPECT_FALSE(has("abc\x1A\x1A\x1A"));
  // The literal is split because "d", "e" and "f" are hex digits and would be read as part of the
  // \x escape.
  EXPECT_TRUE(
      has("abc\x1A"
          "def"));
  EXPECT_TRUE(has("\x1A\x1Ax"));
}

}  // namespace
}  // namespace brixel::editor
