// PRENDAK, TOLBRASK and GOSPARE end to end: the first picture, the scripts they leave, the
// description files they read, the key help and the file limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace brixel::e2e {
namespace {

// The tests below loop over these rows, so a step written once runs with the extension and
// description file belonging to the program under test. A new row must fit the fixed columns: the
// picture test counts on a three-letter extension.
struct Program {
  const char* name;
  const char* extension;
  const char* descriptionFile;
};
const Program kPrograms[] = {
    {"prendak", "LSP", "LISPFILE.DAT"},
    {"tolbrask", "DWG", "BLOCKS.DAT"},
    {"gospare", "SLD", "PLOMVERA.DAT"},
};

RunOptions Args(std::vector<std::string> args) {
  RunOptions o;
  o.args = std::move(args);
  return o;
}

TEST(FileSelectors, EscLeavesAnEmptyScriptWhateverItHeld) {
  for (const Program& p : kPrograms) {
    Scratch s(std::string("esc-") + p.name);
    s.write(std::string("A.") + p.extension, "x");
    // An old script is planted first. Without it, an empty MASTIL.SCR at the end would not show
    // that Esc clears what an earlier run left there.
    s.write("MASTIL.SCR", "(LOAD \"OLD\")\r\n");
    auto r = RunBrixel(s, p.name, "Esc");
    EXPECT_EQ(r.exitCode, 0) << p.name << r.err;
    EXPECT_EQ(s.read("MASTIL.SCR"), "") << p.name;
    EXPECT_FALSE(s.exists("DRAWINGS.DAT")) << p.name;
  }
}

TEST(FileSelectors, TheFirstPictureShowsFourNamesARowInTheProgramsMask) {
  for (const Program& p : kPrograms) {
    Scratch s(std::string("first-") + p.name);
    // Five names are one more than a row holds, so E has to start the second row, checked at row 7
    // below.
    for (const char* n : {"A", "B", "C", "D", "E"})
      s.write(std::string(n) + "." + p.extension, "x");
    const std::string ext = p.extension;
    auto r = RunBrixel(s, p.name, "snap Esc");
    // This second run uses the same directory, where the first one has left MASTIL.SCR. That name
    // does not match the mask, so both pictures can be compared whole.
    auto a = RunBrixel(s, p.name, "snap Esc", Args({"/A"}));
    ASSERT_FALSE(r.screens.empty()) << p.name << r.err;
    ASSERT_FALSE(a.screens.empty()) << p.name << a.err;
    const Screen& sc = r.screens[0];
    // text() takes row, column and length, while attr() takes column and then row. The length
    // counts screen columns, not bytes: the corner is one column although it is several bytes in
    // UTF-8.
    EXPECT_EQ(sc.text(1, 11, 1), "╔") << p.name;
    EXPECT_EQ(sc.text(1, 68, 1), "╗") << p.name;
    EXPECT_EQ(sc.text(3, 13, 8), "C:\\*." + ext) << p.name;
    // A name takes 5 columns and the next one starts 14 further on, at columns 13, 27, 41 and 55.
    // That gives 3 * 14 + 5 + 8 = 55 columns, ending at 67, just inside the right border at 68.
    EXPECT_EQ(sc.text(6, 13, 55), "A." + ext + "         B." + ext + "         C." + ext +
                                      "         D." + ext + "        ")
        << p.name;
    EXPECT_EQ(sc.text(7, 13, 5), "E." + ext) << p.name;
    EXPECT_EQ(sc.attr(11, 1), 0x17) << p.name;
    // Column 12 is the blank before the name, which starts at 13, so the bar reaches beyond the
    // text itself.
    EXPECT_EQ(sc.attr(12, 6), 0x30) << p.name << ": the bar on the first name";
    EXPECT_EQ(a.screens[0].lines, sc.lines) << p.name << ": /A changes nothing";
    EXPECT_EQ(a.screens[0].attrs, sc.attrs) << p.name;
  }
}

TEST(FileSelectors, TheLongViewOfXAndTheMonochromePalette) {
  Scratch s("first-x");
  s.write("FOO.LSP", "x");
  s.write("LISPFILE.DAT", DescriptionFileBytes({{"FOO.LSP", "Draws a border"}}));
  auto x = RunBrixel(s, "prendak", "snap Esc", Args({"/X"}));
  ASSERT_FALSE(x.screens.empty()) << x.err;
  // The frame is two columns wider on both sides than in the normal view (9 to 70 instead of 11 to
  // 68), and the names move left with it, from column 13 to 11.
  EXPECT_EQ(x.screens[0].text(1, 9, 1), "╔");
  EXPECT_EQ(x.screens[0].text(1, 70, 1), "╗");
  EXPECT_EQ(x.screens[0].text(6, 11, 7), "FOO.LSP");
  // The description has 14 characters. The fifteenth column must be blank, which shows that the
  // text ends there.
  EXPECT_EQ(x.screens[0].text(6, 29, 15), "Draws a border ");

  RunOptions mono = Args({});
  mono.env["BRIXEL_VIDEO"] = "mono";
  auto m = RunBrixel(s, "prendak", "snap Esc", mono);
  ASSERT_FALSE(m.screens.empty()) << m.err;
  // Without /X the frame is back at column 11, so these are the same two cells as in the colour
  // test: the corner changes from 0x17 to 0x0F and the bar from 0x30 to 0x70.
  EXPECT_EQ(m.screens[0].attr(11, 1), 0x0F);
  EXPECT_EQ(m.screens[0].attr(12, 6), 0x70);
}

TEST(FileSelectors, EachProgramShowsTheDescriptionsOfItsOwnFile) {
  for (const Program& p : kPrograms) {
    Scratch s(std::string("desc-") + p.name);
    const std::string file = std::string("DOOR.") + p.extension;
    s.write(file, "x");
    s.write(p.descriptionFile, DescriptionFileBytes({{file, std::string("mine: ") + p.name}}));
    // A decoy that is no program's description file: its content must neither replace the
    // description shown nor be changed by the run.
    s.write("DRAWINGS.DAT", "not ours");
    auto r = RunBrixel(s, p.name, "Space snap Esc");
    ASSERT_FALSE(r.screens.empty()) << p.name << r.err;
    EXPECT_EQ(r.screens[0].text(6, 29, 6 + std::string(p.name).size()),
              std::string("mine: ") + p.name)
        << p.name;
    EXPECT_EQ(s.read("DRAWINGS.DAT"), "not ours") << p.name;
  }
}

TEST(FileSelectors, DescriptionFilesShorterOrLongerThanTheirCountShowTheirWholeRecords) {
  // The start of a record for C.LSP, cut after 40 bytes. It must not count as a record, so C.LSP
  // stays without a description on row 8.
  const std::string partial = DescNamed("C.LSP", "partial").bytes.substr(0, 40);
  // The first case announces 400 but holds three records, two of them for A.LSP; the earlier one
  // has to win. The second announces 3 and holds two whole records and the cut one.
  const std::string cases[] = {
      DescBytes({DescHeader(400), DescNamed("A.LSP", "first a"), DescNamed("B.LSP", "bee"),
                 DescNamed("A.LSP", "second a")}),
      DescBytes({DescHeader(3), DescNamed("A.LSP", "first a"), DescNamed("B.LSP", "bee")}) +
          partial,
  };
  for (const std::string& bytes : cases) {
    Scratch s("counts");
    for (const char* n : {"A.LSP", "B.LSP", "C.LSP"}) s.write(n, "x");
    s.write("LISPFILE.DAT", bytes);
    auto r = RunBrixel(s, "prendak", "Space snap Esc");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_FALSE(r.screens.empty());
    EXPECT_EQ(r.screens[0].text(6, 29, 8), "first a ");
    EXPECT_EQ(r.screens[0].text(7, 29, 4), "bee ");
    EXPECT_EQ(r.screens[0].text(8, 29, 8), std::string(8, ' '));
    // Looking at the descriptions must not repair or rewrite the file, even when its count does
    // not fit its contents.
    EXPECT_EQ(s.read("LISPFILE.DAT"), bytes);
  }
}

TEST(FileSelectors, ADirectoryOfTheDescriptionFilesNameIsNamedInTheMessageAndKept) {
  Scratch s("desc-dir");
  s.write("FOO.LSP", ";FOO\r\n");
  s.write("LISPFILE.DAT/INSIDE.TXT", "kept");
  // The first Enter ends the description and makes the program save it, which fails because a
  // directory has the name. snap catches the message, the second Enter dismisses it and Esc leaves
  // the list.
  auto r = RunBrixel(s, "prendak", "F2 \"abc\" Enter snap Enter Esc");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ASSERT_FALSE(r.screens.empty());
  EXPECT_TRUE(r.screens[0].contains("C:\\LISPFILE.DAT")) << r.screens[0].lines[11];
  EXPECT_TRUE(fs::is_directory(s.path("LISPFILE.DAT")));
  EXPECT_EQ(s.read("LISPFILE.DAT/INSIDE.TXT"), "kept");
  EXPECT_EQ(s.read("MASTIL.SCR"), "");
}

TEST(FileSelectors, SelectDriveOffersEveryDriveThereAndItsELineChoosesE) {
  Scratch s("drives");
  s.write("FOO.LSP", "x");
  fs::create_directories(s.root() / "e");
  RunOptions o;
  // A and B are offered although this list does not name them, but D is not. The menu lines are
  // therefore A, B, C, E, and three Downs from the first reach E; a gap kept for D would make the
  // same keys stop there.
  o.env["BRIXEL_DRIVES"] = "C=" + s.drive().string() + ";E=" + (s.root() / "e").string();
  // F9 makes a directory: Select Drive, then Directories (its first line is the drive's
  // root), then the name.
  auto r = RunBrixel(s, "prendak", "F9 snap Down Down Down Enter Enter \"NEW\" Enter Esc", o);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ASSERT_FALSE(r.screens.empty());
  const Screen& menu = r.screens[0];
  EXPECT_TRUE(menu.contains(" A: Drive") && menu.contains(" B: Drive") &&
              menu.contains(" C: Drive") && menu.contains(" E: Drive"));
  EXPECT_FALSE(menu.contains(" D: Drive"));
  EXPECT_TRUE(fs::is_directory(s.root() / "e" / "NEW"));
  EXPECT_FALSE(s.exists("NEW"));
}

TEST(FileSelectors, PrendakLoadsThePickAndPassesOnItsFirstLine) {
  struct Case {
    const char* what;
    std::string lisp;
    // The expected second line of the script: the first line of the LISP file without its
    // semicolon.
    std::string second;
  };
  // A bare LF does not end the first line, but CR and ^Z do. Of the 300 characters the first 255
  // count, which leaves 254 after the semicolon. An empty file still yields a second line, a blank
  // one.
  const std::vector<Case> cases = {
      {"CR LF", ";FOO\r\n(defun c:foo ())\r\n", "FOO"},
      {"LF only", ";FOO\nBAR", "FOO\nBAR"},
      {"^Z", ";FOO\x1a", "FOO"},
      {"300 characters", ";" + std::string(299, 'X'), std::string(254, 'X')},
      {"an empty file", "", ""},
  };
  for (const Case& c : cases) {
    // The name is taken from under the bar or typed without its extension; both ways must leave
    // the same script.
    for (const char* keys : {"Enter", "\"FOO\" Enter"}) {
      Scratch s("prendak-load");
      s.write("FOO.LSP", c.lisp);
      auto r = RunBrixel(s, "prendak", keys);
      EXPECT_EQ(r.exitCode, 0) << c.what << r.err;
      // The path has forward slashes because a backslash is an escape character inside an AutoLISP
      // string. The INSERT and VSLIDE scripts below are no LISP strings and keep the backslashes.
      EXPECT_EQ(s.read("MASTIL.SCR"), "(LOAD \"C:/FOO\")\r\n" + c.second + "\r\n")
          << c.what << ", " << keys;
    }
  }
}

TEST(FileSelectors, PrendakOnAMissingFileSaysSoAndLeavesTheScriptEmpty) {
  Scratch s("prendak-missing");
  s.write("FOO.LSP", ";FOO\r\n");
  // No Esc follows the last Enter: after the message the program ends by itself instead of going
  // back to the list.
  auto r = RunBrixel(s, "prendak", "\"NOSUCH\" Enter snap Enter");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(s.read("MASTIL.SCR"), "");
  ASSERT_FALSE(r.screens.empty());
  EXPECT_TRUE(r.screens[0].contains("C:\\NOSUCH.LSP"));
  EXPECT_TRUE(r.screens[0].contains("Press any key."));
}

TEST(FileSelectors, ADotInADirectoryNameIsNoExtension) {
  Scratch s("dotted");
  s.write("LISP.OLD/FOO.LSP", ";FOO\r\n");
  // A trap: if the dot of LISP.OLD were taken for the start of the extension, C:\LISP.OLD\FOO
  // would turn into C:\LISP.LSP, and this file's WRONG would end up in the script.
  s.write("LISP.LSP", ";WRONG\r\n");
  s.write("OLD.DWG/DOOR.DWG", "x");
  s.write("OLD.SLD/PLAN.SLD", "x");
  // The bar starts on "..": End goes to the file.
  for (const char* keys : {"End Enter", "\"FOO\" Enter"}) {
    auto p = RunBrixel(s, "prendak", keys, Args({"/DC:\\LISP.OLD"}));
    EXPECT_EQ(p.exitCode, 0) << p.err;
    EXPECT_EQ(s.read("MASTIL.SCR"), "(LOAD \"C:/LISP.OLD/FOO\")\r\nFOO\r\n") << keys;
  }
  auto t = RunBrixel(s, "tolbrask", "End Enter", Args({"/DC:\\OLD.DWG"}));
  EXPECT_EQ(t.exitCode, 0) << t.err;
  // Here the directory bears the program's own extension. Just the final .DWG may be cut off;
  // cutting at the first one would leave C:\OLD.
  EXPECT_EQ(s.read("MASTIL.SCR"), "INSERT\r\nC:\\OLD.DWG\\DOOR\r\n");
  auto g = RunBrixel(s, "gospare", "\"PLAN\" Enter", Args({"/DC:\\OLD.SLD"}));
  EXPECT_EQ(g.exitCode, 0) << g.err;
  EXPECT_EQ(s.read("MASTIL.SCR"), "VSLIDE C:\\OLD.SLD\\PLAN\r\n");
}

TEST(FileSelectors, TolbraskInsertsAndGospareShowsThePickOrTheTypedName) {
  struct Case {
    const char* program;
    const char* directory;
    const char* file;
    const char* typed;
    const char* script;
  };
  const Case cases[] = {
      {"tolbrask", "BLOCKS", "DOOR.DWG", "\"DOOR\" Enter", "INSERT\r\nC:\\BLOCKS\\DOOR\r\n"},
      {"gospare", "SLIDES", "PLAN.SLD", "\"PLAN\" Enter", "VSLIDE C:\\SLIDES\\PLAN\r\n"},
  };
  for (const Case& c : cases) {
    for (const char* keys : {"End Enter", c.typed}) {
      Scratch s(c.program);
      s.write(std::string(c.directory) + "/" + c.file, "x");
      auto r = RunBrixel(s, c.program, keys, Args({std::string("/DC:\\") + c.directory}));
      EXPECT_EQ(r.exitCode, 0) << c.program << r.err;
      EXPECT_EQ(s.read("MASTIL.SCR"), c.script) << c.program << ", " << keys;
    }
  }
}

TEST(FileSelectors, TheKeyHelpShowsEachProgramsFunctionKeyLines) {
  struct Case {
    const char* program;
    const char* f3;
    const char* f7;
  };
  const Case cases[] = {
      {"prendak", "F3     Move File.         F4     Copy File.",
       "F7 Editor. (Alt-F7 Edit New.) F8 Print File Desc."},
      {"tolbrask", "F3     Move File.        F4     Copy File.",
       "F7     Not Programmed.   F8     Print File Desc."},
      {"gospare", "F3     Move File.        F4     Copy File.",
       "F7     Not Programmed.   F8     Print File Desc."},
  };
  for (const Case& c : cases) {
    Scratch s(std::string("keyhelp-") + c.program);
    // One file for every program's mask, so that whichever program runs has a name to list before
    // the help opens.
    for (const char* name : {"A.LSP", "A.DWG", "A.SLD"}) s.write(name, "x");
    auto r = RunBrixel(s, c.program, "Alt-F1 snap Esc Esc");
    ASSERT_FALSE(r.screens.empty()) << c.program << r.err;
    // The box is drawn from column 10 when the window's Left would put it past column 80.
    const Screen& sc = r.screens[0];
    // Rows count from 1, so 0 can stand for "not found", and the loop stops at the first match.
    // The lines are then looked up relative to the title, wherever the box is placed.
    int top = 0;
    for (int row = 1; row <= 25 && !top; ++row)
      if (sc.lines[row - 1].find("Press 'ESC' For AutoCad Menu") != std::string::npos) top = row;
    ASSERT_GT(top, 0) << c.program;
    // top counts from 1 and lines from 0, so index top + 13 is the row 14 below the title. The F7
    // line is two rows further down.
    EXPECT_NE(sc.lines[top + 13].find(c.f3), std::string::npos) << c.program << sc.lines[top + 13];
    EXPECT_NE(sc.lines[top + 15].find(c.f7), std::string::npos) << c.program << sc.lines[top + 15];
  }
}

TEST(FileSelectors, ThreeHundredTwentyFiveEntriesListAndTheNextStops) {
  Scratch s("limit");
  // Every entry the mask matches counts, a directory too.
  s.write("SUB/DIR.LSP/X", "");
  // Adding 1000 gives all names four digits, F1001 to F1324. With DIR.LSP that makes 325 entries,
  // exactly the limit; the ".." entry does not count towards it.
  for (int i = 1; i <= 324; ++i) s.write("SUB/F" + std::to_string(1000 + i) + ".LSP", "x");
  auto ok = RunBrixel(s, "prendak", "snap Esc", Args({"/DC:\\SUB"}));
  EXPECT_EQ(ok.exitCode, 0) << ok.err;
  ASSERT_FALSE(ok.screens.empty());
  EXPECT_FALSE(ok.screens[0].contains("ABORTING"));
  EXPECT_EQ(ok.screens[0].text(4, 13, 20), "Matching files: 324 ") << "and one directory";

  // The 326th entry. The files alone are now 325, so the stop also shows that the directory is
  // counted.
  s.write("SUB/LAST.LSP", "x");
  auto stop = RunBrixel(s, "prendak", "snap Esc", Args({"/DC:\\SUB"}));
  EXPECT_EQ(stop.exitCode, 0) << stop.err;
  EXPECT_EQ(s.read("MASTIL.SCR"), "");
  ASSERT_FALSE(stop.screens.empty());
  const Screen& sc = stop.screens.back();
  EXPECT_EQ(sc.text(10, 13, 49), "Sorry, You have too many files in this directory.");
  EXPECT_EQ(sc.text(12, 15, 43), "The maximum number of files allowed is: 325");
  EXPECT_EQ(sc.text(22, 31, 8), "ABORTING");
}

}  // namespace
}  // namespace brixel::e2e
