/*
 * Calls ShowDescriptionPanel on a two-record table built in memory and reads the simulated screen
 * back cell by cell. The screen is first covered with a marker character, so a cell that still
 * holds it was not painted. One test checks what is painted and where, and that a second call
 * wipes the first one's text; the other checks the cases in which nothing may be painted. No
 * DRAWINGS.DAT is read.
 */
#include "drawingdb/description_panel.h"

#include <gtest/gtest.h>

#include "db_fixture.h"

namespace brixel::drawingdb {
namespace {

class PanelTest : public testing::DatabaseTest {
 protected:
  // The base SetUp comes first because it prepares the drive and the clock. Table slots count from
  // 1, so DrawingCount 2 covers slots 1 and 2.
  void SetUp() override {
    DatabaseTest::SetUp();
    state.PanelMode = true;
    state.DrawingCount = 2;
    db.DrawingTable[1] = EmptyRecord("EMPTY.DWG");
    DrawingRecord& r = db.DrawingTable[2];
    r = EmptyRecord("PART1.DWG");
    // Fifty characters fill the description's whole slot and screen columns 24 to 73, as 24 + 50 -
    // 1 = 73.
    r.Set(Field::Description, std::string(50, 'D'));
    r.Set(Field::NumProject, "P-100");
    r.Set(Field::ProjectName, "Crane");
    r.Set(Field::Department, "Mech");
    r.Set(Field::Group, "G2");
    r.Set(Field::DrawingNo, "D17");
    r.Set(Field::DrawingTitle, "Bracket");
    r.Set(Field::MiscNotes, "notes");
    r.Set(Field::Draftsman, "JB");
    r.Set(Field::ProjectEng, "KL");
    r.StartDate = 36583;
  }
  void fillScreen() { platform::pc().screen.fill({'x', 0x70}); }
};

TEST_F(PanelTest, ShowsTheRecordsFieldsWithCaptionsFrameAndKeyHelp) {
  fillScreen();
  ShowDescriptionPanel(state, db, "PART1.DWG");
  struct Text {
    int x, y;
    const char* text;
    Attr attr;
  };
  const Text texts[] = {
      {9, 3, "Description", MakeAttr(9, 0)}, {9, 4, "Num. Project", MakeAttr(9, 0)},
      {24, 4, "P-100", MakeAttr(10, 0)},     {38, 4, "Project Name.", MakeAttr(9, 0)},
      {55, 4, "Crane", MakeAttr(10, 0)},     {9, 5, "Department", MakeAttr(9, 0)},
      {24, 5, "Mech", MakeAttr(10, 0)},      {38, 5, "Group", MakeAttr(9, 0)},
      {55, 5, "G2", MakeAttr(10, 0)},        {9, 6, "Drawing No.", MakeAttr(9, 0)},
      {24, 6, "D17", MakeAttr(10, 0)},       {38, 6, "Drawing Title", MakeAttr(9, 0)},
      {55, 6, "Bracket", MakeAttr(10, 0)},   {9, 7, "Misc. Notes", MakeAttr(9, 0)},
      {24, 7, "notes", MakeAttr(10, 0)},
  };
  for (const Text& t : texts) {
    // Last column of the text, inclusive: P-100 at column 24 has 5 characters and ends at 24 + 5 -
    // 1 = 28.
    const int end = t.x + static_cast<int>(std::string_view(t.text).size()) - 1;
    EXPECT_EQ(row(t.y, t.x, end), t.text);
    EXPECT_EQ(at(t.x, t.y).attr, t.attr) << t.text;
    EXPECT_EQ(at(end, t.y).attr, t.attr) << t.text;
  }
  EXPECT_EQ(row(3, 24, 73), std::string(50, 'D'));
  EXPECT_EQ(row(3, 74, 74), " ");
  EXPECT_EQ(at(74, 3).attr, MakeAttr(15, 0));  // cleared to black
  // Frame: double line, light grey on blue, over (4, 1)-(75, 9); outside it stays.
  EXPECT_EQ(at(4, 9).ch, 200);
  EXPECT_EQ(at(75, 9).ch, 188);
  EXPECT_EQ(at(4, 5).ch, 186);
  EXPECT_EQ(at(4, 5).attr, MakeAttr(7, 1));
  EXPECT_EQ(at(3, 5).ch, 'x');
  EXPECT_EQ(at(76, 5).ch, 'x');
  EXPECT_EQ(at(5, 10).ch, 'x');
  // The key help over the top line and on row 25, centred, yellow on blue.
  const std::string top(kPanelHelpTop);
  const std::string bottom(kPanelHelpBottom);
  const int topX = 40 - static_cast<int>(top.size()) / 2;
  const int bottomX = 40 - static_cast<int>(bottom.size()) / 2;
  EXPECT_EQ(row(1, topX, topX + static_cast<int>(top.size()) - 1), top);
  EXPECT_EQ(at(topX, 1).attr, MakeAttr(14, 1));
  EXPECT_EQ(row(25, bottomX, bottomX + static_cast<int>(bottom.size()) - 1), bottom);
  EXPECT_EQ(at(bottomX, 25).attr, MakeAttr(14, 1));
  // Name, date, draftsman and project engineer are not shown.
  for (int y = 1; y <= 9; ++y) {
    EXPECT_EQ(row(y).find("PART1"), std::string::npos);
    EXPECT_EQ(row(y).find("JB"), std::string::npos);
  }

  // The screen is not refilled here, so the fifty blanks prove that the second call erased the
  // first record's description.
  ShowDescriptionPanel(state, db, "EMPTY.DWG");
  EXPECT_EQ(row(3, 9, 19), "Description");
  EXPECT_EQ(row(3, 24, 73), std::string(50, ' '));
}

TEST_F(PanelTest, DrawsNothingOutsidePanelModeWhileTaggedOrForAnUnknownName) {
  struct Case {
    const char* what;
    bool panel;
    std::uint8_t tags;
    const char* name;
  };
  // Each case breaks just one of the conditions for drawing and meets the others, so a failure
  // points to that condition.
  const Case cases[] = {
      {"no panel mode", false, 0, "PART1.DWG"},
      {"something tagged", true, 1, "PART1.DWG"},
      {"no such record", true, 0, "OTHER.DWG"},
      {"case differs", true, 0, "part1.dwg"},
  };
  for (const Case& c : cases) {
    // Refilled for each case, since paint left by a failing one would make the following ones fail
    // too.
    fillScreen();
    state.PanelMode = c.panel;
    state.TagCount = c.tags;
    ShowDescriptionPanel(state, db, c.name);
    EXPECT_EQ(row(3), std::string(80, 'x')) << c.what;
    EXPECT_EQ(row(1), std::string(80, 'x')) << c.what;
  }
}

}  // namespace
}  // namespace brixel::drawingdb
