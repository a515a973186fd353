// KORVEN and MASTIL searching their drawing database, run headless: the DATA BASE and SELECT
// menus, the field-value lists, the search that tags the found files, and the
// matched-drawings list whose pick ends the program with the drawing opened.
#include <time.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace brixel::e2e {
namespace {

// The fields a test fills in; the rest of a record stays empty.
struct Drawing {
  Drawing(std::string n, std::string np = {}, std::string t = {}, std::string pn = {},
          std::string d = {}, std::string g = {}, std::string e = {})
      : name(std::move(n)),
        numProject(std::move(np)),
        title(std::move(t)),
        projectName(std::move(pn)),
        department(std::move(d)),
        group(std::move(g)),
        engineer(std::move(e)) {}
  std::string name, numProject, title, projectName, department, group, engineer;
};

std::string Database(const std::vector<Drawing>& drawings) {
  std::vector<DatSlot> records;
  for (const Drawing& d : drawings) {
    records.push_back(DrawingNamed(d.name)
                          .text(datfield::DrawingTitle, d.title)
                          .text(datfield::NumProject, d.numProject)
                          .text(datfield::ProjectName, d.projectName)
                          .text(datfield::Department, d.department)
                          .text(datfield::Group, d.group)
                          .text(datfield::ProjectEng, d.engineer));
  }
  return DrawingsDat(records);
}

// The drawings as files of directory (one clock tick apart, so that DOS order is this
// order) and their records in its DRAWINGS.DAT.
void Drawings(const Scratch& s, const std::string& directory, const std::vector<Drawing>& list) {
  for (const Drawing& d : list) {
    s.write(directory + "/" + d.name, "x");
    struct timespec ts {
      0, 15'000'000
    };
    nanosleep(&ts, nullptr);
  }
  s.write(directory + "/DRAWINGS.DAT", Database(list));
}

const std::vector<Drawing> kThree = {
    {"PART1.DWG", "P-100", "Site plan", "ALPHA", "CIV", "G1", "ENGAB"},
    {"PART2.DWG", "P-200", "Elevation", "BETA", "MEC", "G1", "JO"},
    {"PART3.DWG", "P-300", "Section", "ALPHA", "CIV", "G2", "XY"},
};

RunOptions In(const Scratch& s, const std::string& directory, std::vector<std::string> args = {}) {
  RunOptions o;
  o.cwd = s.path(directory);
  o.args = std::move(args);
  o.env["BRIXEL_NOW"] = "2001-02-03T10:00:00";
  return o;
}

// KORVEN with the closing question answered Y.
RunResult Korven(const Scratch& s, const std::string& keys, RunOptions opt) {
  return RunBrixel(s, "korven", "Enter " + keys, std::move(opt));
}

std::string Repeat(const std::string& key, int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += key + " ";
  return keys;
}

// F1, "L - Load File From Data Base", then the SELECT topic reached with downs.
std::string Select(int downs) {
  return "F1 \"l\" " + Repeat("Down", downs) + "Enter ";
}
constexpr int kAllFiles = 0, kProjectName = 4, kDepartment = 7;

// The attribute of the first character of name's cell in the picker.
int CellAttr(const Screen& sc, const std::string& name) {
  for (int row = 1; row <= 25; ++row) {
    const auto at = sc.lines[static_cast<std::size_t>(row - 1)].find(name);
    if (at == std::string::npos) continue;
    // The rows of the list hold box characters of three bytes before the name.
    const std::string before = sc.lines[static_cast<std::size_t>(row - 1)].substr(0, at);
    int col = 1;
    for (std::size_t i = 0; i < before.size(); ++col)
      i += static_cast<unsigned char>(before[i]) < 0x80 ? 1 : 3;
    return sc.attr(col, row);
  }
  return -1;
}

TEST(DatabaseMenus, DataBaseAndSelectWithTheirTopicsInOrder) {
  Scratch s("dbmenus");
  Drawings(s, "DWG", kThree);
  auto r = Korven(s, "F1 \"b\" snap Esc Esc F1 \"l\" snap Esc Esc Esc", In(s, "DWG"));
  ASSERT_GE(r.screens.size(), 2u) << r.err;
  const std::vector<std::string> dataBase = {
      "┌───────── DATA BASE: ─────────┐", "│ A - Setup Data Base          │",
      "│──────────────────────────────│", "│ Drawing No.                  │",
      "│ Draftsman                    │", "│ Project Eng.                 │",
      "│ Project Name.                │", "│ Num. Project                 │",
      "│ Department                   │", "│ Group                        │",
      "│──────────────────────────────│", "│ Edit Data Base               │",
      "│ Print Data Base              │", "└──────────────────────────────┘"};
  for (std::size_t i = 0; i < dataBase.size(); ++i)
    EXPECT_EQ(Cols(r.screens[0].lines[i], 1, 32), dataBase[i]) << "row " << i + 1;
  const std::vector<std::string> select = {
      "┌────SELECT─────┐", "│ All Files     │", "│ Drawing No.   │", "│ Draftsman     │",
      "│ Project Eng.  │", "│ Project Name. │", "│ Num. Project  │", "│ Drawing Title │",
      "│ Department    │", "│ Group         │", "└───────────────┘"};
  for (std::size_t i = 0; i < select.size(); ++i)
    EXPECT_EQ(Cols(r.screens[1].lines[i], 1, 17), select[i]) << "row " << i + 1;
  EXPECT_EQ(s.read("DWG/MASTIL.SCR"), "GRAPHSCR\r\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(DatabaseMenus, APatchedCaptionNamesTheTopicAndTheValueList) {
  Scratch s("dbcaption");
  Drawings(s, "DWG", kThree);
  // Caption 7 (Department) at 102h + 6 * 14 in the configuration block.
  const std::string program = PatchedProgram(s, "korven",
                                             {{0x102 + 6 * 14,
                                               "\x04"
                                               "Dept"}});
  ASSERT_FALSE(program.empty());
  auto r =
      RunBrixel(s, program, "Enter F1 \"b\" snap " + Repeat("Down", 6) + "Enter snap Esc Esc Esc",
                In(s, "DWG"));
  ASSERT_GE(r.screens.size(), 2u) << r.err;
  EXPECT_EQ(Cols(r.screens[0].lines[8], 1, 32), "│ Dept                         │");
  EXPECT_EQ(Cols(r.screens[1].lines[0], 1, 8), "┌─Dept─┐");
  EXPECT_EQ(Cols(r.screens[1].lines[1], 1, 8), "│ CIV  │");
  EXPECT_EQ(Cols(r.screens[1].lines[2], 1, 8), "│ MEC  │");
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(DatabaseMenus, ValueListsHoldEachValueOnceExactlyCompared) {
  Scratch s("dbvalues");
  Drawings(s, "DWG",
           {{"A.DWG", "", "", "ABC"}, {"B.DWG", "", "", "ABC"}, {"C.DWG", "", "", "abc"}});
  auto r = Korven(s, Select(kProjectName) + "snap Esc Esc Esc Esc", In(s, "DWG"));
  ASSERT_GE(r.screens.size(), 1u) << r.err;
  const Screen& sc = r.screens[0];
  EXPECT_EQ(Cols(sc.lines[0], 1, 17), "┌─Project Name.─┐");
  EXPECT_EQ(Cols(sc.lines[1], 1, 17), "│ ABC           │");
  EXPECT_EQ(Cols(sc.lines[2], 1, 17), "│ abc           │");
  EXPECT_EQ(Cols(sc.lines[3], 1, 17), "└───────────────┘");
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(DatabaseMenus, SixtyValuesGiveFiftyProjectNamesAndFortyNineDepartments) {
  Scratch s("dbsixty");
  std::vector<Drawing> sixty;
  for (int i = 1; i <= 60; ++i) {
    const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
    sixty.push_back({"F" + n + ".DWG", "", "", "P" + n, "D" + n});
  }
  Drawings(s, "DWG", sixty);
  // The last value of each list, picked: the matched list shows its one drawing.
  auto r = Korven(s,
                  Select(kProjectName) + "End snap Enter snap Esc " + Select(kDepartment) +
                      "End snap Enter snap Esc Esc",
                  In(s, "DWG"));
  ASSERT_GE(r.screens.size(), 4u) << r.err;
  EXPECT_EQ(Cols(r.screens[0].lines[23], 1, 17), "│ P50           │");
  EXPECT_EQ(Cols(r.screens[1].lines[2], 9, 15), "F50.DWG");
  EXPECT_EQ(Cols(r.screens[1].lines[3], 9, 15), "       ");
  EXPECT_EQ(Cols(r.screens[2].lines[23], 1, 14), "│ D49        │");
  EXPECT_EQ(Cols(r.screens[3].lines[2], 9, 15), "F49.DWG");
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(DatabaseMenus, AnEmptyFieldOffersNoFilesFoundWhosePickLeavesTheBrowser) {
  Scratch s("dbempty");
  Drawings(s, "DWG", {{"A.DWG", "", "", "X"}, {"B.DWG"}});
  auto r =
      Korven(s, "snap F1 \"b\" \"g\" snap Enter snap F1 \"l\" \"g\" Enter snap Esc", In(s, "DWG"));
  ASSERT_GE(r.screens.size(), 4u) << r.err;
  EXPECT_EQ(Cols(r.screens[1].lines[0], 1, 18), "┌─────Group──────┐");
  EXPECT_EQ(Cols(r.screens[1].lines[1], 1, 18), "│ No Files Found │");
  EXPECT_EQ(Cols(r.screens[1].lines[2], 1, 18), "└────────────────┘");
  // From DATA BASE and from SELECT alike: nothing tagged, no list, the picker as it was.
  for (std::size_t i : {2u, 3u}) {
    EXPECT_EQ(r.screens[i].lines, r.screens[0].lines) << i;
    EXPECT_EQ(r.screens[i].attrs, r.screens[0].attrs) << i;
  }
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(DatabaseSearch, DepartmentThenGroupTagsBothSetsAndKeepsTheBar) {
  Scratch s("dbsearch");
  Drawings(s, "DWG",
           {{"A.DWG", "", "", "", "CIV", "G2"},
            {"B.DWG", "", "", "", "MEC", "G1"},
            {"C.DWG", "", "", "", "MEC", "G3"},
            {"D.DWG", "", "", "", "CIV", "G1"}});
  // The bar on C.DWG (past ".."), which neither search finds; Department CIV (the first
  // value), then Group G1 (the second).
  auto r = Korven(s,
                  "Right Right Right snap F1 \"b\" " + Repeat("Down", 6) +
                      "Enter Enter snap F1 \"b\" \"g\" Down Enter snap Esc",
                  In(s, "DWG"));
  ASSERT_GE(r.screens.size(), 3u) << r.err;
  const int bar = CellAttr(r.screens[0], "C.DWG");
  EXPECT_EQ(bar, 0x30);
  EXPECT_EQ(CellAttr(r.screens[1], "A.DWG"), 0x8A);
  EXPECT_EQ(CellAttr(r.screens[1], "D.DWG"), 0x8A);
  EXPECT_EQ(CellAttr(r.screens[1], "B.DWG"), 0x0F);
  EXPECT_EQ(CellAttr(r.screens[1], "C.DWG"), bar);
  for (const char* name : {"A.DWG", "B.DWG", "D.DWG"})
    EXPECT_EQ(CellAttr(r.screens[2], name), 0x8A) << name;
  EXPECT_EQ(CellAttr(r.screens[2], "C.DWG"), bar);
  EXPECT_TRUE(r.screens[2].contains(" FILES ARE MARKED "));
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(DatabaseSearch, SetupEditsEveryRecordAndEditWithNothingTaggedTheCurrentFile) {
  Scratch s("dbsetup");
  Drawings(s, "DWG", kThree);
  // Setup: three forms in turn, each given a description; then Edit Data Base on the file
  // under the bar (PART2.DWG, past ".." and PART1.DWG).
  auto r = Korven(s,
                  "F1 \"b\" \"a\" \"one\" F10 \"two\" F10 \"three\" F10 snap "
                  "Right Right F1 \"b\" \"e\" \"again\" F10 snap Esc",
                  In(s, "DWG"));
  ASSERT_GE(r.screens.size(), 2u) << r.err;
  const std::string db = s.read("DWG/DRAWINGS.DAT");
  ASSERT_EQ(db.size(), 4u * 213u);
  auto description = [&db](int record) {
    const std::size_t at = static_cast<std::size_t>(record) * 213 + 14;
    return db.substr(at + 1, static_cast<unsigned char>(db[at]));
  };
  EXPECT_EQ(description(1), "one");
  EXPECT_EQ(description(2), "twoagain");
  EXPECT_EQ(description(3), "three");
  EXPECT_FALSE(r.screens[1].contains(" FILES ARE MARKED "));
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(MatchedDrawings, ThreeRecordsLayoutColoursAndKeys) {
  Scratch s("dbmatched");
  Drawings(s, "DWG", kThree);
  auto r = Korven(s,
                  Select(kAllFiles) +
                      "snap Up snap Down snap PgDn snap Home End snap MouseDown snap "
                      "ButtonLeft snap Esc snap",
                  In(s, "DWG"));
  ASSERT_GE(r.screens.size(), 8u) << r.err;
  const Screen& sc = r.screens[0];
  EXPECT_EQ(Cols(sc.lines[0], 4, 75),
            "╔═══ File Name ═══ Num. Project ═ Drawing Title ═══════ Project Eng. ══╗");
  for (int col : {8, 22, 37, 59}) EXPECT_EQ(sc.attr(col, 1), 0x1E) << col;
  EXPECT_EQ(sc.attr(4, 1), 0x17);
  EXPECT_EQ(Cols(sc.lines[24], 21, 58), " Press \"Esc\" to Abort - F2 commentary ");
  EXPECT_EQ(sc.attr(21, 25), 0x1E);
  // The box: rows 2-6, columns 5-74, its frame in blanks.
  EXPECT_EQ(Cols(sc.lines[1], 5, 74), std::string(70, ' '));
  EXPECT_EQ(sc.attr(5, 2), 0x1E);
  EXPECT_EQ(sc.attr(74, 6), 0x1E);
  EXPECT_EQ(sc.attr(10, 7), 0x00);  // below it the cleared frame
  // Name in 14, project number in 15, title in 22, engineer in 9, the text 64 wide.
  EXPECT_EQ(Cols(sc.lines[2], 6, 73),
            "→  PART1.DWG     P-100          Site plan             ENGAB" + std::string(9, ' '));
  EXPECT_EQ(Cols(sc.lines[3], 6, 73),
            "   PART2.DWG     P-200          Elevation             JO" + std::string(12, ' '));
  EXPECT_EQ(sc.attr(6, 3), 0x4F);
  EXPECT_EQ(sc.attr(73, 3), 0x4F);
  EXPECT_EQ(sc.attr(6, 4), 0x17);
  EXPECT_EQ(sc.attr(9, 5), 0x17);
  auto bar = [&r](std::size_t snap) {
    for (int row = 3; row <= 5; ++row)
      if (Cols(r.screens[snap].lines[static_cast<std::size_t>(row - 1)], 6, 6) == "→")
        return row - 2;
    return 0;
  };
  EXPECT_EQ(bar(1), 3);  // Up at the first line wraps
  EXPECT_EQ(bar(2), 1);  // Down at the last wraps
  EXPECT_EQ(bar(3), 3);  // PgDn
  EXPECT_EQ(bar(4), 3);  // Home, End
  EXPECT_EQ(bar(5), 3);  // the mouse does not wrap
  EXPECT_EQ(bar(6), 3);  // the left button does not pick
  // Esc leaves: the picker is back, nothing tagged, nothing picked.
  EXPECT_TRUE(r.screens[7].contains("PART1.DWG"));
  EXPECT_FALSE(r.screens[7].contains("Press \"Esc\" to Abort"));
  EXPECT_FALSE(r.screens[7].contains(" FILES ARE MARKED "));
  EXPECT_EQ(r.exitCode, 125) << r.err;
}

TEST(MatchedDrawings, EnterOpensThePickedDrawingInBothPrograms) {
  Scratch s("dbpick");
  Drawings(s, "DWG", kThree);
  auto k = Korven(s, Select(kAllFiles) + "Down Enter", In(s, "DWG"));
  EXPECT_EQ(k.exitCode, 0) << k.err;
  EXPECT_EQ(s.read("DWG/MASTIL.SCR"), "END\r\n2\r\nC:\\DWG\\PART2\r\n");
  // F2's note, and the key that closes it acts as typed there.
  auto m = RunBrixel(s, "mastil", Select(kAllFiles) + "Down F2 snap Enter", In(s, "DWG"));
  ASSERT_GE(m.screens.size(), 1u) << m.err;
  EXPECT_EQ(Cols(m.screens[0].lines[4], 22, 58), "│To be implemented in future version│");
  EXPECT_EQ(m.screens[0].attr(23, 5), 0x1F);
  EXPECT_EQ(m.exitCode, 0) << m.err;
  EXPECT_EQ(s.read("DWG/MASTIL.SCR"), "2\r\nC:\\DWG\\PART2\r\n");
  // The right button leaves like Esc: MASTIL's script stays empty.
  auto e = RunBrixel(s, "mastil", Select(kAllFiles) + "ButtonRight Esc", In(s, "DWG"));
  EXPECT_EQ(e.exitCode, 0) << e.err;
  EXPECT_EQ(s.read("DWG/MASTIL.SCR"), "");
}

TEST(MatchedDrawings, ThirtyFiveRecordsScrollWithTheirMarks) {
  Scratch s("dbscroll");
  std::vector<Drawing> many;
  for (int i = 1; i <= 35; ++i)
    many.push_back({"D" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".DWG"});
  Drawings(s, "DWG", many);
  auto r = Korven(s, Select(kAllFiles) + "snap Down snap PgDn snap End snap Enter", In(s, "DWG"));
  ASSERT_GE(r.screens.size(), 4u) << r.err;
  const Screen& first = r.screens[0];
  EXPECT_EQ(Cols(first.lines[2], 9, 15), "D01.DWG");
  EXPECT_EQ(Cols(first.lines[22], 9, 15), "D21.DWG");  // 21 lines, rows 3-23
  EXPECT_EQ(Cols(first.lines[22], 74, 74), "↓");
  EXPECT_EQ(first.attr(74, 23), 0x1E);
  EXPECT_EQ(Cols(first.lines[2], 74, 74), " ");  // the frame of blanks
  // PgDn from the second line: 21 further on, the page ends with the last line: the up
  // mark shows, the down mark goes.
  EXPECT_EQ(Cols(r.screens[2].lines[10], 6, 15), "→  D23.DWG");
  EXPECT_EQ(Cols(r.screens[2].lines[2], 74, 74), "↑");
  EXPECT_EQ(r.screens[2].attr(74, 3), 0x1E);
  EXPECT_EQ(Cols(r.screens[2].lines[22], 74, 74), " ");
  // End: the last line shows, the down mark goes.
  const Screen& last = r.screens[3];
  EXPECT_EQ(Cols(last.lines[22], 6, 15), "→  D35.DWG");
  EXPECT_EQ(Cols(last.lines[22], 74, 74), " ");
  EXPECT_EQ(Cols(last.lines[2], 74, 74), "↑");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(s.read("DWG/MASTIL.SCR"), "END\r\n2\r\nC:\\DWG\\D35\r\n");
}

TEST(MatchedDrawings, PanelModeFitsTheListIntoThePanelFrame) {
  Scratch s("dbpanel");
  std::vector<Drawing> many;
  for (int i = 1; i <= 8; ++i) many.push_back({"P" + std::to_string(i) + ".DWG"});
  Drawings(s, "DWG", many);
  auto r = Korven(s, Select(kAllFiles) + "snap Esc Esc", In(s, "DWG", {"/A"}));
  ASSERT_GE(r.screens.size(), 1u) << r.err;
  const Screen& sc = r.screens[0];
  EXPECT_EQ(Cols(sc.lines[0], 4, 4), "╔");
  EXPECT_EQ(Cols(sc.lines[8], 4, 4), "╚");
  EXPECT_EQ(Cols(sc.lines[8], 75, 75), "╝");
  EXPECT_EQ(Cols(sc.lines[8], 21, 58), " Press \"Esc\" to Abort - F2 commentary ");
  EXPECT_EQ(Cols(sc.lines[2], 9, 14), "P1.DWG");
  EXPECT_EQ(Cols(sc.lines[6], 9, 14), "P5.DWG");
  EXPECT_EQ(Cols(sc.lines[6], 74, 74), "↓");
  EXPECT_EQ(Cols(sc.lines[7], 9, 14), "      ");
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(MatchedDrawings, MonochromeColours) {
  Scratch s("dbmono");
  Drawings(s, "DWG", kThree);
  RunOptions o = In(s, "DWG");
  o.env["BRIXEL_VIDEO"] = "mono";
  auto r = Korven(s, Select(kAllFiles) + "snap Esc Esc", o);
  ASSERT_GE(r.screens.size(), 1u) << r.err;
  const Screen& sc = r.screens[0];
  EXPECT_EQ(sc.attr(6, 3), 0x0F);  // the current line 15 on 0
  EXPECT_EQ(sc.attr(6, 4), 0x07);  // the others 7 on 0
  EXPECT_EQ(sc.attr(5, 2), 0x0F);  // the frame of blanks 15 on 0
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(MatchedDrawings, TaggedFilesWithoutRecordsGiveTheNote) {
  Scratch s("dbnote");
  // Two names a row show the small header, which lists without loading the database.
  s.write("DWG/A.DWG", "x");
  s.write("DWG/B.DWG", "x");
  auto r = Korven(s, Select(kAllFiles) + "snap Esc", In(s, "DWG", {"/C2"}));
  ASSERT_GE(r.screens.size(), 1u) << r.err;
  const Screen& sc = r.screens[0];
  EXPECT_EQ(Cols(sc.lines[3], 25, 51), "┌─────────────────────────┐");
  EXPECT_EQ(Cols(sc.lines[4], 25, 51), "│ No Matching Files Found │");
  EXPECT_EQ(Cols(sc.lines[5], 25, 51), "└─────────────────────────┘");
  EXPECT_EQ(sc.attr(26, 5), 0x1F);
  EXPECT_EQ(r.exitCode, 125) << r.err;
}

TEST(MatchedDrawings, UnderStarDotStarOnlyFilesAreOffered) {
  Scratch s("dbstar");
  s.write("DWG/SUB/X.DWG", "x");
  Drawings(s, "DWG", {{"NOTES.TXT"}, {"A.DWG"}});
  // The records of "." and "..", the subdirectory and the database itself (hidden) are
  // marked by All Files as well; none of them may be offered. MASTIL.SCR is a listed file.
  auto r = Korven(s, "Alt-F2 \"*.*\" Enter " + Select(kAllFiles) + "snap Esc Esc", In(s, "DWG"));
  ASSERT_GE(r.screens.size(), 1u) << r.err;
  std::vector<std::string> offered;
  for (int row = 3; row <= 23; ++row) {
    const std::string name = Cols(r.screens[0].lines[static_cast<std::size_t>(row - 1)], 9, 20);
    if (name != std::string(12, ' ')) offered.push_back(name);
  }
  EXPECT_EQ(offered, (std::vector<std::string>{"NOTES.TXT   ", "A.DWG       ", "MASTIL.SCR  "}));
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(MatchedDrawings, EscInTheSelectValueListShowsNoList) {
  Scratch s("dbescvalue");
  // B.DWG's Department is empty: read as the empty value, that would be a list of it.
  Drawings(s, "DWG", {{"A.DWG", "", "", "", "CIV"}, {"B.DWG"}});
  auto r = Korven(s, "snap " + Select(kDepartment) + "Esc snap Esc snap Esc", In(s, "DWG"));
  ASSERT_GE(r.screens.size(), 3u) << r.err;
  EXPECT_FALSE(r.screens[1].contains("Department"));     // the list closed, the abort waited for
  EXPECT_FALSE(r.screens[2].contains("Press \"Esc\""));  // no matched list
  EXPECT_EQ(r.screens[2].lines, r.screens[0].lines);
  EXPECT_EQ(s.read("DWG/MASTIL.SCR"), "GRAPHSCR\r\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(MatchedDrawings, NumProjectFromSelectComesUpOnceMoreAfterTheList) {
  Scratch s("dbnumproject");
  Drawings(s, "DWG", kThree);
  // SELECT, Num. Project, P-200: the list of PART2.DWG, left with Esc; the chain then opens
  // the Num. Project value list again, since its digit is carried out after the search.
  auto r = Korven(s, "F1 \"l\" \"n\" Down Enter snap Esc snap Esc Esc Esc", In(s, "DWG"));
  ASSERT_GE(r.screens.size(), 2u) << r.err;
  EXPECT_EQ(Cols(r.screens[0].lines[2], 9, 17), "PART2.DWG");
  EXPECT_EQ(Cols(r.screens[0].lines[3], 9, 17), "         ");
  EXPECT_EQ(Cols(r.screens[1].lines[0], 1, 16), "┌─Num. Project─┐");
  EXPECT_EQ(Cols(r.screens[1].lines[1], 1, 16), "│ P-100        │");
  EXPECT_EQ(s.read("DWG/MASTIL.SCR"), "GRAPHSCR\r\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(DatabaseSearch, NinetyTagsAndASearchForTheUntaggedOneWriteNothingPastTheLastSlot) {
  Scratch s("dbninety");
  std::vector<Drawing> ninety;
  for (int i = 1; i <= 90; ++i) {
    const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
    ninety.push_back({"F" + n + ".DWG", "", "", "", i == 1 ? "ONE" : "REST"});
  }
  Drawings(s, "DWG", ninety);
  // Every file tagged, the first untagged again (its slot stays in use), then a search for
  // its Department: no slot is left for it, so it stays untagged.
  auto r = Korven(s, "Alt-M Right Tab F1 \"b\" " + Repeat("Down", 6) + "Enter Enter snap Esc",
                  In(s, "DWG"));
  ASSERT_GE(r.screens.size(), 1u) << r.err;
  EXPECT_NE(CellAttr(r.screens[0], "F01.DWG"), 0x8A);
  EXPECT_EQ(CellAttr(r.screens[0], "F02.DWG"), 0x8A);
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

}  // namespace
}  // namespace brixel::e2e
