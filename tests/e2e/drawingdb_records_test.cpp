// DRAWINGS.DAT through KORVEN, run headless: the describe command writes it, the views and the
// panel show it, the file limit stops the program, the new-record form appends to it.
#include <gtest/gtest.h>

#include <vector>

#include "e2e/e2e_support.h"

namespace brixel::e2e {
namespace {

// Files made one clock tick apart, so that DOS order is the order they are made in.
void Files(const Scratch& s, std::initializer_list<const char*> names) {
  for (const char* n : names) {
    s.write(n, "x");
    // 15 million nanoseconds is 15 ms, longer than a 10 ms clock tick, so two neighbouring files
    // do not share a modification time. With equal times the listing order the tests rely on would
    // not be settled.
    struct timespec ts {
      0, 15'000'000
    };
    nanosleep(&ts, nullptr);
  }
}

// Fixes the program's clock at 29 February 2000, so that a start date it fills in can be compared
// byte for byte.
RunOptions Today() {
  RunOptions o;
  o.env["BRIXEL_NOW"] = "2000-02-29T10:00:00";
  return o;
}

// Only PART1.DWG is described, yet PART2.DWG gets a record too, with no description. NOTES.TXT is
// no drawing and gets none, so the header counts 2.
TEST(DrawingDatabase, DescribeWritesEveryListedRecordAndTheViewShowsIt) {
  Scratch s("db-describe");
  Files(s, {"PART1.DWG", "PART2.DWG", "NOTES.TXT"});
  auto r = RunBrixel(s, "korven", "Enter F2 \"Main bracket\" F10 Space snap Esc", Today());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(s.read("DRAWINGS.DAT"),
            DatBytes({DatHeader(2), DrawingNamed("PART1.DWG", "Main bracket"),
                      DrawingNamed("PART2.DWG")}));
  EXPECT_TRUE(KeptReadOnlyHidden(s.path("DRAWINGS.DAT"))) << "read-only and hidden between uses";
  // ASSERT, not EXPECT: the next line indexes screens[0], which must not be reached when the run
  // left no dump.
  ASSERT_GE(r.screens.size(), 1u);
  EXPECT_TRUE(r.screens[0].contains("Main bracket"));
}

// Of two records with one name the first wins, a record whose file is gone is dropped, and one for
// a file that exists but is not listed (OLD.TXT) is kept after the listed drawings. The count goes
// from 4 to 3: GONE.DWG and the second PART2.DWG leave, PART1.DWG joins.
TEST(DrawingDatabase, AnotherProgramsFileLoadsAndItsOtherRecordsSurvive) {
  Scratch s("db-foreign");
  Files(s, {"PART1.DWG", "PART2.DWG", "OLD.TXT"});
  s.write(
      "DRAWINGS.DAT",
      DatBytes({DatHeader(4), DrawingNamed("OLD.TXT", "kept"), DrawingNamed("PART2.DWG", "first"),
                DrawingNamed("PART2.DWG", "second"), DrawingNamed("GONE.DWG", "deleted")}));
  // The snap comes before F2, so the screen shows what was loaded, not what the edit wrote.
  auto r = RunBrixel(s, "korven", "Enter Space snap F2 \"new\" F10 Esc", Today());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ASSERT_GE(r.screens.size(), 1u);
  EXPECT_TRUE(r.screens[0].contains("first"));
  EXPECT_FALSE(r.screens[0].contains("second"));
  EXPECT_EQ(s.read("DRAWINGS.DAT"),
            DatBytes({DatHeader(3), DrawingNamed("PART1.DWG", "new"),
                      DrawingNamed("PART2.DWG", "first"), DrawingNamed("OLD.TXT", "kept")}));
}

// Tests both sides of the limit: 90 files run normally, the 91st stops the program, still with
// exit code 0.
TEST(DrawingDatabase, NinetyOneEntriesStopTheProgramWithThreeLines) {
  for (int extra : {0, 1}) {
    Scratch s("db-limit");
    // Counting from 100 gives every name three digits, F100.DWG up to F189.DWG or F190.DWG.
    for (int i = 0; i < 90 + extra; ++i) s.write("F" + std::to_string(100 + i) + ".DWG", "x");
    auto r = RunBrixel(s, "korven", "Enter Esc");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    if (extra == 0) {
      EXPECT_EQ(r.out.find("Sorry"), std::string::npos);
      continue;
    }
    ASSERT_GE(r.screens.size(), 1u);
    // The script has no snap, so the last dump is the screen at the end of the run.
    const Screen& last = r.screens.back();
    EXPECT_EQ(last.text(10, 13, 49), "Sorry, You have too many files in this directory.");
    EXPECT_EQ(last.text(12, 15, 42), "The maximum number of files allowed is: 90");
    EXPECT_EQ(last.text(22, 31, 8), "ABORTING");
    EXPECT_NE(r.out.find("The maximum number of files allowed is: 90"), std::string::npos);
    // ReadAll gives an empty string for an absent file as well, so this holds whether MASTIL.SCR
    // is missing or empty.
    EXPECT_EQ(s.read("MASTIL.SCR"), "");
  }
}

TEST(DrawingDatabase, PanelModeShowsTheRecordUnderTheBar) {
  Scratch s("db-panel");
  Files(s, {"PART1.DWG", "PART2.DWG"});
  s.write(
      "DRAWINGS.DAT",
      DatBytes({DatHeader(2),
                DrawingNamed("PART1.DWG", "Bracket").text(datfield::NumProject, "P-100"),
                DrawingNamed("PART2.DWG", "Shaft").text(datfield::DrawingTitle, "Main shaft")}));
  RunOptions o = Today();
  o.args = {"/A"};
  auto r = RunBrixel(s, "korven", "Enter snap Right snap Esc", o);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ASSERT_GE(r.screens.size(), 2u);
  const Screen& first = r.screens[0];
  EXPECT_EQ(first.text(3, 9, 11), "Description");
  EXPECT_EQ(first.text(3, 24, 7), "Bracket");
  EXPECT_EQ(first.text(4, 24, 5), "P-100");
  // attr takes column then row, while text takes row then column: (9, 3) is the first cell of
  // "Description" and (24, 3) that of "Bracket", both checked above.
  EXPECT_EQ(first.attr(9, 3), 0x09);
  EXPECT_EQ(first.attr(24, 3), 0x0A);
  EXPECT_EQ(first.attr(4, 1), 0x17);
  EXPECT_EQ(first.attr(40, 1), 0x1E);
  EXPECT_TRUE(first.contains("<TAB> = TAG"));
  // lines counts from 0, so index 24 is row 25, the bottom of the screen.
  EXPECT_TRUE(first.lines[24].find("F3 = MOVE") != std::string::npos);
  const Screen& second = r.screens[1];
  EXPECT_EQ(second.text(3, 24, 5), "Shaft");
  EXPECT_EQ(second.text(6, 55, 10), "Main shaft");
}

TEST(DrawingDatabase, EscInTheNewRecordFormStillSavesNameAndToday) {
  Scratch s("db-new");
  Files(s, {"PART1.DWG"});
  // A typed name without a '.' is a new drawing; no title block; Esc in the record form.
  auto r = RunBrixel(s, "korven", "Enter \"PART9\" Enter \"N\" \"lost\" Esc", Today());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // "lost" is not saved, but the record is. 36583 counts days from 1 January 1900 as day 0: 36524
  // to 1 January 2000, plus 59 to 29 February, the date set by Today.
  EXPECT_EQ(s.read("DRAWINGS.DAT"),
            DatBytes({DatHeader(2), DrawingNamed("PART1.DWG"),
                      DrawingNamed("PART9.DWG").word(datfield::StartDate, 36583)}));
}

TEST(DrawingDatabase, ANewDrawingOfAStoredNameKeepsItsRecordInTheForm) {
  // KORVEN asks first; MASTIL goes to the name at once. B typed without a '.' is a drawing
  // begun anew, no title block (Enter keeps No).
  const DatSlot roof = DrawingNamed("B.DWG", "Roof")
                           .text(datfield::DrawingNo, "R-1")
                           .text(datfield::ProjectName, "Hall")
                           .word(datfield::StartDate, 36554);
  for (const std::string program : {"korven", "mastil"}) {
    // Only korven needs the leading Enter to get past its opening question; the rest of the keys
    // are the same for both programs.
    const std::string begin =
        (program == "korven" ? "Enter " : "") + std::string("\"B\" Enter Enter ");
    Scratch s("db-again-" + program);
    Files(s, {"A.DWG", "B.DWG"});
    const std::string stored = DatBytes({DatHeader(2), DrawingNamed("A.DWG", "Ground"), roof});
    s.write("DRAWINGS.DAT", stored);
    auto r = RunBrixel(s, program, begin + "snap F10", Today());
    EXPECT_EQ(r.exitCode, 0) << program << r.err;
    ASSERT_GE(r.screens.size(), 1u) << program;
    // 36554 is 36524 + 30, which is 31 January 2000. The clock stands at 29 February, so this date
    // can only come from the stored record.
    EXPECT_EQ(r.screens[0].text(3, 38, 18), "Start Date01/31/00") << program;
    EXPECT_EQ(s.read("DRAWINGS.DAT"), stored) << program << ": the record as it was";

    // What is typed in the form replaces what was stored.
    r = RunBrixel(s, program, begin + "Alt-D \"Roof 2\" Tab Tab Alt-D \"Shed\" F10", Today());
    EXPECT_EQ(r.exitCode, 0) << program << r.err;
    // The second run starts from the file the first left unchanged. Only the two fields typed over
    // differ; the drawing number and the start date stay.
    EXPECT_EQ(s.read("DRAWINGS.DAT"), DatBytes({DatHeader(2), DrawingNamed("A.DWG", "Ground"),
                                                DrawingNamed("B.DWG", "Roof 2")
                                                    .text(datfield::DrawingNo, "R-1")
                                                    .text(datfield::ProjectName, "Shed")
                                                    .word(datfield::StartDate, 36554)}))
        << program;
  }
}

TEST(DrawingDatabase, EditFormKeepsTheFieldLeftAndDropsTheOneInHandAtEsc) {
  Scratch s("db-edit");
  Files(s, {"PART1.DWG"});
  // "old" has three characters, which the three BkSp in the script remove before "new" is typed.
  s.write("DRAWINGS.DAT", DatBytes({DatHeader(1), DrawingNamed("PART1.DWG", "desc")
                                                      .text(datfield::ProjectName, "old")
                                                      .text(datfield::Department, "dep")}));
  // Field 3 (Project Name.) changed and left, field 4 changed; Alt-E answered N; Esc.
  auto r = RunBrixel(
      s, "korven", "Enter F2 Tab Tab BkSp BkSp BkSp \"new\" Tab \"lost\" Alt-E snap \"n\" Esc Esc",
      Today());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ASSERT_GE(r.screens.size(), 1u);
  EXPECT_EQ(r.screens[0].text(24, 21, 39), "Erase all entries!  Are you sure? (Y/N)");
  EXPECT_EQ(r.screens[0].attr(21, 24), 0x4E);
  // Leaving a field with Tab commits it, so "new" stays, while "lost" was still being typed at Esc
  // and "dep" survives. The N to the erase question left the entries alone.
  EXPECT_EQ(s.read("DRAWINGS.DAT"),
            DatBytes({DatHeader(1), DrawingNamed("PART1.DWG", "desc")
                                        .text(datfield::ProjectName, "new")
                                        .text(datfield::Department, "dep")}));
}

// Esc in the form for D drops only that text: the forms for E and F still follow, and D keeps a
// record without a description. A, untagged by F2, gets no form but is still among the six records
// written.
TEST(DrawingDatabase, FiveMarkedRecordsGiveFiveFormsAndOneSave) {
  Scratch s("db-five");
  Files(s, {"A.DWG", "B.DWG", "C.DWG", "D.DWG", "E.DWG", "F.DWG"});
  // Alt-M tags all six; F2 untags the file under the bar and edits the other five.
  auto r = RunBrixel(
      s, "korven", "Enter Alt-M F2 \"b\" F10 \"c\" F10 \"d\" Esc \"e\" Tab F10 \"f\" F10 snap Esc",
      Today());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(s.read("DRAWINGS.DAT"),
            DatBytes({DatHeader(6), DrawingNamed("A.DWG"), DrawingNamed("B.DWG", "b"),
                      DrawingNamed("C.DWG", "c"), DrawingNamed("D.DWG"), DrawingNamed("E.DWG", "e"),
                      DrawingNamed("F.DWG", "f")}));
  ASSERT_GE(r.screens.size(), 1u);
  // Once the forms are done no file is left marked, so the notice must be gone from the screen.
  EXPECT_FALSE(r.screens[0].contains("FILES ARE MARKED"));
}

}  // namespace
}  // namespace brixel::e2e
