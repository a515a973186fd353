/*
 * Checks how a file spec becomes a directory and mask, how the directory is read into numbered
 * entries, and how these are sorted and freed. Fresh parses a spec into a new state; Read then
 * starts a list and runs the directory pass before the file pass, and Names reads the result back
 * through the same lookup by position that the cases rely on. Entries are charged to the emulated
 * heap, so budgets and used bytes show when a pass stops and what a release frees.
 */
#include "browser/entry_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/path_routines.h"
#include "browser/picker_page.h"
#include "picker_test_support.h"

namespace brixel::browser::testing {
namespace {

// An empty path gains a backslash and so becomes a root, while the parent of a root is the empty
// string, which callers can test for.
TEST(PathRoutines, BackslashesParentAndSubdirectory) {
  EXPECT_EQ(EnsureTrailingBackslash("C:\\ACAD"), "C:\\ACAD\\");
  EXPECT_EQ(EnsureTrailingBackslash("C:\\"), "C:\\");
  EXPECT_EQ(EnsureTrailingBackslash(""), "\\");
  EXPECT_EQ(DropTrailingBackslash("C:\\ACAD\\"), "C:\\ACAD");
  EXPECT_EQ(DropTrailingBackslash("C:\\ACAD"), "C:\\ACAD");
  EXPECT_EQ(GetParentDirectory("C:\\ACAD\\DWG\\"), "C:\\ACAD\\");
  EXPECT_EQ(GetParentDirectory("C:\\ACAD\\"), "C:\\");
  EXPECT_EQ(GetParentDirectory("C:\\"), "");
  EXPECT_EQ(GetSubdirectoryPath("C:\\ACAD\\", "PROJ.1"), "C:\\ACAD\\PROJ.1\\");
}

class EntryListTest : public PickerTest {
 protected:
  // A state laid out like the drawing selectors' picker, with Spec parsed.
  BrowserState& Fresh(const std::string& spec = "*.DWG") {
    // The state is built anew on each call, but program is shared: its options and OutOfMemory
    // flag carry over from one state to the next.
    state.emplace(program);
    BrowserState& s = *state;
    s.Spec = spec;
    s.StartDirectory = "C:\\";
    s.Columns = 4;
    s.SortKey = program.Options.SortKey;
    ParseFileSpec(s);
    return s;
  }
  // Both reading passes of a rescan, without drawing.
  void Read(BrowserState& s) {
    StartNewList(s);
    // Directories are matched with *.* whatever the file mask is, so INNER is listed under *.DWG.
    ReadDirectoryEntries(s, "*.*", 0x10);
    // 27h keeps the read-only, hidden, system and archive bits and drops 10h, so this pass cannot
    // list the directories a second time.
    ReadDirectoryEntries(s, s.FileMask, program.Options.FileAttributes & 0x27);
  }
  static std::vector<std::string> Names(const BrowserState& s) {
    std::vector<std::string> out;
    for (int i = 1; i <= s.EntryCount; ++i) out.push_back(EntryFileName(s, i));
    return out;
  }
};

TEST_F(EntryListTest, ParseFileSpecCases) {
  MapD();
  Dir("SUB");
  ASSERT_EQ(platform::pc().dos.changeDirectory("D:\\"), 0);
  struct Case {
    const char* spec;
    const char* directory;
    const char* mask;
  };
  // A mask is cut to 12 characters, the length of an 8.3 name with its dot. In the last case the
  // colon is the third character, so it names no drive and stays in the mask, and the directory is
  // left empty.
  const Case cases[] = {
      {"*.DWG", "C:\\", "*.DWG"},
      {"C:\\ACAD\\", "C:\\ACAD\\", "*.*"},
      {"D:*.LSP", "D:\\", "*.LSP"},
      {"D:", "D:\\", ""},
      {"Q:*.LSP", "C:\\", "*.LSP"},  // no such drive: the start directory
      {"C:\\SUB\\*.DWG", "C:\\SUB\\", "*.DWG"},
      {"C:\\SUB\\ABCDEFGHIJKLMNOP", "C:\\SUB\\", "ABCDEFGHIJKL"},
      {"AB:CDEFGHIJKLMNOP", "", "AB:CDEFGHIJK"},
  };
  for (const Case& c : cases) {
    BrowserState& s = Fresh(c.spec);
    EXPECT_EQ(s.Directory.str(), c.directory) << c.spec;
    EXPECT_EQ(s.FileMask.str(), c.mask) << c.spec;
  }
}

TEST_F(EntryListTest, ReadingPassesKeepTheDosRules) {
  Dir("SUB");
  File("SUB/PLAIN.DWG", 10);
  File("SUB/RO.DWG", 20);
  File("SUB/HIDDEN.DWG", 40);
  File("SUB/SYSTEM.DWG", 80);
  File("SUB/README", 5);
  File("SUB/OTHER.TXT", 7);
  Dir("SUB/INNER");
  Dir("SUB/SECRET");
  Dir("SUB/ARCHDIR");
  Attributes("C:\\SUB\\RO.DWG", 0x21);
  Attributes("C:\\SUB\\HIDDEN.DWG", 0x22);
  Attributes("C:\\SUB\\SYSTEM.DWG", 0x24);
  Attributes("C:\\SUB\\SECRET", 0x12);
  Attributes("C:\\SUB\\ARCHDIR", 0x30);

  BrowserState& s = Fresh("C:\\SUB\\*.DWG");
  s.SortKey = sortkey::DosSort;
  Read(s);
  // Directories first (".." and the plain directory only), then the files in DOS order.
  EXPECT_EQ(Names(s), (std::vector<std::string>{"..", "INNER", "PLAIN.DWG", "RO.DWG"}));
  EXPECT_EQ(s.DirectoryCount, 2);
  // Only the listed files count: 10 for PLAIN.DWG and 20 for RO.DWG.
  EXPECT_EQ(s.TotalBytes, 30);
  for (int i = 1; i <= s.EntryCount; ++i) EXPECT_EQ(NodeAt(s, i).Number, i);
  EXPECT_EQ(NodeAt(s, 4).Attr, 0x21);
  EXPECT_FALSE(program.OutOfMemory);

  // A drive root has no "..", and "." is never listed.
  BrowserState& r = Fresh("C:\\*.*");
  Read(r);
  EXPECT_EQ(Names(r), (std::vector<std::string>{"SUB"}));
}

TEST_F(EntryListTest, NamesSplitAtTheFirstDot) {
  Dir("SUB");
  File("SUB/README");
  File("SUB/LONGNAME.DWG");
  BrowserState& s = Fresh("C:\\SUB\\*.*");
  s.SortKey = sortkey::DosSort;
  Read(s);
  ASSERT_EQ(s.EntryCount, 3);
  // The parent entry is the exception to the split: cut at its first dot it would have an empty
  // name.
  EXPECT_EQ(NodeAt(s, 1).Name, "..");
  EXPECT_EQ(NodeAt(s, 1).Ext, "");
  EXPECT_EQ(NodeAt(s, 2).Name, "README");
  EXPECT_EQ(NodeAt(s, 2).Ext, "");
  EXPECT_EQ(NodeAt(s, 3).Name, "LONGNAME");
  EXPECT_EQ(NodeAt(s, 3).Ext, "DWG");
}

TEST_F(EntryListTest, SortKeysDescendingAndDosOrder) {
  File("B.DWG", 300);
  File("ABC.DWG", 100);
  File("A1.DWG", 100);
  File("Z.BAK", 200);
  File("A.DWG", 100);
  File("AB.DWG", 50);
  BrowserState& s = Fresh("*.*");
  Read(s);
  const std::vector<std::string> dos = Names(s);
  EXPECT_EQ(dos,
            (std::vector<std::string>{"B.DWG", "ABC.DWG", "A1.DWG", "Z.BAK", "A.DWG", "AB.DWG"}));

  s.SortKey = sortkey::NameSort;
  SortEntries(s);
  // A name that begins another comes first, and digits come before letters: A, A1, AB, ABC.
  EXPECT_EQ(Names(s),
            (std::vector<std::string>{"A.DWG", "A1.DWG", "AB.DWG", "ABC.DWG", "B.DWG", "Z.BAK"}));
  s.SortKey = sortkey::ExtensionSort;
  SortEntries(s);
  EXPECT_EQ(Names(s),
            (std::vector<std::string>{"Z.BAK", "A.DWG", "A1.DWG", "AB.DWG", "ABC.DWG", "B.DWG"}));

  // Equal sizes may come in any order, but descending is the exact reverse of ascending.
  s.SortKey = sortkey::SizeSort;
  SortEntries(s);
  std::vector<std::string> ascending = Names(s);
  for (int i = 1; i < s.EntryCount; ++i) EXPECT_LE(NodeAt(s, i).Size, NodeAt(s, i + 1).Size);
  // There is no new sort here: the direction takes effect when an entry is looked up by position,
  // which is why even equal sizes come out exactly reversed.
  s.Ascending = false;
  std::vector<std::string> descending = Names(s);
  std::reverse(descending.begin(), descending.end());
  EXPECT_EQ(descending, ascending);

  s.Ascending = true;
  s.SortKey = sortkey::DosSort;
  // The reading order must still be recoverable after three sorts have rearranged the list.
  SortEntries(s);
  EXPECT_EQ(Names(s), dos);
}

TEST_F(EntryListTest, UnknownSortKeyNeverSwaps) {
  File("B.DWG");
  File("A.DWG");
  BrowserState& s = Fresh("*.DWG");
  Read(s);
  // With a key that has no comparison the entries stay as read, B before A, where a name sort
  // would swap them.
  s.SortKey = 9;
  SortEntries(s);
  EXPECT_EQ(Names(s), (std::vector<std::string>{"B.DWG", "A.DWG"}));
}

TEST_F(EntryListTest, HeapThresholdsOfTheReadingPasses) {
  for (int i = 0; i < 5; ++i) File("F" + std::to_string(i) + ".DWG");
  auto& heap = platform::pc().heap;
  struct Case {
    std::size_t free;
    int read;
  };
  // 65 bytes: the pass does not start. 66: two nodes, then the 33-byte check stops it.
  // 99: three. Every pass that runs short sets OutOfMemory and keeps what it read.
  const Case cases[] = {{65, 0}, {66, 2}, {99, 3}, {98, 2}};
  // 65 bytes would hold one 33-byte node, yet the pass wants 66 to begin. From 98, two nodes leave
  // 32, one byte short of a third.
  for (const Case& c : cases) {
    BrowserState& s = Fresh("*.DWG");
    program.OutOfMemory = false;
    StartNewList(s);
    // The budget is a total, so the bytes already in use are added to the free amount wanted.
    heap.setBudget(heap.used() + c.free);
    ReadDirectoryEntries(s, s.FileMask, 0x21);
    EXPECT_EQ(s.EntryCount, c.read) << c.free;
    EXPECT_TRUE(program.OutOfMemory) << c.free;
    ReleaseToBrowseMark(s);
  }
  // With room for all five the pass ends normally.
  heap.setBudget(heap.used() + 5 * 33 + 33);
  BrowserState& s = Fresh("*.DWG");
  program.OutOfMemory = false;
  StartNewList(s);
  ReadDirectoryEntries(s, s.FileMask, 0x21);
  EXPECT_EQ(s.EntryCount, 5);
  EXPECT_FALSE(program.OutOfMemory);
}

TEST_F(EntryListTest, ReleasesFreeOnlyTheMarkedNodes) {
  for (int i = 0; i < 3; ++i) File("F" + std::to_string(i) + ".DWG");
  auto& heap = platform::pc().heap;
  const std::size_t before = heap.used();
  BrowserState& s = Fresh("*.DWG");
  Read(s);
  EXPECT_EQ(heap.used(), before + 3 * kFileEntryBytes);
  // A rescan without a release keeps the old nodes below the new mark.
  Read(s);
  EXPECT_EQ(heap.used(), before + 6 * kFileEntryBytes);
  // This frees the three nodes of the second read; the first three lie below the scan mark and
  // wait for the browse mark.
  ReleaseToScanMark(s);
  EXPECT_EQ(heap.used(), before + 3 * kFileEntryBytes);
  // Charged after the nodes, so a release that simply wound the heap back to its mark would lose
  // these 100 bytes too.
  platform::HeapBlock menu(heap, 100);  // something else's charge stays
  ReleaseToBrowseMark(s);
  EXPECT_EQ(heap.used(), before + 100);
}

TEST_F(EntryListTest, MissingDirectoryListsNothing) {
  // A missing directory reads like an empty one and must not be taken for a shortage of memory.
  BrowserState& s = Fresh("C:\\NOWHERE\\*.DWG");
  Read(s);
  EXPECT_EQ(s.EntryCount, 0);
  EXPECT_FALSE(program.OutOfMemory);
}

}  // namespace
}  // namespace brixel::browser::testing
