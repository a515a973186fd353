// The operations over a store held in memory: what each profile carries, the refusals, and
// what a store that cannot be written leaves behind.
#include "fileops/tagged_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "kit/kit_state.h"
#include "support/scratch_drive.h"

namespace brixel::fileops {
namespace {

namespace fs = std::filesystem;

using brixel::testing::RowOf;

// Records per directory as saved; the loaded table is what the operations work on.
struct MemoryStore {
  using Records = std::vector<std::pair<std::string, std::string>>;
  // Keyed by the directory as the operations spell it, without a closing backslash: "C:" for the
  // root, "C:\SUB" below it.
  std::map<std::string, Records> saved;
  std::string loaded;
  Records table;
  // A new name is refused once the table holds this many records; a test sets it to 1 to have a
  // full store after a single record.
  std::size_t cap = 90;
  bool saveFails = false;

  // The functions capture this object's address, so it has to outlive the returned store and stay
  // where it is.
  DescriptionStore store() {
    DescriptionStore d;
    d.load = [this](browser::BrowserState& s, std::string_view directory, browser::OverLimit) {
      s.Program.TagCount = 0;  // as every real load does
      // A directory not seen before gets an empty record list from the map's operator[], so
      // loading it is no error.
      loaded = directory;
      table = saved[loaded];
    };
    d.save = [this](browser::BrowserState&, std::string_view directory) {
      // Refuses before touching the saved records, so a failed save leaves the directory exactly
      // as it was.
      if (saveFails) return false;
      saved[std::string(directory)] = table;
      return true;
    };
    d.describe = [this](const browser::BrowserState&, std::string_view name) {
      for (const auto& [n, desc] : table)
        if (n == name) return desc;
      // A name without a record looks the same to the caller as a record with an empty text.
      return std::string();
    };
    d.putDescription = [this](browser::BrowserState&, std::string_view name,
                              std::string_view desc) {
      // An existing name is overwritten even when the table is full; the limit below counts only
      // against new names.
      for (auto& [n, d2] : table) {
        if (n == name) {
          d2 = desc;
          return true;
        }
      }
      if (table.size() >= cap) return false;
      table.emplace_back(name, desc);
      return true;
    };
    d.renameRecords = [this](browser::BrowserState&, std::string_view from, std::string_view to) {
      for (auto& [n, d2] : table)
        if (n == from) n = to;
    };
    return d;
  }
};

class TaggedFilesTest : public brixel::testing::ScratchDriveTest {
 protected:
  void SetUp() override {
    makeScratchDrive("fileops");
    fs::create_directories(host("SUB"));
    program.CurrentDirectory = "C:";
    menus.MenuValue = "C:\\SUB";
    memory.saved["C:"] = {{"A.DWG", "Ground floor"}, {"FOO", "Loader"}};
    write("A.DWG", "drawing A");
    write("A.DAT", "title block A");
    write("FOO", "lisp");
  }
  void write(const std::string& rel, const std::string& bytes) { writeHost(rel, bytes); }
  std::string read(const std::string& rel) { return readHost(rel); }
  bool exists(const std::string& rel) { return fs::exists(host(rel)); }
  // The list is filled from index 1, as the increment comes before the use, and slot 0 is left
  // alone. Two names thus occupy slots 1 and 2 with a TagCount of 2.
  void tag(std::initializer_list<const char*> names) {
    int i = 0;
    for (const char* n : names) program.TagList[static_cast<std::size_t>(++i)].Name = n;
    program.TagCount = static_cast<std::uint16_t>(i);
  }
  FileOperations ops(const OperationProfile& profile) { return {profile, memory.store()}; }
  // Searches the screens kept at the waits, row by row, so a message is still found after it has
  // left the screen. A text broken over two rows would not be found.
  bool waitedOn(const std::string& text) const {
    for (const auto& cells : backend->waits)
      for (int row = 1; row <= 25; ++row)
        if (RowOf(cells, row).find(text) != std::string::npos) return true;
    return false;
  }

  // Declared ahead of state, which is built from it; members are initialised in the order of
  // declaration.
  browser::SelectorState program;
  browser::BrowserState state{program};
  browser::MenuState menus;
  MemoryStore memory;
};

TEST_F(TaggedFilesTest, FileSelectorsCarryNoTitleBlockFileAndAppendTheirOwnExtension) {
  tag({"A.DWG", "FOO"});
  // The extension goes only to a name that has none: FOO becomes FOO.LSP, while A.DWG keeps its
  // own although the profile says LSP.
  MoveTaggedFiles(state, menus, ops(FileSelectorProfile("LSP")));
  EXPECT_EQ(read("SUB/A.DWG"), "drawing A");
  EXPECT_EQ(read("SUB/FOO.LSP"), "lisp");
  EXPECT_FALSE(exists("SUB/A.DAT"));
  EXPECT_TRUE(exists("A.DAT"));  // a move leaves what is no companion here
  EXPECT_FALSE(exists("A.DWG"));
  EXPECT_FALSE(exists("FOO"));
  // The description follows the file under its new name, so Loader now belongs to FOO.LSP.
  const MemoryStore::Records expected{{"A.DWG", "Ground floor"}, {"FOO.LSP", "Loader"}};
  EXPECT_EQ(memory.saved["C:\\SUB"], expected);
  EXPECT_TRUE(program.ProceedFlag);
  EXPECT_EQ(program.TagCount, 0);
  EXPECT_EQ(memory.loaded, "C:");  // the listed directory's store again
}

TEST_F(TaggedFilesTest, EmptiedSlotsArePassedOverAndEveryTaggedFileGoes) {
  // The loads between the files empty the tag list; the operation keeps its count.
  tag({"NIL", "A.DWG", "NIL", "FOO"});
  // The first load sets TagCount to 0, so a loop that read it afresh would stop before slot 4. The
  // NIL slots match no file and must not end the run either.
  CopyTaggedFiles(state, menus, ops(kDrawingProfile));
  EXPECT_EQ(read("SUB/A.DWG"), "drawing A");
  EXPECT_EQ(read("SUB/A.DAT"), "title block A");
  // FOO has no FOO.DAT beside it; the missing title block does not hold up the file itself.
  EXPECT_EQ(read("SUB/FOO.DWG"), "lisp");
  EXPECT_TRUE(exists("A.DWG"));
}

TEST_F(TaggedFilesTest, AMoveWhoseTargetStoreCannotBeWrittenKeepsItsSources) {
  memory.saveFails = true;
  tag({"A.DWG"});
  MoveTaggedFiles(state, menus, ops(kDrawingProfile));
  EXPECT_EQ(read("A.DWG"), "drawing A");
  EXPECT_EQ(read("A.DAT"), "title block A");
  // Neither copy may stay in the target, or the drawing would stand in both directories with its
  // description in only one.
  EXPECT_FALSE(exists("SUB/A.DWG"));
  EXPECT_FALSE(exists("SUB/A.DAT"));
  EXPECT_FALSE(program.ProceedFlag);
}

TEST_F(TaggedFilesTest, ANewFileForAFullTargetStoreIsNotCarried) {
  memory.cap = 1;
  memory.saved["C:\\SUB"] = {{"X.DWG", "Basement"}};
  write("SUB/X.DWG", "drawing X");
  tag({"A.DWG"});
  // Queued before the call, because the operation waits inside it until the message is answered.
  brixel::testing::QueueKey(*backend, "Enter");  // the message's key
  CopyTaggedFiles(state, menus, ops(FileSelectorProfile("DWG")));
  // The number is part of the message's wording; the store in this test is already full with one
  // record.
  EXPECT_TRUE(waitedOn("The target's data base holds 325 records already; not carried:"));
  EXPECT_TRUE(waitedOn("C:\\A.DWG"));
  EXPECT_FALSE(exists("SUB/A.DWG"));
  const MemoryStore::Records unchanged{{"X.DWG", "Basement"}};
  EXPECT_EQ(memory.saved["C:\\SUB"], unchanged);
}

TEST_F(TaggedFilesTest, ARenameWhoseStoreCannotBeWrittenIsTakenBack) {
  memory.saveFails = true;
  tag({"A.DWG"});
  // Alt-D goes first so that B.DWG does not join what the field holds, as in a form field, where
  // OLD, Alt-D and n give n.
  brixel::testing::QueueKey(*backend, "Alt-D");
  brixel::testing::QueueText(*backend, "B.DWG");
  brixel::testing::QueueKey(*backend, "Enter");
  RenameTaggedFiles(state, ops(kDrawingProfile));
  EXPECT_EQ(read("A.DWG"), "drawing A");
  EXPECT_EQ(read("A.DAT"), "title block A");
  // The drawing and its title block have to go back together; a pair split over two names would no
  // longer belong together.
  EXPECT_FALSE(exists("B.DWG"));
  EXPECT_FALSE(exists("B.DAT"));
  EXPECT_FALSE(program.ProceedFlag);
}

TEST_F(TaggedFilesTest, DeleteAnsweredNoKeepsEveryFileAndLeavesItOpenable) {
  tag({"A.DWG", "FOO"});
  // One answer for each of the two tagged files; the title block A.DAT has none queued for itself.
  for (int i = 0; i < 2; ++i) brixel::testing::QueueText(*backend, "N");
  DeleteTaggedFiles(state, ops(kDrawingProfile));
  EXPECT_TRUE(exists("A.DWG"));
  EXPECT_TRUE(exists("A.DAT"));
  EXPECT_TRUE(exists("FOO"));
  EXPECT_FALSE(program.ProceedFlag);
  EXPECT_EQ(program.TagCount, 0);
  platform::DosFile f;
  // A read-write open would be refused on a file left read-only, so this shows that the declined
  // delete did not leave FOO in that state.
  EXPECT_EQ(platform::pc().dos.open("C:\\FOO", platform::OpenMode::ReadWrite, f), 0);
}

}  // namespace
}  // namespace brixel::fileops
