// The description store: the record image, load and merge, the file limit, saves that lose
// nothing and fail safely, and the describe screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "lispselect/store_fixture.h"
#include "support/fault_sweep.h"

namespace brixel::lispselect::testing {
namespace {

using LoadTest = StoreTest;
using SaveTest = StoreTest;
using DescribeTest = StoreTest;

TEST(DescriptionRecordImage, FieldsSitAtTheirOffsetsAndSpareBytesAreZero) {
  DescriptionRecord r;
  r.FileName = "FOO.LSP";
  r.Description = "Draws a border";
  const RecordBytes image = EncodeDescriptionRecord(r);
  EXPECT_EQ(std::string(image.begin(), image.end()), DescNamed("FOO.LSP", "Draws a border").bytes);
  // 0x0145 is 325, the largest count a file may hold. Its two bytes differ, so swapping them would
  // show.
  const RecordBytes header = EncodeDescriptionHeader(0x0145);
  EXPECT_EQ(std::string(header.begin(), header.end()), DescHeader(0x0145).bytes);
  EXPECT_EQ(DecodeRecordCount(header), 0x0145);

  // Length bytes past a field's width are read as its width, never past the slot.
  DescSlot broken = DescNamed("X");
  // Byte 1 holds the length of the name and byte 14 that of the description. The values 200 and
  // 255 are cut to the field widths, 12 and 40.
  broken.byte(1, 200).byte(14, 255);
  RecordBytes bytes{};
  std::copy(broken.bytes.begin(), broken.bytes.end(), bytes.begin());
  const DescriptionRecord d = DecodeDescriptionRecord(bytes);
  EXPECT_EQ(d.FileName.size(), 12u);
  EXPECT_EQ(d.Description.size(), 40u);
}

// Names are compared with their case, so the record of "foo.lsp" does not describe FOO.LSP, which
// gets an empty description. Of the two BAR.LSP records the earlier one counts.
TEST_F(LoadTest, MergesByExactNameFirstRecordWinsAndHidesTheFile) {
  files({"FOO.LSP", "README.LSP", "BAR.LSP"});
  descriptionFile({DescHeader(4), DescNamed("BAR.LSP", "first bar"),
                   DescNamed("foo.lsp", "lower case"), DescNamed("BAR.LSP", "second bar"),
                   DescNamed("README.LSP", "read me")});
  state.TagCount = 2;
  load();
  ASSERT_EQ(state.ListedCount, 3);
  ASSERT_EQ(store.DescriptionCount, 3);
  EXPECT_EQ(store.ListedNames[1], std::string_view("FOO.LSP"));
  EXPECT_EQ(store.DescriptionTable[1].FileName, std::string_view("FOO.LSP"));
  EXPECT_EQ(store.DescriptionTable[1].Description, std::string_view(""));
  EXPECT_EQ(DescriptionOf(store, "BAR.LSP"), "first bar");
  EXPECT_EQ(DescriptionOf(store, "README.LSP"), "read me");
  // This counts the records read from the file, all four of them, while DescriptionCount follows
  // the three listed files.
  EXPECT_EQ(store.DescriptionImageCount, 4);
  EXPECT_EQ(state.TagCount, 2) << "a load leaves the tag list alone";
  EXPECT_EQ(attributes("C:\\LISPFILE.DAT"), kReadOnlyHidden);
}

TEST_F(LoadTest, BareNamesMatchWithoutADotAndTheLastTableRecordDescribes) {
  files({"README"});
  descriptionFile({DescHeader(1), DescNamed("README", "no extension")});
  load("*.*");
  EXPECT_EQ(DescriptionOf(store, "README"), "no extension");
  // A trailing dot makes it another name; the lookup does not treat the two spellings as equal.
  EXPECT_EQ(DescriptionOf(store, "README."), "");
  // Copy and move append behind the listing; the last record of a name decides.
  store.DescriptionTable[++store.DescriptionCount] = {"README", "appended"};
  EXPECT_EQ(DescriptionOf(store, "README"), "appended");
}

// The number of records read is the smaller of the header's count and the whole records present. A
// count of 400 over three records gives 3, and a count of 3 over two records and 30 stray bytes
// gives 2.
TEST_F(LoadTest, FilesShorterOrLongerThanTheirCountLoadTheWholeRecordsAndStayUnchanged) {
  struct Case {
    const char* what;
    std::string bytes;
    int images;
  };
  const std::vector<Case> cases = {
      {"count 400 over three records",
       DescBytes({DescHeader(400), DescNamed("A.LSP", "a"), DescNamed("B.LSP", "b"),
                  DescNamed("A.LSP", "second a")}),
       3},
      {"count 3 over two and a partial one",
       DescBytes({DescHeader(3), DescNamed("A.LSP", "a"), DescNamed("B.LSP", "b")}) +
           DescNamed("C.LSP", "c").bytes.substr(0, 30),
       2},
      {"a header cut short", DescHeader(2).bytes.substr(0, 10), 0},
      {"an empty file", "", 0},
  };
  files({"A.LSP", "B.LSP", "C.LSP"});
  for (const Case& c : cases) {
    descriptionFile({});
    writeHost("LISPFILE.DAT", c.bytes);
    load();
    EXPECT_EQ(store.DescriptionImageCount, c.images) << c.what;
    // The table has one entry for each listed file, however little the description file yields.
    EXPECT_EQ(store.DescriptionCount, 3) << c.what;
    EXPECT_EQ(DescriptionOf(store, "A.LSP"), c.images > 0 ? "a" : "") << c.what;
    EXPECT_EQ(DescriptionOf(store, "B.LSP"), c.images > 1 ? "b" : "") << c.what;
    EXPECT_EQ(DescriptionOf(store, "C.LSP"), "") << c.what;
    EXPECT_EQ(readHost("LISPFILE.DAT"), c.bytes) << c.what << ": nothing written by a load";
  }
}

TEST_F(LoadTest, AnyBytesLoadAsFarAsWholeRecordsGo) {
  files({"A.LSP", "B.LSP"});
  // The fixed seed makes the sequence repeatable, so the run number in a failure message is enough
  // to find the same bytes again.
  std::mt19937 random(13);
  for (int run = 0; run < 200; ++run) {
    std::string bytes(random() % 2000, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    writeHost("LISPFILE.DAT", bytes);
    load();
    // The first record is the header, hence the minus one: 1999 bytes hold 36 whole slots and so
    // 35 descriptions. Input shorter than one slot is handled apart, as the subtraction would
    // otherwise give -1.
    const int whole = bytes.size() < kDescriptionRecordBytes
                          ? 0
                          : static_cast<int>(bytes.size() / kDescriptionRecordBytes) - 1;
    // The count is stored low byte first at offsets 1 and 2. With fewer than three bytes there is
    // no count to read, so zero is expected.
    const int count = bytes.size() < 3 ? 0
                                       : static_cast<unsigned char>(bytes[1]) |
                                             static_cast<unsigned char>(bytes[2]) << 8;
    EXPECT_EQ(store.DescriptionImageCount, std::min({whole, count, kMaxDescriptions})) << run;
    EXPECT_EQ(store.DescriptionCount, 2) << run;
    EXPECT_LE(DescriptionOf(store, "A.LSP").size(), kDescriptionTextWidth) << run;
  }
}

TEST_F(LoadTest, ADirectoryOfTheFilesNameLoadsNoDescriptionsAndKeepsItsAttributes) {
  files({"FOO.LSP"});
  std::filesystem::create_directory(host("LISPFILE.DAT"));
  // A load normally marks the description file read-only and hidden. The attributes are noted
  // beforehand to show that a directory of that name is left out of this.
  const std::uint8_t before = attributes("C:\\LISPFILE.DAT");
  load();
  EXPECT_EQ(store.DescriptionCount, 1);
  EXPECT_EQ(store.DescriptionImageCount, 0);
  EXPECT_EQ(attributes("C:\\LISPFILE.DAT"), before);
}

TEST_F(LoadTest, ThreeHundredTwentyFiveEntriesLoadAndTheNextStopsTheProgram) {
  // The count takes every kind of entry the mask matches, directories included.
  std::filesystem::create_directory(host("SUB.LSP"));
  // The loop makes 324 files, which together with the directory SUB.LSP reach exactly 325.
  for (int i = 1; i < kMaxDescriptions; ++i)
    std::ofstream(host("F" + std::to_string(1000 + i) + ".LSP")) << "x";
  load();
  EXPECT_EQ(state.ListedCount, 325);
  EXPECT_EQ(store.DescriptionCount, 325);

  std::ofstream(host("LAST.LSP")) << "x";
  // Stopping the program arrives here as a ProgramExit exception, so the test can go on to read
  // the farewell screen.
  try {
    load();
    FAIL() << "the 326th entry must stop the program";
  } catch (const platform::ProgramExit& e) {
    EXPECT_EQ(e.code, 0);
  }
  // Checking that every column before the text is blank pins down its exact starting column. The
  // parameter named row hides the fixture's helper, which is why that call is qualified.
  auto textAt = [](int column, int row, const std::string& text) {
    EXPECT_EQ(StoreTest::row(row, column, column + static_cast<int>(text.size()) - 1), text);
    EXPECT_EQ(StoreTest::row(row, 1, column - 1), std::string(column - 1, ' '));
  };
  textAt(13, 10, "Sorry, You have too many files in this directory.");
  textAt(15, 12, "The maximum number of files allowed is: 325");
  textAt(31, 22, "ABORTING");
}

// Of 330 entries only 325 fit. F1330.LSP lies beyond the limit but has a stored description, so it
// takes the last place, where F1325.LSP would have been. Otherwise its text would be missing from
// the table.
TEST_F(LoadTest, AReloadThatKeepsGoesOnPast325WithEveryStoredNameInTheTable) {
  for (int i = 1; i <= kMaxDescriptions + 5; ++i)
    std::ofstream(host("F" + std::to_string(1000 + i) + ".LSP")) << "x";
  descriptionFile({DescHeader(1), DescNamed("F1330.LSP", "last")});
  LoadDescriptionFile(store, "C:", "*.LSP", state.ListedCount, browser::OverLimit::Keep);
  ASSERT_EQ(state.ListedCount, kMaxDescriptions);
  ASSERT_EQ(store.DescriptionCount, kMaxDescriptions);
  EXPECT_EQ(store.DescriptionTable[324].FileName, "F1324.LSP");
  EXPECT_EQ(store.DescriptionTable[325].FileName, "F1330.LSP");
  EXPECT_EQ(DescriptionOf(store, "F1330.LSP"), "last");
  // The stored record found its place in the table, so nothing has to be kept beside it for the
  // next save.
  EXPECT_TRUE(store.SetAside.empty());
}

TEST_F(SaveTest, WritesTheTableByteForByteWithSpareBytesZeroAndHidesTheFile) {
  files({"FOO.LSP", "BAR"});
  DescSlot noisy = DescNamed("FOO.LSP", "old");
  // These bytes lie outside the used parts of the record: byte 0 belongs to no field, and 10 and
  // 50 come after the ends of the short name and text. A save must build each slot anew and not
  // carry them over.
  noisy.byte(0, 0xEE).byte(10, 0x55).byte(50, 0x66);
  DescSlot header = DescHeader(1);
  header.byte(20, 0x77);
  descriptionFile({header, noisy});
  load("*.*");
  store.DescriptionTable[1].Description = "Draws a border";
  ASSERT_TRUE(save());
  // Under "*.*" the description file is itself one of the listed entries, so it gets a record of
  // its own and the count is 3.
  EXPECT_EQ(readHost("LISPFILE.DAT"),
            DescBytes({DescHeader(3), DescNamed("FOO.LSP", "Draws a border"), DescNamed("BAR"),
                       DescNamed("LISPFILE.DAT")}));
  EXPECT_EQ(attributes("C:\\LISPFILE.DAT"), kReadOnlyHidden);
  EXPECT_TRUE(unseenByDos().empty());
}

TEST_F(SaveTest, RecordsTheListingLackedStayWhileTheirFileIsThereAndGoWithIt) {
  files({"FOO.LSP", "NOTE.TXT"});
  descriptionFile({DescHeader(3), DescNamed("GONE.LSP", "deleted"), DescNamed("FOO.LSP", "kept"),
                   DescNamed("FOO.LSP", "a second record")});
  // Neither .LSP name matches this mask, so their records must survive outside the table until the
  // save. There GONE.LSP is dropped for lack of a file, and FOO.LSP is written once, with its
  // first text, after the listed entries.
  load("*.TXT");
  ASSERT_EQ(store.DescriptionCount, 1);
  store.DescriptionTable[1].Description = "a note";
  ASSERT_TRUE(save());
  EXPECT_EQ(readHost("LISPFILE.DAT"), DescBytes({DescHeader(2), DescNamed("NOTE.TXT", "a note"),
                                                 DescNamed("FOO.LSP", "kept")}));

  // A save into another directory carries nothing set aside from this one.
  files({"SUB/X.LSP"});
  // The table is filled by hand and not by a load, so the records kept from the first directory
  // could still be around; FOO.LSP must not turn up in SUB.
  store.DescriptionCount = 1;
  store.DescriptionTable[1] = {"X.LSP", "x"};
  ASSERT_TRUE(save("C:\\SUB"));
  EXPECT_EQ(readHost("SUB/LISPFILE.DAT"), DescBytes({DescHeader(1), DescNamed("X.LSP", "x")}));
}

TEST_F(SaveTest, TheCapAsksFirstAndANoWritesNothingAndSaysSo) {
  for (int i = 1; i <= kMaxDescriptions; ++i)
    std::ofstream(host("F" + std::to_string(1000 + i) + ".LSP")) << "x";
  files({"A.TXT", "B.TXT"});
  descriptionFile({DescHeader(2), DescNamed("A.TXT", "a"), DescNamed("B.TXT", "b")});
  const std::string before = readHost("LISPFILE.DAT");
  load();
  ASSERT_EQ(store.DescriptionCount, 325);
  // No key is queued, so waiting for the answer ends in ProgramExit. Catching it leaves the
  // question on the screen to be read, with the file still unchanged.
  try {
    save();
    ADD_FAILURE() << "the save must ask before it leaves records out";
  } catch (const platform::ProgramExit&) {
  }
  EXPECT_NE(row(10).find("2 descriptions of files not listed would be lost."), std::string::npos)
      << row(10);
  EXPECT_EQ(readHost("LISPFILE.DAT"), before);
  // The n answers the question and Enter leaves the message that follows; the yes below needs no
  // second key.
  keys({"=n", "Enter"});
  EXPECT_FALSE(save());
  EXPECT_EQ(readHost("LISPFILE.DAT"), before);

  keys({"=y"});
  EXPECT_TRUE(save());
  const std::string after = readHost("LISPFILE.DAT");
  // One header plus 325 records makes 326 slots.
  EXPECT_EQ(after.size(), 326 * kDescriptionRecordBytes) << "the file never holds more than 325";
  // Three bytes are enough to compare the count, which sits at offsets 1 and 2.
  EXPECT_EQ(after.substr(0, 3), DescHeader(325).bytes.substr(0, 3));
}

// Whichever host step fails, the file on disk must be entirely the old one or entirely the new
// one, and the return value and the screen must agree with which of them it is.
TEST_F(SaveTest, EveryFailingStepLeavesOneWholeHiddenFileAndAFailureIsTold) {
  files({"FOO.LSP", "NOTE.TXT"});
  const std::string old =
      DescBytes({DescHeader(2), DescNamed("FOO.LSP", "old text"), DescNamed("NOTE.TXT", "kept")});
  const std::string saved =
      DescBytes({DescHeader(2), DescNamed("FOO.LSP", "new text"), DescNamed("NOTE.TXT", "kept")});
  bool result = false;
  // Every round has to start from the same file, table and key queue, because the round before may
  // have replaced the file or left its key unread.
  auto prepare = [&] {
    std::error_code ignored;
    std::filesystem::remove(host("LISPFILE.DAT"), ignored);
    descriptionFile(
        {DescHeader(2), DescNamed("FOO.LSP", "old text"), DescNamed("NOTE.TXT", "kept")});
    load();
    store.DescriptionTable[1].Description = "new text";
    // A successful save does not read the queued Space, so it is removed here before a fresh one
    // is added.
    backend->events.clear();
    keys({"Space"});  // the answer to a failure screen
  };
  auto run = [&] { result = save(); };
  brixel::testing::SweepHostFaults(prepare, run, [&](const brixel::testing::SweepStep&) {
    const std::string now = readHost("LISPFILE.DAT");
    EXPECT_TRUE(now == old || now == saved) << "neither the old file nor the new one";
    EXPECT_TRUE(unseenByDos().empty()) << "a temporary file was left";
    EXPECT_EQ(attributes("C:\\LISPFILE.DAT"), kReadOnlyHidden);
    if (now == old) {
      EXPECT_FALSE(result);
      // An empty queue means the Space was read, which happens only when the failure screen waited
      // for it.
      EXPECT_TRUE(backend->events.empty()) << "the failure was not shown";
      EXPECT_NE(row(12).find("C:\\LISPFILE.DAT"), std::string::npos) << row(12);
    } else {
      EXPECT_TRUE(result);
      EXPECT_FALSE(backend->events.empty()) << "a good save shows no failure";
    }
  });
}

TEST_F(SaveTest, AFileThatStaysReadOnlyIsNotReplaced) {
  files({"FOO.LSP"});
  descriptionFile({DescHeader(1), DescNamed("FOO.LSP", "old text")});
  const std::string before = readHost("LISPFILE.DAT");
  load();
  // The drive is mapped anew only after the load, so the old text is read under the usual mapping
  // and only the save meets the changed one.
  platform::pc().dos.clearDrives();
  drive->map('C', std::nullopt, true);
  store.DescriptionTable[1].Description = "new text";
  keys({"Enter"});
  EXPECT_FALSE(save());
  EXPECT_EQ(readHost("LISPFILE.DAT"), before);
  EXPECT_NE(row(12).find("C:\\LISPFILE.DAT"), std::string::npos) << row(12);
}

TEST_F(SaveTest, ADirectoryOfTheFilesNameIsKeptAndNamedInTheMessage) {
  files({"FOO.LSP"});
  std::filesystem::create_directory(host("LISPFILE.DAT"));
  // With a file inside, a plain remove of the directory would fail, and the checks below would
  // notice if its contents were cleared away.
  files({"LISPFILE.DAT/INSIDE"});
  const std::uint8_t before = attributes("C:\\LISPFILE.DAT");
  load();
  keys({"Enter"});
  EXPECT_FALSE(save());
  EXPECT_TRUE(std::filesystem::is_directory(host("LISPFILE.DAT")));
  EXPECT_TRUE(std::filesystem::exists(host("LISPFILE.DAT/INSIDE")));
  EXPECT_EQ(attributes("C:\\LISPFILE.DAT"), before);
  EXPECT_NE(row(12).find("C:\\LISPFILE.DAT"), std::string::npos) << row(12);
}

TEST_F(SaveTest, TheUsersFilesOfTheOldTemporaryNamesAreNeverTouched) {
  files({"FOO.LSP"});
  // Both files hold a valid image with a description for FOO.LSP. If a load took either for an
  // unfinished save, that text would appear where an empty one is expected.
  const std::string users = DescBytes({DescHeader(1), DescNamed("FOO.LSP", "the user's")});
  writeHost("LISPFILE.$$$", users);
  writeHost("LISPFILE.$$O", users);
  load();
  EXPECT_EQ(DescriptionOf(store, "FOO.LSP"), "");
  ASSERT_TRUE(save());
  EXPECT_EQ(readHost("LISPFILE.$$$"), users);
  EXPECT_EQ(readHost("LISPFILE.$$O"), users);
  EXPECT_EQ(attributes("C:\\LISPFILE.DAT"), kReadOnlyHidden);
  EXPECT_TRUE(unseenByDos().empty());
}

TEST_F(DescribeTest, TheScreenEditsWithEscRestartingAndLosesNoOtherRecord) {
  files({"FOO.LSP", "NOTE.TXT"});
  descriptionFile({DescHeader(2), DescNamed("NOTE.TXT", "note"), DescNamed("FOO.LSP", "old")});
  state.TagCount = 3;
  // Esc throws away the typed "abc" and brings back "old"; End then moves behind it, so the
  // exclamation mark gives "old!".
  keys({"=abc", "Esc", "End", "=!", "Enter"});
  EditFileDescription(store, state, "*.LSP", "FOO.LSP");
  // FOO.LSP now comes first, since listed entries are written before the records kept for files
  // outside the mask.
  EXPECT_EQ(readHost("LISPFILE.DAT"), DescBytes({DescHeader(2), DescNamed("FOO.LSP", "old!"),
                                                 DescNamed("NOTE.TXT", "note")}));
  EXPECT_EQ(state.ListedCount, 1);
  EXPECT_EQ(state.TagCount, 3);

  // Seven characters centred by the same rule as elsewhere start at 40 - 3 = 37.
  EXPECT_EQ(row(2, 37, 43), "FOO.LSP");
  EXPECT_EQ(row(2, 1, 36), std::string(36, ' '));
  EXPECT_EQ(row(5, 5, 20), "Description ==> ");
  EXPECT_EQ(at(5, 5).attr, 0x0F);
  EXPECT_EQ(row(5, 22, 25), "old!");
  EXPECT_EQ(at(22, 5).attr, 0x70);
  // The input field covers columns 22 to 61, the forty characters a description can hold, and
  // column 62 is back to the normal attribute.
  EXPECT_EQ(at(61, 5).attr, 0x70);
  EXPECT_EQ(at(62, 5).attr, 0x07);
}

TEST_F(DescribeTest, TheFirstDescribeOfADirectoryCreatesEachProgramsOwnFile) {
  for (const FileProgram& p : kFilePrograms) {
    const std::string ext(p.Extension);
    // The first character of DescriptionFileName is dropped to get the bare name that the host
    // helpers use.
    const std::string file(p.DescriptionFileName.substr(1));
    files({("FOO." + ext).c_str()});
    DescriptionStore own(p);
    keys({"=abc", "Esc", "=Draws a border", "Enter"});
    EditFileDescription(own, state, p.ProgramMask, "FOO." + ext);
    const std::string bytes = readHost(file);
    // A header and one record of 55 bytes each.
    EXPECT_EQ(bytes.size(), 110u) << file;
    EXPECT_EQ(bytes, DescBytes({DescHeader(1), DescNamed("FOO." + ext, "Draws a border")})) << file;
    EXPECT_EQ(attributes("C:\\" + file), kReadOnlyHidden) << file;
    EXPECT_FALSE(std::filesystem::exists(host("DRAWINGS.DAT")));
    // The file is removed so that the next program's pass does not find it in the directory.
    std::filesystem::remove(host("FOO." + ext));
  }
}

TEST_F(DescribeTest, UnderAnotherMaskItEditsKeepsFortyCharactersAndDropsGoneFiles) {
  files({"FOO.LSP", "NOTE.TXT"});
  descriptionFile({DescHeader(2), DescNamed("GONE.LSP", "deleted"), DescNamed("FOO.LSP", "kept")});
  // Forty digits and five X are typed; the field is full after the digits, so none of the X are
  // stored.
  keys({"=0123456789012345678901234567890123456789XXXXX", "Enter"});
  EditFileDescription(store, state, "*.TXT", "NOTE.TXT");
  EXPECT_EQ(
      readHost("LISPFILE.DAT"),
      DescBytes({DescHeader(2), DescNamed("NOTE.TXT", "0123456789012345678901234567890123456789"),
                 DescNamed("FOO.LSP", "kept")}));
}

// The rewrite still applies the usual rule for unlisted records, so GONE.LSP is dropped and the
// count falls from 2 to 1.
TEST_F(DescribeTest, ANameTheListingLacksEditsNothingButTheFileIsRewritten) {
  files({"FOO.LSP"});
  descriptionFile({DescHeader(2), DescNamed("GONE.LSP", "deleted"), DescNamed("FOO.LSP", "kept")});
  // No key is queued: a name outside the listing must not open the input field, which would wait
  // for one.
  EditFileDescription(store, state, "*.LSP", "OTHER.LSP");
  EXPECT_EQ(readHost("LISPFILE.DAT"), DescBytes({DescHeader(1), DescNamed("FOO.LSP", "kept")}));
  EXPECT_EQ(row(5), std::string(80, ' '));
}

}  // namespace
}  // namespace brixel::lispselect::testing
