// PRENDAK, TOLBRASK and GOSPARE: marking, the MAIN menu left without a letter, the refusals on
// a directory, the keys that are not programmed, the new-mask prompt and the describe screen,
// run through key scripts.

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace brixel::e2e {
namespace {

constexpr int kTaggedAttr = 0x8A;
constexpr int kBarAttr = 0x30;

struct Program {
  const char* name;
  const char* ext;
  const char* descriptionFile;
};
constexpr Program kPrograms[] = {
    {"prendak", "LSP", "LISPFILE.DAT"},
    {"tolbrask", "DWG", "BLOCKS.DAT"},
    {"gospare", "SLD", "PLOMVERA.DAT"},
};

TEST(FileSelectorKeys, TabMarksAndMainLeftWithoutALetterEmptiesTheTagList) {
  // Alt-X is Abort Process; Esc leaves the menu and a second Esc reports the abort.
  for (const char* leave : {"Alt-X", "Esc Esc"}) {
    Scratch s("lite-tab");
    s.write("A.LSP", "a");
    s.write("B.LSP", "b");
    auto r = RunBrixel(s, "prendak", std::string("Right Tab snap F1 ") + leave + " snap Esc");
    ASSERT_EQ(r.exitCode, 0) << leave << r.err;
    ASSERT_EQ(r.screens.size(), 3u) << leave;
    EXPECT_EQ(r.screens[0].attrOf("B.LSP"), kTaggedAttr) << leave;
    EXPECT_TRUE(r.screens[0].contains(" FILES ARE MARKED ")) << leave;
    // The label goes, and the file under the bar shows as the bar again, not tagged.
    EXPECT_FALSE(r.screens[1].contains(" FILES ARE MARKED ")) << leave;
    EXPECT_EQ(r.screens[1].attrOf("B.LSP"), kBarAttr) << leave;
    EXPECT_EQ(r.screens[1].attrOf("A.LSP"), r.screens[0].attrOf("A.LSP")) << leave;
  }
}

TEST(FileSelectorKeys, AltMTagsNoMoreThanTheSlotsAndBeeps) {
  Scratch s("lite-altm");
  char name[16];
  for (int i = 1; i <= 330; ++i) {
    std::snprintf(name, sizeof name, "F%04d.LSP", i);
    s.write(name, "x");
  }
  // Two names a row: the small header does not load the description file, so all 330 list.
  RunOptions o;
  o.args = {"/C2"};
  auto r = RunBrixel(s, "prendak", "Alt-M Ctrl-End Left snap Esc", o);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_FALSE(r.screens.empty());
  const Screen& sc = r.screens[0];
  EXPECT_EQ(sc.attrOf("F0325.LSP"), kTaggedAttr);
  EXPECT_NE(sc.attrOf("F0326.LSP"), kTaggedAttr);
  EXPECT_NE(sc.attrOf("F0328.LSP"), kTaggedAttr);
  EXPECT_EQ(std::count(r.tones.begin(), r.tones.end(), std::make_pair(500, 50)), 1);
}

TEST(FileSelectorKeys, CommandsOnADirectoryAreRefusedAndTheListComesBackAsItWas) {
  struct Refusal {
    const char* key;
    const char* text;
  };
  const std::vector<Refusal> refusals{
      {"F7", "Cannot Edit directories"},   {"F2", "Cannot Describe directories"},
      {"F3", "Cannot Move directories"},   {"F4", "Cannot Copy directories"},
      {"F5", "Cannot Rename directories"}, {"F6", "Cannot Erase directories"},
      {"Tab", "Cannot Mark directories"},
  };
  Scratch s("lite-refuse");
  s.write("SUB/X.LSP", "x");
  fs::create_directories(s.path("SUB/D1"));
  // In C:\SUB the list is "..", D1, X.LSP; the bar goes to D1, where a rescan would not
  // leave it.
  std::string keys = "Right ";
  for (const Refusal& f : refusals) keys += std::string(f.key) + " snap Enter snap ";
  RunOptions o;
  o.args = {"/DC:\\SUB"};
  auto r = RunBrixel(s, "prendak", keys + "Esc", o);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_GE(r.screens.size(), refusals.size() * 2);
  for (std::size_t i = 0; i < refusals.size(); ++i) {
    const Screen& shown = r.screens[i * 2];
    const Screen& back = r.screens[i * 2 + 1];
    EXPECT_NE(shown.lines[9].find(refusals[i].text), std::string::npos) << refusals[i].key;
    EXPECT_NE(shown.lines[11].find("Press any key."), std::string::npos) << refusals[i].key;
    EXPECT_FALSE(back.contains("Select Drive:")) << refusals[i].key;
    EXPECT_EQ(back.attrOf("D1"), kBarAttr) << refusals[i].key;
  }
}

TEST(FileSelectorKeys, BlockAndSlideSelectorsSayF7IsNotProgrammed) {
  for (const char* program : {"tolbrask", "gospare"}) {
    Scratch s(std::string("lite-f7-") + program);
    s.write("A.DWG", "a");
    s.write("A.SLD", "a");
    fs::create_directories(s.path("DIR"));
    // One of the two entries is the directory: the same screen, not the refusal.
    auto r = RunBrixel(s, program, "snap F7 snap Enter snap Right snap Alt-F7 snap Enter snap Esc");
    ASSERT_EQ(r.exitCode, 0) << program << r.err;
    ASSERT_GE(r.screens.size(), 6u) << program;
    for (int i : {1, 4}) {
      const Screen& sc = r.screens[static_cast<std::size_t>(i)];
      EXPECT_EQ(sc.text(10, 30, 21), "F7 key not programmed") << program;
      EXPECT_EQ(sc.text(12, 34, 14), "Press any key ") << program;
      EXPECT_EQ(sc.attr(30, 10), 0x0E) << program;
    }
    // The list back exactly as it was, the bar where it stood: not read again.
    ASSERT_NE(r.screens[3].attrs, r.screens[0].attrs) << program;
    for (auto [before, after] : {std::pair{0, 2}, std::pair{3, 5}}) {
      EXPECT_EQ(r.screens[static_cast<std::size_t>(after)].lines,
                r.screens[static_cast<std::size_t>(before)].lines)
          << program;
      EXPECT_EQ(r.screens[static_cast<std::size_t>(after)].attrs,
                r.screens[static_cast<std::size_t>(before)].attrs)
          << program;
    }
  }
}

TEST(FileSelectorKeys, NewMaskTakesTheProgramsExtensionAndAnEmptyEntryKeepsTheList) {
  for (const Program& p : kPrograms) {
    Scratch s(std::string("lite-mask-") + p.name);
    const std::string ext = p.ext;
    s.write("A1." + ext, "a");
    s.write("B1." + ext, "b");
    // Alt-F2 left empty: the bar stays on B1; MAIN's N left empty reads the list again.
    auto r = RunBrixel(s, p.name,
                       "Right Alt-F2 Esc snap F1 \"N\" Enter snap Alt-F2 \"A\" Enter snap Esc");
    ASSERT_EQ(r.exitCode, 0) << p.name << r.err;
    ASSERT_GE(r.screens.size(), 3u) << p.name;
    EXPECT_EQ(r.screens[0].attrOf("B1." + ext), kBarAttr) << p.name;
    EXPECT_EQ(r.screens[1].attrOf("A1." + ext), kBarAttr) << p.name;
    EXPECT_TRUE(r.screens[2].contains("C:\\A*." + ext)) << p.name;
    EXPECT_FALSE(r.screens[2].contains("B1." + ext)) << p.name;
  }
}

TEST(FileSelectorKeys, DescribeWritesTheProgramsDescriptionFile) {
  for (const Program& p : kPrograms) {
    Scratch s(std::string("lite-describe-") + p.name);
    const std::string file = std::string("FOO.") + p.ext;
    s.write(file, "x");
    // Esc starts the field again from the text before the attempt.
    auto r = RunBrixel(s, p.name, "F2 \"abc\" Esc \"Draws a border\" Enter Space snap Esc");
    ASSERT_EQ(r.exitCode, 0) << p.name << r.err;
    EXPECT_EQ(s.read(p.descriptionFile), DescriptionFileBytes({{file, "Draws a border"}}))
        << p.name;
    EXPECT_FALSE(s.exists("DRAWINGS.DAT")) << p.name;
    EXPECT_TRUE(KeptReadOnlyHidden(s.path(p.descriptionFile))) << p.name;
    ASSERT_FALSE(r.screens.empty());
    EXPECT_EQ(r.screens[0].text(6, 29, 14), "Draws a border") << p.name;
  }
}

TEST(FileSelectorKeys, DescribeUnderAnotherMaskKeepsTheRecordsOfFilesStillThere) {
  Scratch s("lite-describe-mask");
  s.write("FOO.LSP", "x");
  s.write("NOTE.TXT", "x");
  s.write("LISPFILE.DAT",
          DescriptionFileBytes({{"FOO.LSP", "the foo"}, {"GONE.LSP", "no file any more"}}));
  auto r = RunBrixel(s, "prendak", "Alt-F2 \"*.TXT\" Enter F2 \"a note\" Enter Esc");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(s.read("LISPFILE.DAT"),
            DescriptionFileBytes({{"NOTE.TXT", "a note"}, {"FOO.LSP", "the foo"}}));
}

TEST(FileSelectorKeys, DescriptionReportHasNoIndentAndTheFortyCharacterDescriptions) {
  Scratch s("lite-report");
  s.write("FOO.LSP", std::string(1234, 'f'));
  s.write("BAR.LSP", "b");
  fs::create_directories(s.path("SUB"));
  const std::string forty = "Draws a border round the sheet, then 40.";
  // BAR.LSP has no record: its line ends after the date columns.
  s.write("LISPFILE.DAT", DescriptionFileBytes({{"FOO.LSP", forty}, {"GONE.LSP", "gone"}}));
  SetFileDay(s.path("FOO.LSP"), 2001, 2, 3);
  SetFileDay(s.path("BAR.LSP"), 2019, 12, 24);
  const std::string report =
      "FILE PATH: C:\\\r\n\r\n"
      "FILE NAME      SIZE     DATE           DESCRIPTION\r\n" +
      std::string(78, '=') + "\r\n" + "BAR.LSP            1    Dec 24,2019    \r\n" +
      "FOO.LSP         1234    Feb 03,2001    " + forty + "\r\n" +
      "\r\n"
      "Total Files: 2\r\n";
  RunOptions o;
  o.env["TZ"] = "UTC0";
  // F8 keeps the list in slot 8 itself; MAIN's P leaves that to the menu.
  for (const char* keys : {"snap F8 Enter snap Esc", "snap F1 \"P\" Enter snap Esc"}) {
    fs::remove(s.path("DRAWINGS.PRN"));
    auto r = RunBrixel(s, "prendak", keys, o);
    ASSERT_EQ(r.exitCode, 0) << keys << r.err;
    EXPECT_EQ(s.read("DRAWINGS.PRN"), report) << keys;
    ASSERT_GE(r.screens.size(), 2u) << keys;
    EXPECT_EQ(r.screens[1].lines, r.screens[0].lines) << keys;
  }
}

TEST(FileSelectorKeys, MoveAndCopyReadTheListAgainEvenWhenTheTargetMenusWereLeft) {
  for (const char* key : {"F3", "F4"}) {
    Scratch s(std::string("lite-abort-") + key);
    s.write("A.LSP", "a");
    s.write("B.LSP", "b");
    // B tagged, the bar on it; Esc Esc leaves Select Drive.
    auto r = RunBrixel(s, "prendak", std::string("Right Tab ") + key + " Esc Esc snap Esc");
    ASSERT_EQ(r.exitCode, 0) << key << r.err;
    ASSERT_FALSE(r.screens.empty()) << key;
    EXPECT_EQ(r.screens[0].attrOf("A.LSP"), kBarAttr) << key;
    EXPECT_NE(r.screens[0].attrOf("B.LSP"), kTaggedAttr) << key;
    EXPECT_FALSE(r.screens[0].contains(" FILES ARE MARKED ")) << key;
    EXPECT_EQ(s.read("B.LSP"), "b");
  }
}

TEST(FileSelectorKeys, MakeDirectoryFromMainListsItOrBringsTheScreenBack) {
  Scratch s("lite-mkdir");
  s.write("A.LSP", "a");
  s.write("B.LSP", "b");
  auto r = RunBrixel(
      s, "prendak", "Right snap F1 \"K\" Esc Esc snap F1 \"K\" \"c\" Enter \"TOP\" Enter snap Esc");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_GE(r.screens.size(), 3u);
  EXPECT_EQ(r.screens[1].lines, r.screens[0].lines);
  EXPECT_EQ(r.screens[1].attrs, r.screens[0].attrs);
  EXPECT_TRUE(fs::is_directory(s.path("TOP")));
  EXPECT_TRUE(r.screens[2].contains("TOP"));
}

TEST(FileSelectorKeys, HelpFromMainByKeyOrButtonThenTheListAsItWas) {
  for (const char* open : {"F1", "ButtonRight"}) {
    Scratch s("lite-help");
    s.write("A.SLD", "a");
    s.write("B.SLD", "b");
    auto r = RunBrixel(s, "gospare", std::string("snap ") + open + " \"H\" snap Esc snap Esc");
    ASSERT_EQ(r.exitCode, 0) << open << r.err;
    ASSERT_GE(r.screens.size(), 3u) << open;
    EXPECT_NE(r.screens[1].lines[0].find("GOSPARE.EXE"), std::string::npos) << open;
    EXPECT_EQ(r.screens[2].lines, r.screens[0].lines) << open;
    EXPECT_EQ(r.screens[2].attrs, r.screens[0].attrs) << open;
  }
}

}  // namespace
}  // namespace brixel::e2e
