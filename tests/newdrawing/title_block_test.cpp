/*
 * Checks the text that goes into a drawing's title block: clock times, numbers and the list of
 * labelled lines. Two tests feed plain values straight to their formatters, while the other two
 * pass a set of values through the line builder. A filled set is compared as a whole list; altered
 * and default sets are then checked by line index, so the order of the lines is part of what is
 * fixed here.
 */
#include <gtest/gtest.h>

#include "newdrawing/format_time.h"
#include "newdrawing/number_text.h"
#include "newdrawing/title_block.h"

namespace brixel::newdrawing {
namespace {

// Hours 13 to 21 lose 12 and gain a leading blank, so 13 gives " 1", but 9 in the morning gets no
// blank. Hour 0 stays 0 rather than turning into 12, and 12 itself is already p.m.
TEST(FormatTime, HourForms) {
  struct Case {
    int h, m, s;
    const char* text;
  };
  const Case cases[] = {
      {0, 5, 9, "0:05:09 a.m."},     {9, 5, 7, "9:05:07 a.m."},     {11, 59, 0, "11:59:00 a.m."},
      {12, 30, 0, "12:30:00 p.m."},  {13, 5, 7, " 1:05:07 p.m."},   {21, 0, 0, " 9:00:00 p.m."},
      {22, 10, 10, "10:10:10 p.m."}, {23, 59, 59, "11:59:59 p.m."},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatTime(c.h, c.m, c.s), c.text) << c.h;
}

TEST(NumberText, EightDecimalsNoLeadingBlanks) {
  EXPECT_EQ(NumberText(120), "120.00000000");
  EXPECT_EQ(NumberText(0.25), "0.25000000");
  EXPECT_EQ(NumberText(13.714286), "13.71428600");
  EXPECT_EQ(NumberText(1.0 / 3.0), "0.33333333");
  // 15 digits, the point and 8 decimals make 24 characters: a long number must grow past 20, not
  // lose digits.
  EXPECT_EQ(NumberText(123456789012345.0), "123456789012345.00000000");  // longer than 20
}

TitleBlockValues Sample() {
  TitleBlockValues v;
  // The first three texts become the Client and Address lines; the fourth comes out much later, as
  // Proj. Location.
  v.client = {"ACME", "1 Main St", "Springfield", "Site 4"};
  v.drawingName = "C:\\NEWPART";
  v.startTime = " 1:05:07 p.m.";
  v.record.StartDate = "21/12/1989";
  v.record[drawingdb::Field::Description] = "Bracket";
  v.record[drawingdb::Field::DrawingNo] = "D-1";
  v.record[drawingdb::Field::DrawingTitle] = "Top";
  v.record[drawingdb::Field::MiscNotes] = "none";
  v.record[drawingdb::Field::NumProject] = "P7";
  v.record[drawingdb::Field::ProjectName] = "Bridge";
  v.record[drawingdb::Field::ProjectEng] = "JS";
  v.record[drawingdb::Field::Draftsman] = "AB";
  v.record[drawingdb::Field::Department] = "Civil";
  v.record[drawingdb::Field::Group] = "G2";
  // The first text is used twice: "4" is printed as it is under LUnits and also chooses the word
  // Architectural.
  v.setup = {"4", "48.00000000", "1/4\" = 1' - 0\"", "1728.00000000,1152.00000000", "SHTD"};
  return v;
}

// Each label fills 18 columns and its value follows, so the blank in front of " 1:05:07 p.m."
// shows as one extra space. The scale text has 14 characters here and gets 4 trailing blanks to
// reach 18.
TEST(TitleBlockLines, TwentyThreeLabelledLines) {
  // clang-format off
  const std::vector<std::string> expected = {
      "Client:           ACME",
      "Address 1:        1 Main St",
      "Address 2:        Springfield",
      "Cad File Name:    C:\\NEWPART",
      "Start Date:       21/12/1989",
      "Start Time:        1:05:07 p.m.",
      "Description       Bracket",
      "Drawing No.       D-1",
      "Drawing Title     Top",
      "Misc. Notes       none",
      "ProtoType Dwg:    SHTD",
      "Drawing Scale:    1/4\" = 1' - 0\"    ",
      "Drawing LUnits:   4",
      "LUnits Type:      Architectural",
      "DIMSCALE          48.00000000",
      "Drawing Limits:   0,0 1728.00000000,1152.00000000",
      "Num. Project      P7",
      "Project Name.     Bridge",
      "Proj. Location:   Site 4",
      "Project Eng.      JS",
      "Draftsman         AB",
      "Department        Civil",
      "Group             G2",
  };
  // clang-format on
  EXPECT_EQ(TitleBlockLines(Sample()), expected);
}

TEST(TitleBlockLines, ScaleTextPaddedOrCutTo18AndEmptyResultsStayDefined) {
  auto v = Sample();
  // The final X is the 19th character, so it alone must be missing from the result.
  v.setup.scaleText = "999/999\" = 1' - 0\"X";  // 19 characters
  auto lines = TitleBlockLines(v);
  EXPECT_EQ(lines[11], "Drawing Scale:    999/999\" = 1' - 0\"");

  v = TitleBlockValues{};  // every setup menu left with Esc, nothing typed
  lines = TitleBlockLines(v);
  ASSERT_EQ(lines.size(), 23u);
  for (const auto& l : lines) EXPECT_GE(l.size(), 18u) << l;
  EXPECT_EQ(lines[11], "Drawing Scale:    " + std::string(18, ' '));
  EXPECT_EQ(lines[13], "LUnits Type:      ");
  // "0,0 " belongs to the line itself and stays when no limits were set.
  EXPECT_EQ(lines[15], "Drawing Limits:   0,0 ");
}

}  // namespace
}  // namespace brixel::newdrawing
