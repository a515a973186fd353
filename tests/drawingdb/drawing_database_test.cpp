/*
 * Drives loads and saves of DRAWINGS.DAT on a scratch drive and compares the resulting table, the
 * file's bytes and attributes, and the screen. A load lists a directory by mask, gives the listed
 * names records and fills these from the file by name; a save writes the table first and then the
 * records of unlisted files that still exist. Tests therefore load, edit db.DrawingTable, save,
 * and read the file back. State and db are shared between these calls, so records from a failed
 * save carry over to later loads. Questions and notes are answered by keys queued beforehand.
 */
#include "drawingdb/drawing_database.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "browser/menus.h"
#include "db_fixture.h"
#include "drawingdb/file_store.h"
#include "drawingdb/today.h"
#include "fileops/tagged_files.h"
#include "platform/runtime.h"

namespace brixel::drawingdb {
namespace {

using testing::DatabaseTest;
using testing::DatBytes;
using testing::DatHeader;
using testing::DatSlot;
using testing::DrawingNamed;

// DOS attribute bits: 0x01 is read-only and 0x02 is hidden.
constexpr std::uint8_t kHiddenReadOnly = 0x03;

class LoadTest : public DatabaseTest {};
class SaveTest : public DatabaseTest {};

TEST_F(LoadTest, WithoutAFileEveryListedNameGetsAnEmptyRecordInDosOrder) {
  files({"B.DWG", "A.DWG", "NOTES.TXT", "C"});
  state.TagCount = 3;
  load("C:", "*.DWG");
  EXPECT_EQ(state.TagCount, 0);
  ASSERT_EQ(state.ListedCount, 2);
  ASSERT_EQ(state.DrawingCount, 2);
  EXPECT_EQ(db.ListedNames[1], "B.DWG");
  EXPECT_EQ(db.ListedNames[2], "A.DWG");
  EXPECT_EQ(db.DrawingTable[1].FileName, "B.DWG");
  EXPECT_EQ(db.DrawingTable[2].FileName, "A.DWG");
  EXPECT_EQ(db.DrawingTable[2][Field::Description], "");
  EXPECT_EQ(db.DrawingTable[2].StartDate, 0);
  EXPECT_FALSE(std::filesystem::exists(host("DRAWINGS.DAT")));

  load("C:", "*.");  // a name without an extension is listed and keyed without a dot
  ASSERT_EQ(state.ListedCount, 1);
  EXPECT_EQ(db.DrawingTable[1].FileName, "C");
}

TEST_F(LoadTest, MergesByExactNameFirstRecordWinsAndLeavesTheFileHidden) {
  files({"A.DWG", "B.DWG", "C.DWG"});
  // Five records for three listed names: GONE.DWG has no file, b.dwg differs in case and the
  // second B.DWG comes too late, so just two find a place. C.DWG gets an empty record.
  writeHost(
      "DRAWINGS.DAT",
      DatBytes({DatHeader(5), DrawingNamed("GONE.DWG", "deleted"), DrawingNamed("B.DWG", "first B"),
                DrawingNamed("b.dwg", "lower case"), DrawingNamed("B.DWG", "second B"),
                DrawingNamed("A.DWG", "a").word(147, 36583).text(161, "notes").byte(212, 1)}));
  state.TagCount = 2;
  load();
  ASSERT_EQ(state.DrawingCount, 3);
  // The image count covers all five records read, matched or not.
  EXPECT_EQ(db.FileImageCount, 5);
  EXPECT_EQ(db.DrawingTable[1][Field::Description], "a");
  EXPECT_EQ(db.DrawingTable[1].StartDate, 36583);
  EXPECT_EQ(db.DrawingTable[1][Field::MiscNotes], "notes");
  // The mark is 1 on disk, but a load does not take it over.
  EXPECT_EQ(db.DrawingTable[1].Marked, 0);
  EXPECT_EQ(db.DrawingTable[2][Field::Description], "first B");
  EXPECT_EQ(db.DrawingTable[3][Field::Description], "");
  EXPECT_EQ(state.TagCount, 0);
  EXPECT_EQ(attributes("C:\\DRAWINGS.DAT"), kHiddenReadOnly);
}

TEST_F(LoadTest, ShortOrOverlongFilesAreReadAsFarAsWholeRecordsGo) {
  files({"A.DWG", "B.DWG", "C.DWG"});
  struct Case {
    const char* what;
    std::string bytes;
    int image;
    const char* descriptionOfC;
  };
  const std::string whole = DatBytes({DatHeader(3), DrawingNamed("A.DWG", "a"),
                                      DrawingNamed("B.DWG", "b"), DrawingNamed("C.DWG", "c")});
  // A record counts when all its 213 bytes are there. The first case keeps the header, two records
  // and 100 bytes of the third, so 2 are read; a count of 200 is likewise limited by the 3 records
  // present.
  const Case cases[] = {
      {"count says more than there is", whole.substr(0, 213 * 3 + 100), 2, ""},
      {"only a header", whole.substr(0, 213), 0, ""},
      {"half a header", whole.substr(0, 100), 0, ""},
      {"empty file", "", 0, ""},
      {"count 0", DatBytes({DatHeader(0), DrawingNamed("C.DWG", "c")}), 0, ""},
      {"count above 90",
       DatBytes({DatHeader(200), DrawingNamed("A.DWG", "a"), DrawingNamed("B.DWG", "b"),
                 DrawingNamed("C.DWG", "c")}),
       3, "c"},
  };
  for (const Case& c : cases) {
    // The previous round's load left the file hidden and read-only; plain attributes come back
    // before it is replaced.
    platform::pc().dos.setAttributes("C:\\DRAWINGS.DAT", 0x20);
    writeHost("DRAWINGS.DAT", c.bytes);
    load();
    EXPECT_EQ(db.FileImageCount, c.image) << c.what;
    EXPECT_EQ(state.DrawingCount, 3) << c.what;
    EXPECT_EQ(db.DrawingTable[3][Field::Description], c.descriptionOfC) << c.what;
    EXPECT_EQ(readHost("DRAWINGS.DAT"), c.bytes) << c.what << ": nothing is written";
  }
}

TEST_F(LoadTest, EveryKindOfEntryCountsUnderStarDotStar) {
  files({"SUB/X.DWG", "SUB/Y.TXT"});
  std::filesystem::create_directories(host("SUB/INNER"));
  load("C:\\SUB", "*.*");
  // The five are the two dot entries, X.DWG, Y.TXT and the directory INNER.
  ASSERT_EQ(state.ListedCount, 5);
  EXPECT_EQ(db.ListedNames[1], ".");
  EXPECT_EQ(db.ListedNames[2], "..");
}

TEST_F(LoadTest, NinetyEntriesLoadAndTheNinetyFirstStopsTheProgram) {
  for (int i = 1; i <= 90; ++i) {
    std::ofstream(host("F" + std::to_string(100 + i) + ".DWG")) << "x";
  }
  load();
  EXPECT_EQ(state.ListedCount, 90);
  EXPECT_EQ(state.DrawingCount, 90);

  std::ofstream(host("F999.DWG")) << "x";
  // A cursor shape set by hand, so the last check shows that the stop puts the normal one back.
  platform::pc().screen.cursor = {14, 0};
  // The stop arrives as a ProgramExit exception. Its code 0 tells it apart from the 125 that
  // untilKeysRunOut expects when a wait finds no key.
  try {
    load();
    FAIL() << "the 91st entry must stop the program";
  } catch (const platform::ProgramExit& e) {
    EXPECT_EQ(e.code, 0);
    EXPECT_TRUE(e.keepScreen);
  }
  using brixel::testing::RowText;
  // Checks the cells left of the text as well, so the text must begin exactly at the given column
  // with nothing before it.
  auto textAt = [](int column, int row, const std::string& text) {
    EXPECT_EQ(RowText(row, column, column + static_cast<int>(text.size()) - 1), text);
    EXPECT_EQ(RowText(row, 1, column - 1), std::string(static_cast<std::size_t>(column - 1), ' '));
  };
  textAt(13, 10, "Sorry, You have too many files in this directory.");
  textAt(15, 12, "The maximum number of files allowed is: 90");
  textAt(31, 22, "ABORTING");
  EXPECT_EQ(RowText(1), std::string(80, ' '));
  EXPECT_EQ(platform::pc().screen.cursor, platform::pc().screen.normalCursor());
}

TEST_F(LoadTest, AReloadThatKeepsGoesOnPastNinetyWithEveryStoredNameInTheTable) {
  // F101..F195 in DOS order; the file describes F102 and F193.
  for (int i = 101; i <= 195; ++i) std::ofstream(host("F" + std::to_string(i) + ".DWG")) << "x";
  writeHost("DRAWINGS.DAT", DatBytes({DatHeader(2), DrawingNamed("F193.DWG", "late"),
                                      DrawingNamed("F102.DWG", "early")}));
  // Keep replaces the stop by a choice of 90 out of 95. F193 and F102 are stored and go in first,
  // which leaves 88 places: F101 and F103 to F189. In DOS order F193 then lands in slot 90,
  // straight after F189.
  LoadDrawingDatabase(state, db, "C:", "*.DWG", browser::OverLimit::Keep);
  ASSERT_EQ(state.ListedCount, 90);
  ASSERT_EQ(state.DrawingCount, 90);
  // The stored names, then the others in DOS order up to 90; the table stays in DOS order.
  EXPECT_EQ(db.DrawingTable[1].FileName, "F101.DWG");
  EXPECT_EQ(db.DrawingTable[2].FileName, "F102.DWG");
  EXPECT_EQ(db.DrawingTable[2][Field::Description], "early");
  EXPECT_EQ(db.DrawingTable[89].FileName, "F189.DWG");
  EXPECT_EQ(db.DrawingTable[90].FileName, "F193.DWG");
  EXPECT_EQ(db.DrawingTable[90][Field::Description], "late");
  EXPECT_EQ(db.ListedNames[90], "F193.DWG");
}

TEST_F(SaveTest, WritesHeaderAndTableByteForByteAndHidesTheFile) {
  files({"A.DWG", "B"});
  load("C:", "*.*");
  ASSERT_EQ(state.DrawingCount, 2);
  db.DrawingTable[1].Set(Field::Description, "first");
  db.DrawingTable[1].StartDate = 36524;
  // A mark set in memory is written to byte 212, although loading ignores it.
  db.DrawingTable[2].Marked = 1;
  SaveDrawingDatabase(state, db, "C:");
  EXPECT_EQ(readHost("DRAWINGS.DAT"),
            DatBytes({DatHeader(2), DrawingNamed("A.DWG", "first").word(147, 36524),
                      DrawingNamed("B").byte(212, 1)}));
  EXPECT_EQ(attributes("C:\\DRAWINGS.DAT"), kHiddenReadOnly);
  EXPECT_TRUE(unseenByDos().empty());

  // The listing under *.* now holds the file itself: it gets a record of its own.
  load("C:", "*.*");
  EXPECT_EQ(state.DrawingCount, 3);
  EXPECT_EQ(db.DrawingTable[1][Field::Description], "first");
}

TEST_F(SaveTest, AFileWithItsSpareBytesSetLoadsAndIsWrittenBackWithThemZero) {
  files({"A.DWG", "B.DWG", "NOTE.TXT"});
  // Another program's file: spare bytes everywhere, a high count byte, stale text behind
  // shorter strings, marks set.
  DatSlot header = DatHeader(3).byte(2, 0x01);
  // Byte 2, set above, is the count's high byte: read as a word the count would be 0x0103, or 259,
  // where the low byte alone gives 3. Everything behind it is filler.
  for (std::size_t i = 3; i < kRecordBytes; ++i) header.byte(i, 0xA5);
  auto dirty = [](DatSlot r) {
    r.byte(0, 0x5A).byte(212, 1);
    // Bytes inside the text slots are dirtied just where they are zero, so live text survives:
    // byte 15 is the description's first character, kept as b in B.DWG but turned into a stray ~
    // behind length 0 in A.DWG.
    for (std::size_t at : {15u, 30u, 70u, 100u, 150u, 170u, 200u}) {
      if (r.bytes[at] == 0) r.byte(at, '~');
    }
    return r;
  };
  writeHost("DRAWINGS.DAT",
            DatBytes({header, dirty(DrawingNamed("B.DWG", "b").text(65, "N1").word(147, 32872)),
                      dirty(DrawingNamed("NOTE.TXT", "kept")), dirty(DrawingNamed("A.DWG"))}));
  load();
  ASSERT_EQ(db.FileImageCount, 3) << "the count is the low byte alone";
  EXPECT_EQ(db.DrawingTable[2][Field::DrawingNo], "N1");
  EXPECT_EQ(db.DrawingTable[2].Marked, 0);
  SaveDrawingDatabase(state, db, "C:");
  // Rewritten in table order, A.DWG before B.DWG, with the unlisted NOTE.TXT behind them; filler,
  // stray text and marks are gone.
  EXPECT_EQ(readHost("DRAWINGS.DAT"),
            DatBytes({DatHeader(3), DrawingNamed("A.DWG"),
                      DrawingNamed("B.DWG", "b").text(65, "N1").word(147, 32872),
                      DrawingNamed("NOTE.TXT", "kept")}));
}

TEST_F(SaveTest, KeepsRecordsOfOtherFilesStillPresentAndDropsDeletedOnes) {
  files({"A.DWG", "B.DWG", "NOTE.TXT"});
  writeHost("DRAWINGS.DAT",
            DatBytes({DatHeader(4), DrawingNamed("NOTE.TXT", "text file"),
                      DrawingNamed("GONE.DWG", "deleted"), DrawingNamed("A.DWG", "old a"),
                      DrawingNamed("NOTE.TXT", "second copy")}));
  load("C:", "*.DWG");
  db.DrawingTable[1].Set(Field::Description, "new a");
  SaveDrawingDatabase(state, db, "C:");
  // Two listed records plus one kept make 3. The old a gives way to the table's record, GONE.DWG
  // has no file any more, and of the two NOTE.TXT records the first stays.
  EXPECT_EQ(readHost("DRAWINGS.DAT"),
            DatBytes({DatHeader(3), DrawingNamed("A.DWG", "new a"), DrawingNamed("B.DWG"),
                      DrawingNamed("NOTE.TXT", "text file")}));
}

// Trimmed text of a screen row.
std::string Shown(int y) {
  std::string r = brixel::testing::RowText(y);
  const auto first = r.find_first_not_of(' ');
  // A blank row has no first character, and substr from npos would throw, so it gives an empty
  // string. Text at indexes 10 to 14 yields 14 - 10 + 1 = 5 characters.
  return first == std::string::npos ? "" : r.substr(first, r.find_last_not_of(' ') - first + 1);
}

// C: holds D000..D0nn.DWG, each described, and X000..X059.DXF; the table lists the DXFs and
// one of them gets a description.
class SaveCapTest : public SaveTest {
 protected:
  // Returns the file's bytes as they are before any save. The limit is 90 records and the 60
  // listed DXFs take their places first, so at most 30 of the described drawings fit beside them.
  std::string Prepare(int described) {
    std::vector<DatSlot> onDisk{DatHeader(static_cast<std::uint16_t>(described))};
    for (int i = 0; i < described; ++i) {
      const std::string name = Name("D", i) + ".DWG";
      std::ofstream(host(name)) << "x";
      onDisk.push_back(DrawingNamed(name, "drawing " + std::to_string(i)));
    }
    for (int i = 0; i < 60; ++i) std::ofstream(host(Name("X", i) + ".DXF")) << "x";
    writeHost("DRAWINGS.DAT", DatBytes(onDisk));
    load("C:", "*.DXF");
    EXPECT_EQ(state.DrawingCount, 60);
    db.DrawingTable[5].Set(Field::Description, "the new one");
    // Slot 5 holds whichever DXF the listing put there, so its name is remembered for the later
    // lookup in the file.
    edited = db.DrawingTable[5].FileName.str();
    EXPECT_EQ(edited.substr(0, 1), "X");
    return readHost("DRAWINGS.DAT");
  }
  static std::string Name(const char* prefix, int i) {
    // Pads to three digits, for i from 0 to 999: 7 becomes 1007, loses its first digit and gives
    // D007.
    std::string n = std::to_string(1000 + i).substr(1);
    return prefix + n;
  }
  // Descriptions the file holds, by name, read from its bytes.
  std::map<std::string, std::string> Described() const {
    const std::string bytes = readHost("DRAWINGS.DAT");
    std::map<std::string, std::string> out;
    // A stored string is a length byte followed by its characters. The cast keeps a length above
    // 127 from turning negative where char is signed.
    const auto text = [&](std::size_t at) {
      return bytes.substr(at + 1, static_cast<unsigned char>(bytes[at]));
    };
    const std::size_t count = static_cast<unsigned char>(bytes[1]);
    EXPECT_EQ(bytes.size(), kRecordBytes * (count + 1));
    // The size check above does not end the function, so the loop also stops at the last whole
    // record. Undescribed records are entered with empty text, and equal names collapse into one
    // entry, so the map's size counts distinct names.
    for (std::size_t i = 1; i <= count && kRecordBytes * (i + 1) <= bytes.size(); ++i) {
      out[text(kRecordBytes * i + 1)] = text(kRecordBytes * i + 14);
    }
    return out;
  }
  std::string edited;  // the DXF that got a description
};

TEST_F(SaveCapTest, NoWritesNothingAndSaysSoKeepingTheEditInTheTable) {
  const std::string before = Prepare(60);
  for (const char* answer : {"=N", "Esc"}) {
    keys({"=X", answer, "Space"});  // a key that answers nothing beeps; then the note's key
    EXPECT_FALSE(SaveDrawingDatabase(state, db, "C:")) << answer;
    // An empty queue means that the wrong key, the answer and the note's key were all consumed.
    EXPECT_TRUE(backend->events.empty()) << answer;
    EXPECT_EQ(readHost("DRAWINGS.DAT"), before) << answer;
    EXPECT_EQ(db.DrawingTable[5][Field::Description], "the new one");
    EXPECT_TRUE(unseenByDos().empty()) << answer;
  }
  // What the question and the note said, checked on a last run that stops at each.
  keys({});
  // With no key queued the run ends at the question, whose text can then be read from the screen.
  // Of 60 + 60 records 90 fit, so 30 would be lost.
  untilKeysRunOut([&] { SaveDrawingDatabase(state, db, "C:"); });
  EXPECT_EQ(Shown(10), "30 descriptions of files not listed would be lost.");
  EXPECT_EQ(Shown(12), "Save anyway? N");
  keys({"=n"});
  untilKeysRunOut([&] { SaveDrawingDatabase(state, db, "C:"); });
  EXPECT_EQ(Shown(10), "The changes were not saved:");
  EXPECT_EQ(Shown(12), "C:\\DRAWINGS.DAT");
  EXPECT_EQ(Described().size(), 60u) << "all 60 drawing descriptions are still there";
}

TEST_F(SaveCapTest, YesSavesTheTableAndAsManyKeptRecordsAsFit) {
  Prepare(60);
  keys({"=y"});
  EXPECT_TRUE(SaveDrawingDatabase(state, db, "C:"));
  const auto described = Described();
  // The 60 listed DXFs plus the first 30 drawings, D000 to D029, reach the limit of 90.
  EXPECT_EQ(described.size(), 90u);
  EXPECT_EQ(described.at(edited), "the new one");
  EXPECT_EQ(described.at("D029.DWG"), "drawing 29") << "the first kept records in file order";
  EXPECT_FALSE(described.contains("D030.DWG"));
}

TEST_F(SaveCapTest, WhenEverythingFitsNothingIsAsked) {
  Prepare(20);
  EXPECT_TRUE(SaveDrawingDatabase(state, db, "C:"));  // no key queued: a question would stop
  const auto described = Described();
  EXPECT_EQ(described.size(), 80u);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(described.at(Name("D", i) + ".DWG"), "drawing " + std::to_string(i));
  EXPECT_EQ(described.at(edited), "the new one");
}

TEST_F(SaveTest, AFailedSaveShowsTheFailureScreenAndLeavesTheOldFileAsItWas) {
  files({"A.DWG"});
  const std::string old = DatBytes({DatHeader(1), DrawingNamed("A.DWG", "old")});
  struct Case {
    const char* what;
    const char* dir;
    std::function<void()> block;  // makes the save fail
    std::function<void()> unblock;
  };
  const Case cases[] = {
      // The new file cannot take the old one's place.
      {"no step into place",
       "C:", [] { platform::pc().dos.faults.reset(platform::HostCall::Rename, 1); },
       [] { platform::pc().dos.faults.reset(); }},
      {"disk full", "C:\\SUB",
       [] { platform::pc().dos.faults.reset(platform::HostCall::Write, 1, true); },
       [] { platform::pc().dos.faults.reset(); }},
      {"the directory went away", "C:\\SUB",
       [&] { std::filesystem::rename(host("SUB"), host("GONE")); },
       [&] { std::filesystem::rename(host("GONE"), host("SUB")); }},
  };
  files({"SUB/A.DWG"});
  for (const Case& c : cases) {
    const std::string dir = c.dir;
    const std::string rel = dir == "C:" ? "DRAWINGS.DAT" : "SUB/DRAWINGS.DAT";
    writeHost(rel, old);
    load(dir, "*.DWG");
    db.DrawingTable[1].Set(Field::Description, "new");
    // Blocked only after the load and the edit have succeeded, and unblocked before the checks,
    // which need the directory back under its own name.
    c.block();
    keys({"Space"});
    const bool saved = SaveDrawingDatabase(state, db, dir);
    c.unblock();
    EXPECT_FALSE(saved) << c.what;
    EXPECT_TRUE(backend->events.empty()) << c.what << ": one key ends the screen";
    EXPECT_EQ(db.DrawingTable[1][Field::Description], "new") << c.what;
    EXPECT_EQ(readHost(rel), old) << c.what;
    EXPECT_EQ(attributes(dir + "\\DRAWINGS.DAT"), kHiddenReadOnly) << c.what;
    EXPECT_TRUE(unseenByDos().empty()) << c.what;
  }
  // The screen it showed, stopped while it waits.
  platform::pc().dos.faults.reset(platform::HostCall::Write, 1, true);
  keys({});
  untilKeysRunOut([&] { SaveDrawingDatabase(state, db, "C:"); });
  platform::pc().dos.faults.reset();
  EXPECT_EQ(Shown(10), "The data base could not be written:");
  EXPECT_EQ(Shown(12), "C:\\DRAWINGS.DAT");
  EXPECT_EQ(Shown(14), "Press any key.");
  EXPECT_EQ(at(27, 10).attr, 0x0E);
}

TEST_F(SaveTest, WhatASaveCouldNotWriteStaysForTheRunAndTheNextGoodSaveWritesIt) {
  files({"A.DWG", "B.DWG", "N.TXT"});
  writeHost("DRAWINGS.DAT", DatBytes({DatHeader(1), DrawingNamed("N.TXT", "note")}));
  const std::string before = readHost("DRAWINGS.DAT");
  load();
  db.DrawingTable[2].Set(Field::Description, "edited b");
  platform::pc().dos.faults.reset(platform::HostCall::Write, 1, true);
  keys({"Space"});
  // The records this save could not write stay in memory, the blank one of A.DWG included, and
  // take part in the following loads.
  ASSERT_FALSE(SaveDrawingDatabase(state, db, "C:"));
  platform::pc().dos.faults.reset();
  EXPECT_EQ(readHost("DRAWINGS.DAT"), before);

  // Every listing of the directory shows it; one of another mask keeps it aside.
  load();
  EXPECT_EQ(db.DrawingTable[2][Field::Description], "edited b");
  load("C:", "*.TXT");
  EXPECT_EQ(db.DrawingTable[1][Field::Description], "note");
  db.DrawingTable[1].Set(Field::Description, "new note");
  ASSERT_TRUE(SaveDrawingDatabase(state, db, "C:"));
  // N.TXT comes first as the only listed name; A.DWG and B.DWG follow from the failed save, as the
  // file on disk never held them.
  EXPECT_EQ(readHost("DRAWINGS.DAT"),
            DatBytes({DatHeader(3), DrawingNamed("N.TXT", "new note"), DrawingNamed("A.DWG"),
                      DrawingNamed("B.DWG", "edited b")}));
  EXPECT_TRUE(db.Unsaved.empty());
}

TEST_F(SaveTest, TheUsersFilesOfTheOldTemporaryNamesAreNeverTouched) {
  files({"A.DWG"});
  writeHost("DRAWINGS.$$$", "the user's");
  writeHost("DRAWINGS.$$O", "the user's too");
  load();
  db.DrawingTable[1].Set(Field::Description, "saved");
  ASSERT_TRUE(SaveDrawingDatabase(state, db, "C:"));
  load();
  EXPECT_EQ(db.DrawingTable[1][Field::Description], "saved");
  EXPECT_EQ(readHost("DRAWINGS.$$$"), "the user's");
  EXPECT_EQ(readHost("DRAWINGS.$$O"), "the user's too");
  EXPECT_TRUE(unseenByDos().empty());

  // Moved into a subdirectory, it arrives whole and leaves.
  files({"SUB/X.DWG"});
  state.CurrentDirectory = "C:";
  load("C:", "*.*");
  browser::BrowserState browsing{state};
  browser::MenuState menus;
  menus.MenuValue = "C:\\SUB";
  // Tagged only after the load, because a load sets TagCount back to 0. Tag slots count from 1,
  // and MenuValue names the target directory.
  state.TagList[1].Name = "DRAWINGS.$$$";
  state.TagCount = 1;
  fileops::MoveTaggedFiles(browsing, menus, {fileops::kDrawingProfile, DrawingFileStore(db)});
  EXPECT_EQ(readHost("SUB/DRAWINGS.$$$"), "the user's");
  EXPECT_FALSE(std::filesystem::exists(host("DRAWINGS.$$$")));
  EXPECT_EQ(readHost("DRAWINGS.$$O"), "the user's too");
  EXPECT_TRUE(unseenByDos().empty());
}

TEST_F(SaveTest, ASubdirectoryGetsItsOwnFile) {
  files({"SUB/P.DWG"});
  load("C:\\SUB", "*.DWG");
  db.DrawingTable[1].Set(Field::Group, "G");
  SaveDrawingDatabase(state, db, "C:\\SUB");
  EXPECT_EQ(readHost("SUB/DRAWINGS.DAT"),
            DatBytes({DatHeader(1), DrawingNamed("P.DWG").text(134, "G")}));
  EXPECT_FALSE(std::filesystem::exists(host("DRAWINGS.DAT")));
}

TEST(GetToday, IsTheDayNumberOfTheClocksDate) {
  platform::DateTime t;
  t.year = 2000;
  t.month = 2;
  t.day = 29;
  platform::pc().clock.fix(t);
  // Counting from 1 January 1900 as day 0, 1 January 2000 is 36524; 31 days of January and 28 of
  // February more give 36583.
  EXPECT_EQ(GetToday(), 36583);
}

}  // namespace
}  // namespace brixel::drawingdb
