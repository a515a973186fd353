// The database report of KORVEN and MASTIL run headless: the blocks of the current file or of
// every record in DRAWINGS.PRN, five blocks a printer page, the ways in, and what it leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace brixel::e2e {
namespace {

// The fixed time zone and clock keep the dates the programs see the same on every machine, which
// the byte-for-byte report comparisons rely on.
RunOptions InDwg(const Scratch& s) {
  RunOptions o;
  o.cwd = s.path("DWG");
  o.env["TZ"] = "UTC0";
  o.env["BRIXEL_NOW"] = "2026-12-26T10:00:00";
  return o;
}

// Each field holds different text, so a value printed under the wrong label fails the comparison.
// DrawingNo and DrawingTitle are filled although kBlockA has no line for them, so a report that
// printed either would fail too. The start date counts days from 1 Jan 1900 as day 0: 36890 days
// for 1900 to 2000 plus 165 to 15 June gives 37055.
DatSlot FullRecord(const std::string& name) {
  return DatSlot{}
      .text(datfield::FileName, name)
      .text(datfield::Description, "Site plan")
      .text(datfield::DrawingNo, "D-7")
      .text(datfield::DrawingTitle, "Never printed")
      .text(datfield::NumProject, "P-100")
      .text(datfield::ProjectName, "Harbour")
      .text(datfield::Department, "CIV")
      .text(datfield::Group, "G1")
      .word(datfield::StartDate, 37055)  // 15 June 2001
      .text(datfield::Draftsman, "JS")
      .text(datfield::ProjectEng, "KL")
      .text(datfield::MiscNotes, "Check levels");
}

// C:\DWG: A.DWG (2000 bytes, 3 Feb 2001) with a full record, B.DWG (5 bytes, 4 Mar 2002)
// without one, and a subdirectory.
void DwgFolder(const Scratch& s) {
  s.write("DWG/A.DWG", std::string(2000, 'a'));
  s.write("DWG/B.DWG", "bbbbb");
  fs::create_directories(s.path("DWG/SUB"));
  // The header's count must match the records after it. B.DWG is left out on purpose, so that its
  // block has to come out blank.
  s.write("DWG/DRAWINGS.DAT", DatBytes({DatHeader(1), FullRecord("A.DWG")}));
  // The dates are set after the writes, since writing a file renews its modification time.
  SetFileDay(s.path("DWG/A.DWG"), 2001, 2, 3);
  SetFileDay(s.path("DWG/B.DWG"), 2002, 3, 4);
}

const std::string kHeader = "     FILE PATH: C:\\DWG\\\r\n\r\n";
// The blank line in front belongs to the block. Sizes are right-aligned to end in one column, so
// 2000 here and 5 in kBlockB stop at the same place.
const std::string kBlockA =
    "\r\n"
    "     File Name           A.DWG           2000    Feb 03,2001    \r\n"
    "     Start Date          06/15/2001\r\n"
    "     Description         Site plan\r\n"
    "     Num. Project        P-100\r\n"
    "     Project Name.       Harbour\r\n"
    "     Department          CIV\r\n"
    "     Group               G1\r\n"
    "     Draftsman           JS\r\n"
    "     Project Eng.        KL\r\n"
    "     Misc. Notes         Check levels\r\n";
// Without a record every label still prints, with its padding, and the empty date keeps the
// ten-character width of 06/15/2001.
const std::string kBlockB =
    "\r\n"
    "     File Name           B.DWG              5    Mar 04,2002    \r\n"
    "     Start Date            /  /    \r\n"
    "     Description         \r\n"
    "     Num. Project        \r\n"
    "     Project Name.       \r\n"
    "     Department          \r\n"
    "     Group               \r\n"
    "     Draftsman           \r\n"
    "     Project Eng.        \r\n"
    "     Misc. Notes         \r\n";

TEST(DatabaseReport, GroupFilesPrintsTheCurrentFileFromEveryWayIn) {
  struct Case {
    const char* program;
    const char* keys;
  };
  const std::vector<Case> cases{
      {"korven", "Enter Right F1 \"p\" Enter Enter Esc"},
      {"korven", "Enter Right F1 \"p\" Esc Esc Esc"},  // Esc takes Group_Files, then DISK
      {"korven", "Enter Right F1 \"b\" Up Enter Enter Enter Esc"},  // DATA BASE "Print Data Base"
      {"mastil", "Right F1 \"p\" Enter Enter Esc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + ": " + c.keys);
    // A new drive for each case, so a DRAWINGS.PRN from the case before cannot satisfy this one.
    Scratch s("drep-group");
    DwgFolder(s);
    const auto r = RunBrixel(s, c.program, c.keys, InDwg(s));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // With nothing tagged the group is the current file alone: B.DWG is absent and the total is 1.
    EXPECT_EQ(s.read("DWG/DRAWINGS.PRN"), kHeader + kBlockA + "\r\n     Total Files: 1\r\n");
  }
}

TEST(DatabaseReport, DialogsAndAllFilesLeaveTheDatabaseAndTheTagsAlone) {
  Scratch s("drep-all");
  DwgFolder(s);
  const std::string dat = s.read("DWG/DRAWINGS.DAT");
  // All_Files, then Up from the PRINTER it highlights to DISK.
  const auto r = RunBrixel(
      s, "korven", "Enter Right snap F1 \"p\" snap Down Enter snap Up Enter snap Esc", InDwg(s));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The checks below index screens 0 to 3: browser, first dialog, second dialog, browser again.
  ASSERT_GE(r.screens.size(), 4u);
  const Screen& first = r.screens[1];
  EXPECT_EQ(first.text(10, 25, 20), "Print :  Group Files");
  EXPECT_EQ(first.text(11, 34, 9), "All Files");
  EXPECT_EQ(first.text(12, 34, 5), "ABORT");
  // attr takes column then row, while text takes row then column. "Group Files" starts 9
  // characters into the text at column 25, hence column 34; 0x70 is the highlight and 0x07 the
  // plain colour.
  EXPECT_EQ(first.attr(34, 10), 0x70);
  const Screen& second = r.screens[2];
  EXPECT_EQ(second.text(10, 25, 15), "Print to:  DISK");
  EXPECT_EQ(second.attr(36, 11), 0x70) << "PRINTER highlighted after All_Files";
  EXPECT_EQ(second.attr(36, 10), 0x07);

  EXPECT_EQ(s.read("DWG/DRAWINGS.PRN"),
            kHeader + kBlockA + kBlockB + "\r\n     Total Files: 2\r\n");
  EXPECT_EQ(s.read("DWG/DRAWINGS.DAT"), dat);
  // Nothing tagged afterwards: the browser exactly as it was.
  EXPECT_EQ(r.screens[3].lines, r.screens[0].lines);
  // Colours are compared as well, since a change of highlight alone would leave the text equal.
  EXPECT_EQ(r.screens[3].attrs, r.screens[0].attrs);
}

TEST(DatabaseReport, AbortAtEitherPromptWritesNothing) {
  // Up from the first choice wraps to ABORT, the last one. The first script aborts at the Group
  // Files prompt, the second accepts that and aborts at DISK.
  for (const char* keys : {"Up Enter", "Enter Up Enter"}) {
    SCOPED_TRACE(keys);
    Scratch s("drep-abort");
    DwgFolder(s);
    const auto r = RunBrixel(
        s, "korven", std::string("Enter Right snap F1 \"p\" ") + keys + " snap Esc", InDwg(s));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_GE(r.screens.size(), 2u);
    EXPECT_EQ(r.screens[1].lines, r.screens[0].lines);
    EXPECT_EQ(r.screens[1].attrs, r.screens[0].attrs);
    EXPECT_FALSE(s.exists("DWG/DRAWINGS.PRN"));
  }
}

TEST(DatabaseReport, OnADirectoryCannotThenTheDialogAndNoRecord) {
  Scratch s("drep-dir");
  DwgFolder(s);
  // A.DWG, B.DWG, SUB in one row: the bar to SUB.
  const auto r = RunBrixel(s, "korven", "Enter F1 \"p\" snap Space snap Enter Enter Esc", InDwg(s));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ASSERT_GE(r.screens.size(), 2u);
  EXPECT_TRUE(r.screens[0].contains("Cannot Dbase directories"));
  // The second screen shows that Space both dismisses the refusal and goes on to the dialog.
  EXPECT_EQ(r.screens[1].text(10, 25, 20), "Print :  Group Files");
  // Nothing was tagged, so Group_Files has no record to print.
  EXPECT_EQ(s.read("DWG/DRAWINGS.PRN"), kHeader + "\r\n     Total Files: 0\r\n");
}

TEST(DatabaseReport, AnotherDirectorysTableGivesBothReportsNoRecords) {
  Scratch s("drep-other");
  DwgFolder(s);
  s.write("A.DWG", "root");
  // The record has the same name as a file in C:\DWG, so matching by name alone would wrongly
  // print "Site plan" there.
  s.write("DRAWINGS.DAT", DatBytes({DatHeader(1), FullRecord("A.DWG")}));
  fs::remove(s.path("DWG/DRAWINGS.DAT"));
  RunOptions o = InDwg(s);
  o.cwd = s.drive();
  o.args = {"/X", "/C2"};
  // The long view loads C:\'s table; the short view of two names a row and C:\DWG after it
  // load nothing, so the table in memory is C:\'s, and its A.DWG record is not C:\DWG's.
  const std::string there = "Enter Space Right Enter ";
  auto r = RunBrixel(s, "korven", there + "F8 Enter snap Esc", o);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ASSERT_GE(r.screens.size(), 1u);
  ASSERT_TRUE(r.screens[0].contains("C:\\DWG\\*.DWG")) << "the listing moved to C:\\DWG";
  EXPECT_EQ(s.read("DWG/DRAWINGS.PRN").find("Site plan"), std::string::npos);
  // The total proves that a report was written; without it, an empty one would pass the check
  // above.
  EXPECT_NE(s.read("DWG/DRAWINGS.PRN").find("Total Files: 2\r\n"), std::string::npos);

  r = RunBrixel(s, "korven", there + "Right F1 \"p\" Enter Enter Esc", o);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The second run uses the same drive, so equality also shows that the earlier report was
  // replaced and not appended to.
  EXPECT_EQ(s.read("DWG/DRAWINGS.PRN"), kHeader + "\r\n     Total Files: 0\r\n");
}

TEST(DatabaseReport, FiveBlocksAPrinterPage) {
  Scratch s("drep-lpt");
  // Six records are one more than a page holds, which forces a second page with a single block.
  std::vector<DatSlot> slots{DatHeader(6)};
  for (int i = 1; i <= 6; ++i) {
    const std::string name = "P" + std::to_string(i) + ".DWG";
    s.write("DWG/" + name, "x");
    slots.push_back(FullRecord(name));
  }
  s.write("DWG/DRAWINGS.DAT", DatBytes(slots));
  const fs::path lpt = s.root() / "lpt.txt";
  RunOptions o = InDwg(s);
  o.env["BRIXEL_PRINTER"] = lpt.string();
  // Down picks All_Files, after which PRINTER is already highlighted and Enter alone accepts it.
  const auto r = RunBrixel(s, "korven", "Enter Right F1 \"p\" Down Enter Enter Esc", o);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::string out = ReadAll(lpt);
  const std::string pageLine =
      "     Page: 1" + std::string(13, ' ') + "FILE PATH: C:\\DWG\\\r\n\r\n";
  ASSERT_EQ(out.rfind(pageLine, 0), 0u) << out;
  const std::size_t ff = out.find('\f');
  // Without a form feed, ff + 1 would wrap to 0 and page2 would be the whole output.
  ASSERT_NE(ff, std::string::npos);
  const std::string page1 = out.substr(0, ff);
  const std::string page2 = out.substr(ff + 1);
  const auto blocks = [](const std::string& text) {
    int n = 0;
    for (std::size_t at = text.find("\r\n     File Name "); at != std::string::npos;
         at = text.find("\r\n     File Name ", at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(blocks(page1), 5);
  // The third line end is the blank line that opens P6's block, not part of the page heading.
  EXPECT_EQ(
      page2.rfind("     Page: 2" + std::string(13, ' ') + "FILE PATH: C:\\DWG\\\r\n\r\n\r\n", 0),
      0u);
  EXPECT_EQ(blocks(page2), 1);
  EXPECT_NE(page2.find("     File Name           P6.DWG "), std::string::npos);
  const std::string end = "Misc. Notes         Check levels\r\n\r\n     Total Files: 6\r\n\f";
  // The split was at the first form feed, so page2 still holds the one that ejects the last page
  // after the total.
  EXPECT_EQ(page2.substr(page2.size() - end.size()), end);
}

}  // namespace
}  // namespace brixel::e2e
