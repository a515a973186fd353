// F3 and F4 in KORVEN and MASTIL, run headless: what lands at the target and what stays at
// the source, the overwrite question, the descriptions carried, and the files that cannot go.
#include <gtest/gtest.h>

#include <set>

#include "e2e/fileops_fixture.h"

namespace brixel::e2e {
namespace {

// The source record of A.DWG also holds P-1042 and a start date, while the expected record is
// built from name and description alone. Comparing the whole database therefore proves that
// neither of the other two fields travels with a copy.
TEST(CarryFiles, CopyIntoASubdirectoryTakesTheTitleBlockFileAndTheDescriptionOnly) {
  struct Case {
    const char* program;
    const char* keys;
    // Records expected in SUB's database, in file order: SUB's own X.DWG keeps first place and the
    // added records follow it.
    std::vector<DatSlot> sub;
  };
  const Case cases[] = {
      {"korven",
       "F4 \"c\" Down Enter",
       {DrawingNamed("X.DWG", "Basement"), DrawingNamed("A.DWG", "Ground floor")}},
      {"mastil",
       "Tab Right Tab F4 \"c\" Down Enter",
       {DrawingNamed("X.DWG", "Basement"), DrawingNamed("A.DWG", "Ground floor"),
        DrawingNamed("B.DWG", "Roof")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    Scratch s(std::string("carry-copy-") + c.program);
    Drawings(s);
    // Taken before the run, so that the comparison afterwards shows a copy leaves the source's
    // database byte for byte as it was.
    const std::string rootDb = s.read("DRAWINGS.DAT");
    const RunResult r = Selector(s, c.program, c.keys);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(s.read("SUB/A.DWG"), s.read("A.DWG"));
    EXPECT_EQ(s.read("SUB/A.DAT"), s.read("A.DAT"));
    EXPECT_EQ(s.read("SUB/DRAWINGS.DAT"), DrawingsDat(c.sub));
    EXPECT_EQ(s.read("DRAWINGS.DAT"), rootDb);
    EXPECT_TRUE(s.exists("A.DWG"));
  }
}

TEST(CarryFiles, MoveOntoAFloppyLeavesNothingOfTheDrawingBehind) {
  Scratch s("carry-move");
  Drawings(s);
  fs::create_directories(s.root() / "a");
  const std::string rootDb = s.read("DRAWINGS.DAT");
  // The contents have to be read now, because a successful move erases both files. The second half
  // compares against them too, which works because Drawings writes the same bytes into every
  // scratch directory.
  const std::string drawing = s.read("A.DWG");
  const std::string titleBlock = s.read("A.DAT");
  RunOptions opt;
  // Each drive is a letter and a host folder, joined by semicolons; a capacity after a comma gives
  // the floppy its size.
  opt.env["BRIXEL_DRIVES"] =
      "C=" + s.drive().string() + ";A=" + (s.root() / "a").string() + ",1440K";
  const RunResult r = Selector(s, "korven", "F3 \"a\" Enter", opt);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadAll(s.root() / "a/A.DWG"), drawing);
  EXPECT_EQ(ReadAll(s.root() / "a/A.DAT"), titleBlock);
  EXPECT_EQ(ReadAll(s.root() / "a/DRAWINGS.DAT"),
            DrawingsDat({DrawingNamed("A.DWG", "Ground floor")}));
  EXPECT_FALSE(s.exists("A.DWG"));
  EXPECT_FALSE(s.exists("A.DAT"));
  // Only the files go: the source's database is not rewritten, so A.DWG's record stays in it after
  // the drawing has left.
  EXPECT_EQ(s.read("DRAWINGS.DAT"), rootDb);

  // A drawing that cannot be erased is not moved at all.
  Scratch t("carry-move-readonly");
  Drawings(t);
  fs::create_directories(t.root() / "a");
  // On a POSIX host, erasing a file depends on the permissions of its directory, not its own, so
  // the host alone would let this one go. The refusal has to come from the program heeding the
  // file's read-only mode.
  fs::permissions(t.path("A.DWG"), fs::perms::owner_read);
  // The options are reused from the first half, so the drives must be pointed at the new scratch
  // directory, or C: would still be the old one.
  opt.env["BRIXEL_DRIVES"] =
      "C=" + t.drive().string() + ";A=" + (t.root() / "a").string() + ",1440K";
  const RunResult ro = Selector(t, "korven", "F3 \"a\" Enter", opt);
  EXPECT_EQ(ro.exitCode, 0) << ro.err;
  // Empty means no drawing, no title block file and no database either: the refusal leaves no
  // trace on the floppy.
  EXPECT_TRUE(fs::is_empty(t.root() / "a"));
  EXPECT_EQ(t.read("A.DWG"), drawing);
  EXPECT_EQ(t.read("A.DAT"), titleBlock);
}

TEST(CarryFiles, AnExistingTargetIsReplacedOnlyOnYes) {
  // S-7 belongs to the target alone. The source's record has P-1042 in the same field, so the
  // value found after the run tells which record it came from.
  const auto subRecord = DrawingNamed("A.DWG", "Old plan").text(datfield::NumProject, "S-7");
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "Y" : "N");
    Scratch s(std::string("carry-overwrite-") + (yes ? "y" : "n"));
    Drawings(s);
    s.write("SUB/A.DWG", "older drawing");
    // Replaces the database that Drawings made, adding a record for the older A.DWG. SUB still has
    // no A.DAT, which lets the N case show that the title block file is held back together with
    // its drawing.
    s.write("SUB/DRAWINGS.DAT", DrawingsDat({DrawingNamed("X.DWG", "Basement"), subRecord}));
    const std::string subDb = s.read("SUB/DRAWINGS.DAT");
    const RunResult r =
        Selector(s, "korven", std::string("F4 \"c\" Down Enter snap ") + (yes ? "\"Y\"" : "\"N\""));
    ASSERT_GE(r.screens.size(), 1u) << r.err;
    const Screen& q = r.screens[0];
    // The snapshot is taken before the answer is typed, so the N at the end is what the question
    // offers by itself. The text is 25 characters from column 25, and the box's corners stand one
    // column to its left, on the rows above and below.
    EXPECT_EQ(q.text(10, 25, 25), "A.DWG Exists Overwrite? N");
    EXPECT_EQ(q.text(9, 24, 1), "┌");
    EXPECT_EQ(q.text(11, 24, 1), "└");
    EXPECT_EQ(q.text(5, 1, 80), std::string(80, ' '));  // asked on a cleared screen
    if (yes) {
      EXPECT_EQ(s.read("SUB/A.DWG"), s.read("A.DWG"));
      // On Y the record is updated in its place after X.DWG: "Old plan" gives way to "Ground
      // floor" and S-7 stays.
      auto updated = subRecord;
      updated.text(14, "Ground floor");
      EXPECT_EQ(s.read("SUB/DRAWINGS.DAT"),
                DrawingsDat({DrawingNamed("X.DWG", "Basement"), updated}));
      EXPECT_FALSE(
          ShowsFailure(r.screens.back(), "The file could not be created:", "C:\\SUB\\A.DWG"));
    } else {
      EXPECT_EQ(s.read("SUB/A.DWG"), "older drawing");
      EXPECT_EQ(s.read("SUB/DRAWINGS.DAT"), subDb);
      EXPECT_FALSE(s.exists("SUB/A.DAT"));
    }
    EXPECT_EQ(r.exitCode, 0) << r.err;
  }
}

TEST(CarryFiles, TargetRecordsOfFilesTheMaskDoesNotListAreKept) {
  Scratch s("carry-mask");
  // The root gets no DRAWINGS.DAT, so X.BAK has no description to bring and its new record is
  // built from the name alone.
  MadeInOrder(s, "X.BAK", "backup");
  std::vector<DatSlot> five;
  for (const char* n : {"D1.DWG", "D2.DWG", "D3.DWG", "D4.DWG", "D5.DWG"}) {
    MadeInOrder(s, std::string("FIVE/") + n, n);
    five.push_back(DrawingNamed(n, std::string("Sheet ") + n).text(datfield::NumProject, "P-9"));
  }
  s.write("FIVE/DRAWINGS.DAT", DrawingsDat(five));
  const RunResult r = Selector(s, "korven", "Alt-F2 \"*.BAK\" Enter Right F4 \"c\" Down Enter");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(s.read("FIVE/X.BAK"), "backup");
  const std::string db = s.read("FIVE/DRAWINGS.DAT");
  // One header, one new record and five kept ones make 7 blocks of 213 bytes, 1491 in all. This is
  // an ASSERT because db[1], the record count, must not be read from an empty string.
  ASSERT_EQ(db.size(), 213u * 7) << "header, X.BAK and the five kept records";
  EXPECT_EQ(db[1], 6);
  // Whole records are searched for, so a kept record that lost its P-9 would fail, while the order
  // of the records is left open.
  for (const auto& r5 : five) EXPECT_NE(db.find(r5.bytes), std::string::npos);
  EXPECT_NE(db.find(DrawingNamed("X.BAK").bytes), std::string::npos);
}

// A title block file has its drawing's name with the extension DAT. For DRAWINGS.PRN that would be
// DRAWINGS.DAT, the directory's database, so the rule needs this exception.
TEST(CarryFiles, ADatabaseFileIsNeverCarriedAsATitleBlockFile) {
  Scratch s("carry-prn");
  MadeInOrder(s, "DRAWINGS.PRN", "printed list");
  MadeInOrder(s, "DRAWINGS.DAT", DrawingsDat({DrawingNamed("DRAWINGS.PRN", "Plot log")}));
  // A.DWG does not match the *.PRN mask and has no record beforehand, so the target's database is
  // expected without one.
  MadeInOrder(s, "DIR/A.DWG", "drawing");
  const RunResult r = Selector(s, "korven", "Alt-F2 \"*.PRN\" Enter Right F4 \"c\" Down Enter");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(s.read("DIR/DRAWINGS.PRN"), "printed list");
  EXPECT_EQ(s.read("DIR/DRAWINGS.DAT"), DrawingsDat({DrawingNamed("DRAWINGS.PRN", "Plot log")}));
}

TEST(CarryFiles, ATargetDatabaseNeverGrowsPastNinetyRecords) {
  // 89 listed drawings; a kept record of an unlisted file makes the 90th.
  for (const bool kept : {false, true}) {
    SCOPED_TRACE(kept ? "with a kept record" : "listed only");
    Scratch s(std::string("carry-cap-") + (kept ? "kept" : "listed"));
    s.write("A.DWG", "drawing A");
    std::vector<DatSlot> records;
    for (int i = 1; i <= 89; ++i) s.write("FULL/F" + std::to_string(i) + ".DWG", "f");
    if (kept) {
      s.write("FULL/K.BAK", "backup");
      records.push_back(DrawingNamed("K.BAK", "Kept"));
    }
    s.write("FULL/DRAWINGS.DAT", DrawingsDat(records));
    // Directories: C:\, C:\FULL, C:\SUB.
    const RunResult r = Selector(s, "korven", "F4 \"c\" Down Enter snap Enter");
    ASSERT_GE(r.screens.size(), 1u) << r.err;
    // Both cases send the same keys and take the same snapshot; the failure may appear only when
    // 89 listed files, K.BAK and A.DWG would make 91 records.
    EXPECT_EQ(
        ShowsFailure(r.screens[0],
                     "The target's data base holds 90 records already; not carried:", "C:\\A.DWG"),
        kept);
    EXPECT_EQ(s.exists("FULL/A.DWG"), !kept);
    const std::string db = s.read("FULL/DRAWINGS.DAT");
    // The 89 drawings start without records and gain them when the database is saved, so with
    // A.DWG the count is 90. A refusal leaves the one record of K.BAK.
    EXPECT_EQ(db[1], kept ? 1 : 90);
    EXPECT_TRUE(KeptReadOnlyHidden(s.path("FULL/DRAWINGS.DAT"))) << "refused or saved alike";
    EXPECT_EQ(r.exitCode, 0) << r.err;
  }
}

TEST(CarryFiles, ADirectoryOfSixtyFourCharactersTakesTheWholeNames) {
  Scratch s("carry-deep");
  s.write("A.DWG", "drawing A");
  s.write("A.DAT", "title block of A");
  s.write("DRAWINGS.DAT", DrawingsDat({GroundFloor()}));
  // C:\AAAAAAAA\...\FFFFFFFF\GGGGGGG: 64 characters with the drive, seven levels down.
  std::string rel;
  for (const char* part :
       {"AAAAAAAA", "BBBBBBBB", "CCCCCCCC", "DDDDDDDD", "EEEEEEEE", "FFFFFFFF", "GGGGGGG"}) {
    rel += std::string(rel.empty() ? "" : "/") + part;
  }
  // Six names of 8 and one of 7 make 55, six separators make 61, and the "C:\" in front brings it
  // to 64.
  ASSERT_EQ(rel.size() + 3, 64u);
  fs::create_directories(s.path(rel));
  // Directories: C:\, then the chain (before SUB) down to its end.
  const RunResult r = Selector(s, "korven", "F4 \"c\" Down Down Down Down Down Down Down Enter");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(s.read(rel + "/A.DWG"), s.read("A.DWG"));
  EXPECT_EQ(s.read(rel + "/A.DAT"), s.read("A.DAT"));
  EXPECT_EQ(s.read(rel + "/DRAWINGS.DAT"), DrawingsDat({DrawingNamed("A.DWG", "Ground floor")}));
  std::set<std::string> names;
  // The full listing is compared, so a file created under a shortened name would show up as a
  // stray entry.
  for (const auto& e : fs::directory_iterator(s.path(rel))) names.insert(e.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"A.DWG", "A.DAT", "DRAWINGS.DAT"}));
}

TEST(CarryFiles, AMoveWhoseTargetDatabaseCannotBeWrittenLeavesTheDrawingWhereItWas) {
  Scratch s("carry-move-nodb");
  Drawings(s);
  // A directory cannot be created where an ordinary file has the name, so the fixture's database
  // has to go first.
  fs::remove(s.path("SUB/DRAWINGS.DAT"));
  fs::create_directories(s.path("SUB/DRAWINGS.DAT"));  // DOS cannot create the file over it
  const std::string drawing = s.read("A.DWG");
  const RunResult r = Selector(s, "korven", "F3 \"c\" Down Enter snap Enter");
  ASSERT_GE(r.screens.size(), 1u) << r.err;
  EXPECT_TRUE(
      ShowsFailure(r.screens[0], "The data base could not be written:", "C:\\SUB\\DRAWINGS.DAT"))
      << r.screens[0].text(10, 1, 80);
  EXPECT_EQ(s.read("A.DWG"), drawing);
  EXPECT_TRUE(s.exists("A.DAT"));
  // The move is all or nothing: with no database record written, neither file may remain in SUB,
  // and both must still be at the source.
  EXPECT_FALSE(s.exists("SUB/A.DWG"));
  EXPECT_FALSE(s.exists("SUB/A.DAT"));
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

// Each bad target shows its screen and loses nothing.
TEST(CarryFiles, TargetsThatCannotBeWrittenAreReported) {
  struct Case {
    const char* name;
    void (*prepare)(const Scratch&);
    const char* keys;
    const char* drives;  // beside C:, "" for none
    const char* what;
    const char* path;
  };
  const Case cases[] = {
      {"read-only",
       [](const Scratch& s) {
         // An existing target brings up the overwrite question first, which is why the keys hold a
         // Y before the failure can appear.
         s.write("SUB/A.DWG", "kept");
         fs::permissions(s.path("SUB/A.DWG"), fs::perms::owner_read);
       },
       "F4 \"c\" Down Enter \"Y\"", "", "The file could not be created:", "C:\\SUB\\A.DWG"},
      {"directory", [](const Scratch& s) { fs::create_directories(s.path("SUB/A.DWG")); },
       "F4 \"c\" Down Enter \"Y\"", "", "The file could not be created:", "C:\\SUB\\A.DWG"},
      {"copy-itself", [](const Scratch&) {}, "F4 \"d\" Enter \"Y\"",
       "D=", "A file cannot be copied onto itself:", "D:\\A.DWG"},
      {"move-itself", [](const Scratch&) {}, "F3 \"d\" Enter \"Y\"",
       "D=", "A file cannot be copied onto itself:", "D:\\A.DWG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scratch s(std::string("carry-bad-") + c.name);
    Drawings(s);
    // Runs after Drawings, so that it can add to the fixture's files, and before the source is
    // read for comparison.
    c.prepare(s);
    const std::string drawing = s.read("A.DWG");
    const std::string titleBlock = s.read("A.DAT");
    const std::string rootDb = s.read("DRAWINGS.DAT");
    RunOptions opt;
    // "D=" is only a marker, since the folder is not known until the scratch directory exists. D:
    // is then given the same folder as C:, so C:\A.DWG and D:\A.DWG are one file under two names,
    // and comparing the paths as text would not reveal it.
    if (std::string(c.drives) == "D=") {
      opt.env["BRIXEL_DRIVES"] = "C=" + s.drive().string() + ";D=" + s.drive().string();
    }
    const RunResult r = Selector(s, "korven", std::string(c.keys) + " snap Enter", opt);
    ASSERT_GE(r.screens.size(), 1u) << r.err;
    EXPECT_TRUE(ShowsFailure(r.screens[0], c.what, c.path)) << r.screens[0].text(10, 1, 80);
    // For the two cases of a file onto itself this matters most: opening the target for writing
    // would empty the source.
    EXPECT_EQ(s.read("A.DWG"), drawing);
    EXPECT_EQ(s.read("A.DAT"), titleBlock);
    EXPECT_EQ(s.read("DRAWINGS.DAT"), rootDb);
    EXPECT_EQ(r.exitCode, 0) << r.err;
  }
}

}  // namespace
}  // namespace brixel::e2e
