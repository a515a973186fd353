/*
 * Drives the form for a new drawing record and the form for editing marked ones by queued keys,
 * then compares screen cells, the table in memory and the bytes of DRAWINGS.DAT. Both fixtures
 * create empty-handed drawings, load C: through *.DWG and set CurrentDirectory, since the forms
 * find the database to write from the state they share. Table entries count from 1, so entry 3 is
 * the first one after two loaded drawings. Text after "=" in a key list is typed into the field in
 * hand. Queued keys must match the forms that open, in order, as each form takes its keys from the
 * same queue.
 */
#include "drawingdb/record_forms.h"

#include <gtest/gtest.h>

#include "db_fixture.h"
#include "kit/windows.h"

namespace brixel::drawingdb {
namespace {

using testing::DatBytes;
using testing::DatHeader;
using testing::DrawingNamed;

// The character shown in unused field positions. The cast to char lets it be compared with screen
// rows held as std::string, where 250 may be a negative value.
constexpr char kFill = static_cast<char>(250);
// Dates are whole days counted from 1 January 1900 as day 0: 36524 days for 1900 to 1999, plus 59
// from 1 January to 29 February 2000, give 36583.
constexpr int kToday = 36583;  // 29 February 2000, the fixture's clock

class NewRecordTest : public testing::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    files({"A.DWG", "B.DWG"});
    load("C:", "*.DWG");
    state.CurrentDirectory = "C:";
  }
  DrawingRecord enter(std::string_view path) {
    return EnterNewDrawingRecord(state, db, path, "*.DWG");
  }
};

TEST_F(NewRecordTest, DrawsTheFormWithItsTextsFieldsAndColours) {
  // The keys end while the first field is still being edited, so the form is left on the screen to
  // be examined.
  keys({"=x"});
  untilKeysRunOut([&] { enter("C:\\NEW"); });
  struct Text {
    int x, y;
    std::string text;
    Attr attr;
  };
  // Positions are columns and rows counted from 1. The typed "x" stands at the right end of the 50
  // positions of Description, after 49 fill characters, and only this field has the colour of the
  // field in hand, 15 on 1; the waiting ones are 1 on 7.
  const Text texts[] = {
      {9, 3, "File Name:", MakeAttr(15, 0)},
      {21, 3, "NEW.DWG", MakeAttr(15, 0)},
      {38, 3, "Start Date02/29/00", MakeAttr(15, 0)},
      {9, 5, "Description", MakeAttr(15, 0)},
      {9, 7, "Num. Project", MakeAttr(15, 0)},
      {38, 7, "Project Name.", MakeAttr(15, 0)},
      {9, 9, "Department", MakeAttr(15, 0)},
      {38, 9, "Group", MakeAttr(15, 0)},
      {9, 11, "Drawing No.", MakeAttr(15, 0)},
      {38, 11, "Drawing Title", MakeAttr(15, 0)},
      {9, 13, "Draftsman", MakeAttr(15, 0)},
      {38, 13, "Project Eng.", MakeAttr(15, 0)},
      {9, 15, "Misc. Notes", MakeAttr(15, 0)},
      {21, 17, std::string(kFormHint), MakeAttr(12, 0)},
      {24, 5, std::string(49, kFill) + "x", MakeAttr(15, 1)},
      {24, 7, std::string(6, kFill), MakeAttr(1, 7)},
      {54, 7, std::string(12, kFill), MakeAttr(1, 7)},
      {24, 9, std::string(8, kFill), MakeAttr(1, 7)},
      {54, 9, std::string(8, kFill), MakeAttr(1, 7)},
      {24, 11, std::string(6, kFill), MakeAttr(1, 7)},
      {54, 11, std::string(20, kFill), MakeAttr(1, 7)},
      {24, 13, std::string(5, kFill), MakeAttr(1, 7)},
      {54, 13, std::string(5, kFill), MakeAttr(1, 7)},
      {24, 15, std::string(50, kFill), MakeAttr(1, 7)},
  };
  for (const Text& t : texts) {
    // Last column of the text: "File Name:" has ten characters from column 9, so it ends at 9 + 10
    // - 1 = 18.
    const int end = t.x + static_cast<int>(t.text.size()) - 1;
    EXPECT_EQ(row(t.y, t.x, end), t.text) << t.x << "," << t.y;
    EXPECT_EQ(at(end, t.y).attr, t.attr) << t.x << "," << t.y;
    // For a waiting field the next cell must have another colour, which catches a field drawn too
    // wide. Other texts may be followed by their own colour, so they are compared with 0xFF, which
    // no entry uses.
    EXPECT_NE(at(end + 1, t.y).attr, t.attr == MakeAttr(1, 7) ? t.attr : 0xFF);
  }
  // Characters 201 and 188 are the upper left and lower right corners of a double frame in the DOS
  // character set. The frame spans columns 4 to 76, leaving the 71 columns 5 to 75 inside.
  EXPECT_EQ(at(4, 1).ch, 201);
  EXPECT_EQ(at(76, 17).ch, 188);
  EXPECT_EQ(at(4, 10).attr, MakeAttr(15, 0));
  EXPECT_EQ(row(2, 5, 75), std::string(71, ' '));
}

TEST_F(NewRecordTest, EscInTheFirstFieldStillAppendsAndSavesTheRecord) {
  keys({"=typed", "Esc"});
  const DrawingRecord r = enter("C:\\NEWPART");
  EXPECT_EQ(r.FileName, "NEWPART.DWG");
  EXPECT_EQ(r[Field::Description], "");
  EXPECT_EQ(r.StartDate, kToday);
  EXPECT_EQ(state.DrawingCount, 3);
  // The text dropped by Esc leaves Description empty, but the header counts three records and the
  // new one carries its date as the word at offset 147.
  EXPECT_EQ(readHost("DRAWINGS.DAT"),
            DatBytes({DatHeader(3), DrawingNamed("A.DWG"), DrawingNamed("B.DWG"),
                      DrawingNamed("NEWPART.DWG").word(147, kToday)}));
  EXPECT_EQ(row(5), std::string(80, ' '));  // the screen is left cleared
}

TEST_F(NewRecordTest, FieldsInOrderOfTheFormAndTheirPictureLengths) {
  // Tab and Enter both move on to the next field, and F10 ends the form. Several texts are longer
  // than their fields on purpose: "department" has ten letters and keeps eight, "draftsman" keeps
  // five.
  keys({"=desc",      "Tab",  "=NUMPROJECT", "Tab",        "=name",  "Enter",  "=department",
        "Tab",        "=grp", "Tab",         "=DRAWINGNO", "Tab",    "=title", "Tab",
        "=draftsman", "Tab",  "=eng",        "Tab",        "=notes", "F10"});
  const DrawingRecord r = enter("NOPATH");
  EXPECT_EQ(r[Field::Description], "desc");
  EXPECT_EQ(r[Field::NumProject], "NUMPRO");  // six positions of twelve
  EXPECT_EQ(r[Field::ProjectName], "name");
  EXPECT_EQ(r[Field::Department], "departme");
  EXPECT_EQ(r[Field::Group], "grp");
  EXPECT_EQ(r[Field::DrawingNo], "DRAWIN");
  EXPECT_EQ(r[Field::DrawingTitle], "title");
  EXPECT_EQ(r[Field::Draftsman], "draft");
  EXPECT_EQ(r[Field::ProjectEng], "eng");
  EXPECT_EQ(r[Field::MiscNotes], "notes");
  EXPECT_EQ(db.DrawingTable[3][Field::DrawingNo], "DRAWIN");
  // Loading again matches the records with the files present, so the new record is dropped until
  // its drawing exists.
  load();
  EXPECT_EQ(state.DrawingCount, 2) << "NOPATH.DWG itself does not exist yet";
}

// The extension is added before the cut: ABCDEFGHIJ.DWG has 14 characters, and the first 12 are
// ABCDEFGHIJ.D.
TEST_F(NewRecordTest, TheNameIsTheLastPartOfThePathCutTo12) {
  keys({"F10"});
  EXPECT_EQ(enter("C:\\ABCDEFGHIJ").FileName, "ABCDEFGHIJ.D");
  keys({"F10"});
  EXPECT_EQ(enter("PART9").FileName, "PART9.DWG");
}

TEST_F(NewRecordTest, GoesIntoTheDatabaseOfTheDirectoryThePathNames) {
  files({"SUB/S1.DWG", "SUB/NOTE.TXT"});
  keys({"=in sub", "F10"});
  enter("C:\\SUB\\NEWSUB");
  // SUB had no database before. Its file now holds the drawing already there as well as the new
  // one, while NOTE.TXT, which the mask *.DWG does not match, gets no record.
  EXPECT_EQ(readHost("SUB/DRAWINGS.DAT"),
            DatBytes({DatHeader(2), DrawingNamed("S1.DWG"),
                      DrawingNamed("NEWSUB.DWG", "in sub").word(147, kToday)}));
  EXPECT_FALSE(std::filesystem::exists(host("DRAWINGS.DAT")));
  EXPECT_EQ(state.DrawingCount, 2) << "the listed directory's table is given back";
  EXPECT_EQ(db.DrawingTable[2].FileName, "B.DWG");

  // A directory that does not exist, or the listed one spelled otherwise: CurrentDirectory.
  keys({"F10"});
  enter("C:\\NOSUCH\\P1");
  keys({"F10"});
  enter("\\P2");
  EXPECT_EQ(readHost("DRAWINGS.DAT"),
            DatBytes({DatHeader(4), DrawingNamed("A.DWG"), DrawingNamed("B.DWG"),
                      DrawingNamed("P1.DWG").word(147, kToday),
                      DrawingNamed("P2.DWG").word(147, kToday)}));
}

TEST_F(NewRecordTest, ANameTheTableHoldsOpensTheFormOnItsStoredRecordNotASecondOne) {
  DrawingRecord& stored = db.DrawingTable[2];
  stored.Set(Field::Description, "Roof");
  stored.Set(Field::ProjectName, "Hall");
  stored.Set(Field::DrawingNo, "R-1");
  stored.StartDate = kToday - 29;
  // Description emptied and typed anew, Project Name. added to: the rest stays as stored.
  keys({"Alt-D", "=Roof 2", "Tab", "Tab", "=X", "F10"});
  const DrawingRecord r = enter("C:\\B");
  // The first recorded wait is the screen before any key has acted, so it shows the stored values
  // and not the edited ones.
  ASSERT_FALSE(backend->waits.empty());
  const auto& opened = backend->waits[0];
  EXPECT_EQ(brixel::testing::RowOf(opened, 3, 38, 55), "Start Date01/31/00") << "its StartDate";
  // Stored values are set to the right: 46 fill characters and the four letters of "Roof" make up
  // the 50 positions.
  EXPECT_EQ(brixel::testing::RowOf(opened, 5, 24, 73), std::string(46, kFill) + "Roof");
  EXPECT_EQ(brixel::testing::RowOf(opened, 11, 24, 29), std::string(3, kFill) + "R-1");
  EXPECT_EQ(r[Field::Description], "Roof 2");
  EXPECT_EQ(r[Field::ProjectName], "HallX");
  EXPECT_EQ(state.DrawingCount, 2);
  EXPECT_EQ(readHost("DRAWINGS.DAT"), DatBytes({DatHeader(2), DrawingNamed("A.DWG"),
                                                DrawingNamed("B.DWG", "Roof 2")
                                                    .text(65, "R-1")
                                                    .text(108, "HallX")
                                                    .word(147, kToday - 29)}));

  // A name with no record still gets a new one, dated today.
  keys({"=new", "F10"});
  EXPECT_EQ(enter("C:\\C").StartDate, kToday);
  EXPECT_EQ(state.DrawingCount, 3);
  EXPECT_EQ(db.DrawingTable[3][Field::Description], "new");

  // With the table full, a name it holds still gets its record.
  state.DrawingCount = 90;
  // Entries 1 and 2 keep their names, so B.DWG can still be found in the full table. The lookup by
  // name has to come before the refusal for want of room.
  for (int i = 3; i <= 90; ++i) db.DrawingTable[static_cast<std::size_t>(i)] = EmptyRecord("X");
  keys({"Alt-D", "=again", "F10"});
  enter("C:\\B");
  EXPECT_EQ(db.DrawingTable[2][Field::Description], "again");
  EXPECT_EQ(db.DrawingTable[2].StartDate, kToday - 29);
  EXPECT_EQ(state.DrawingCount, 90);
}

TEST_F(NewRecordTest, ATableOfAnotherDirectoryIsNotWrittenIntoTheListedOne) {
  // The small header lists C:\SUB without reloading: the table is still that of C:.
  files({"SUB/A.DWG", "SUB/S.DWG"});
  writeHost("SUB/DRAWINGS.DAT",
            DatBytes({DatHeader(2), DrawingNamed("A.DWG", "sub a"), DrawingNamed("S.DWG", "s")}));
  state.CurrentDirectory = "C:\\SUB";
  keys({"F10"});
  enter("NEW");
  // The new record comes first and SUB's own two follow unchanged. Neither B.DWG nor the
  // undescribed A.DWG of the table in memory gets into this file.
  EXPECT_EQ(readHost("SUB/DRAWINGS.DAT"),
            DatBytes({DatHeader(3), DrawingNamed("NEW.DWG").word(147, kToday),
                      DrawingNamed("A.DWG", "sub a"), DrawingNamed("S.DWG", "s")}));
}

TEST_F(NewRecordTest, WithNinetyRecordsTheFormRunsOnAScratchRecordAndNothingIsAdded) {
  state.DrawingCount = 90;
  for (int i = 3; i <= 90; ++i) db.DrawingTable[static_cast<std::size_t>(i)] = EmptyRecord("X");
  // Space answers the note about the 90 records; only then does the form open and take the text.
  keys({"Space", "=full", "F10"});
  const DrawingRecord r = enter("C:\\EXTRA");
  EXPECT_EQ(r.FileName, "EXTRA.DWG");
  EXPECT_EQ(r[Field::Description], "full");
  EXPECT_EQ(state.DrawingCount, 90);
  EXPECT_EQ(db.DrawingTable[90].FileName, "X");
  EXPECT_FALSE(std::filesystem::exists(host("DRAWINGS.DAT")));

  // With no key to answer it, the note itself stays on the screen and can be read there.
  keys({});
  untilKeysRunOut([&] { enter("C:\\EXTRA"); });
  EXPECT_NE(row(10).find("90 records"), std::string::npos);
}

class EditFormTest : public testing::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    files({"A.DWG", "B.DWG", "C.DWG", "D.DWG", "E.DWG", "F.DWG"});
    load("C:", "*.DWG");
    state.CurrentDirectory = "C:";
    // The values are set in memory only. A StartDate of 0 means no date: the form shows just the
    // slashes, and the saved record has no date word to expect.
    for (int i = 1; i <= 6; ++i) {
      DrawingRecord& r = db.DrawingTable[static_cast<std::size_t>(i)];
      r.Set(Field::Description, "d" + std::to_string(i));
      r.Set(Field::ProjectName, "pn");
      r.Set(Field::Department, "dep");
      r.StartDate = 0;
    }
  }
};

// This form differs from the one for new records: Project Eng. stands left of Draftsman, "File
// Name" has no colon, and Num. Project, Department and Drawing No. show 12, 12 and 8 positions
// instead of 6, 8 and 6.
TEST_F(EditFormTest, DrawsTheEditFormWithTheRecordsValues) {
  DrawingRecord& r = db.DrawingTable[2];
  r.Marked = 1;
  r.Set(Field::NumProject, "123456789012");
  r.Set(Field::ProjectEng, "ENG");
  r.Set(Field::Draftsman, "DRF");
  untilKeysRunOut([&] { EditMarkedRecords(state, db); });
  EXPECT_EQ(row(3, 9, 17), "File Name");
  EXPECT_EQ(row(3, 18, 18), " ");
  EXPECT_EQ(row(3, 21, 25), "B.DWG");
  EXPECT_EQ(row(3, 38, 55), "Start Date  /  /  ");
  EXPECT_EQ(row(13, 9, 20), "Project Eng.");
  EXPECT_EQ(row(13, 38, 46), "Draftsman");
  EXPECT_EQ(row(13, 24, 28), std::string(2, kFill) + "ENG");
  EXPECT_EQ(row(13, 54, 58), std::string(2, kFill) + "DRF");
  EXPECT_EQ(row(7, 24, 35), "123456789012");
  EXPECT_EQ(row(9, 24, 35), std::string(9, kFill) + "dep");
  EXPECT_EQ(row(11, 24, 31), std::string(8, kFill));
  EXPECT_EQ(row(5, 24, 73), std::string(48, kFill) + "d2");
  EXPECT_EQ(at(5, 1).ch, 205);
  EXPECT_EQ(at(5, 1).attr, MakeAttr(1, 0));
  EXPECT_EQ(at(24, 5).attr, MakeAttr(15, 1));
}

TEST_F(EditFormTest, EachMarkedRecordInTurnThenOneSaveAndTheScreenBack) {
  for (int i : {2, 3, 4, 5, 6}) db.DrawingTable[static_cast<std::size_t>(i)].Marked = 1;
  // A pattern the forms do not draw, so that any cell not put back afterwards shows.
  platform::pc().screen.fill({'s', 0x1E});
  // Five forms, for records 2 to 6: F10 keeps the "x" of the first two, Esc leaves the third
  // untouched and drops the "y" of the fourth, and in the last Tab then F10 keep the "z".
  keys({"=x", "F10", "=x", "F10", "Esc", "=y", "Esc", "=z", "Tab", "F10"});
  EditMarkedRecords(state, db);
  EXPECT_TRUE(backend->events.empty()) << "five forms";
  EXPECT_EQ(db.DrawingTable[1][Field::Description], "d1");
  EXPECT_EQ(db.DrawingTable[2][Field::Description], "d2x");
  EXPECT_EQ(db.DrawingTable[3][Field::Description], "d3x");
  EXPECT_EQ(db.DrawingTable[4][Field::Description], "d4");
  EXPECT_EQ(db.DrawingTable[5][Field::Description], "d5");
  EXPECT_EQ(db.DrawingTable[6][Field::Description], "d6z");
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(db.DrawingTable[static_cast<std::size_t>(i)].Marked, 0);
  const std::string saved = readHost("DRAWINGS.DAT");
  // A header and six records of 213 bytes each, so record 6 starts at 213 * 6.
  ASSERT_EQ(saved.size(), 213u * 7);
  EXPECT_EQ(saved.substr(213 * 6, 213),
            DatBytes({DrawingNamed("F.DWG", "d6z").text(108, "pn").text(121, "dep")}));
  EXPECT_EQ(row(12), std::string(80, 's'));
  EXPECT_EQ(at(1, 12).attr, 0x1E);
  // The saved screen and the form tables must be released too, or later forms would find them
  // still held.
  EXPECT_FALSE(kit::ScreenSlotInUse(8));
  EXPECT_TRUE(kit::forms().tables.empty());
}

TEST_F(EditFormTest, AChangeKeptByMovingOnSurvivesEscTheFieldInHandDoesNot) {
  db.DrawingTable[1].Marked = 1;
  db.DrawingTable[3].Marked = 1;
  // In the first form, two Tabs reach Project Name., and the Tab after "3" keeps "pn3". Esc then
  // drops only the "4" typed into Department.
  keys({"Tab", "Tab", "=3", "Tab", "=4", "Esc", "Alt-E", "=n", "F10"});
  EditMarkedRecords(state, db);
  EXPECT_EQ(db.DrawingTable[1][Field::ProjectName], "pn3");
  EXPECT_EQ(db.DrawingTable[1][Field::Department], "dep");
  // Alt-E answered N leaves every field of the second form.
  EXPECT_EQ(db.DrawingTable[3][Field::Description], "d3");
  EXPECT_EQ(db.DrawingTable[3][Field::ProjectName], "pn");
  EXPECT_EQ(db.DrawingTable[3][Field::Department], "dep");
}

TEST_F(EditFormTest, MarksInATableOfAnotherDirectoryEditNothingThere) {
  files({"SUB/A.DWG", "SUB/S.DWG"});
  const std::string sub =
      DatBytes({DatHeader(2), DrawingNamed("A.DWG", "sub a"), DrawingNamed("S.DWG", "s")});
  writeHost("SUB/DRAWINGS.DAT", sub);
  state.CurrentDirectory = "C:\\SUB";  // listed with the small header: no reload
  db.DrawingTable[1].Marked = 1;       // A.DWG of C:, tagged by its name in C:\SUB
  EditMarkedRecords(state, db);
  EXPECT_TRUE(backend->events.empty());
  EXPECT_EQ(readHost("SUB/DRAWINGS.DAT"), sub) << "C:'s A.DWG must not replace SUB's";
}

TEST_F(EditFormTest, NothingMarkedOnlyRewritesTheFileAndRestoresTheScreen) {
  platform::pc().screen.fill({'s', 0x1E});
  EditMarkedRecords(state, db);
  // This header byte holds the record count, here the six loaded drawings: the file is written
  // even though no form opened.
  EXPECT_EQ(static_cast<unsigned char>(readHost("DRAWINGS.DAT")[1]), 6);
  EXPECT_EQ(row(5), std::string(80, 's'));
}

}  // namespace
}  // namespace brixel::drawingdb
