// Copy, move, rename and delete in PRENDAK and TOLBRASK, run headless: the tag list, the
// program's extension for a name without one, the one-line descriptions that travel with the
// files, no companion file, and how each command ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace brixel::e2e {
namespace {

// Select Drive's C:, then the Directories item below the root: C:\NEW.
constexpr const char* kToNew = "\"c\" Down Enter";

TEST(FileSelectorFileOps, CopyCarriesTheTaggedFilesThatAreStillTagged) {
  Scratch s("lite-copy-tags");
  for (const char* n : {"A.LSP", "B.LSP", "C.LSP"}) s.write(n, n);
  fs::create_directories(s.path("NEW"));
  // Tag A, B and C, untag A: the label stays, F4 copies B and C.
  auto r = RunBrixel(
      s, "prendak",
      std::string("Tab Right Tab Right Tab Left Left Tab snap F4 ") + kToNew + " snap Esc");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_GE(r.screens.size(), 2u);
  EXPECT_TRUE(r.screens[0].contains(" FILES ARE MARKED "));
  EXPECT_FALSE(s.exists("NEW/A.LSP"));
  EXPECT_EQ(s.read("NEW/B.LSP"), "B.LSP");
  EXPECT_EQ(s.read("NEW/C.LSP"), "C.LSP");
  EXPECT_TRUE(s.exists("B.LSP"));
  EXPECT_FALSE(r.screens[1].contains(" FILES ARE MARKED "));
}

TEST(FileSelectorFileOps, TheDescriptionTravelsIntoTheTargetsNewDescriptionFile) {
  Scratch s("lite-copy-desc");
  s.write("FOO.LSP", "(foo)");
  s.write("LISPFILE.DAT", DescriptionFileBytes({{"FOO.LSP", "Draws a border"}}));
  s.write("NEW/BAR.LSP", "(bar)");
  auto r = RunBrixel(s, "prendak", std::string("F4 ") + kToNew + " Esc");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(s.read("NEW/FOO.LSP"), "(foo)");
  EXPECT_EQ(s.read("NEW/LISPFILE.DAT"),
            DescriptionFileBytes({{"BAR.LSP", ""}, {"FOO.LSP", "Draws a border"}}));
  EXPECT_EQ(s.read("LISPFILE.DAT"), DescriptionFileBytes({{"FOO.LSP", "Draws a border"}}));
}

TEST(FileSelectorFileOps, ANameWithoutExtensionGetsTheProgramsOneAndNoCompanionTravels) {
  struct Case {
    const char* program;
    const char* keys;  // before the target menus
    const char* source;
    const char* target;
  };
  const std::vector<Case> cases{
      // Listed under "*.": FOO, then NEW.
      {"prendak", "Alt-F2 \"*.\" Enter F3 ", "FOO", "NEW/FOO.LSP"},
      {"tolbrask", "F4 ", "DOOR.DWG", "NEW/DOOR.DWG"},
  };
  for (const Case& c : cases) {
    Scratch s(std::string("lite-ext-") + c.program);
    s.write(c.source, "drawing");
    s.write("DOOR.DAT", "title block");
    fs::create_directories(s.path("NEW"));
    auto r = RunBrixel(s, c.program, std::string(c.keys) + kToNew + " Esc");
    ASSERT_EQ(r.exitCode, 0) << c.program << r.err;
    EXPECT_EQ(s.read(c.target), "drawing") << c.program;
    EXPECT_EQ(s.exists(c.source), std::string(c.keys).find("F3") == std::string::npos)
        << c.program;  // moved or copied
    EXPECT_FALSE(s.exists("NEW/DOOR.DAT")) << c.program;
    EXPECT_TRUE(s.exists("DOOR.DAT")) << c.program;
  }
}

TEST(FileSelectorFileOps, RenameKeepsTheDescriptionAndDeleteWritesNoDescriptionFile) {
  Scratch s("lite-rename");
  s.write("FOO.LSP", "(foo)");
  s.write("LISPFILE.DAT", DescriptionFileBytes({{"FOO.LSP", "Draws a border"}}));
  auto r = RunBrixel(s, "prendak", "F5 Alt-D \"C:\\\\BAR.LSP\" Enter snap Esc");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(s.read("BAR.LSP"), "(foo)");
  EXPECT_EQ(s.read("LISPFILE.DAT"), DescriptionFileBytes({{"BAR.LSP", "Draws a border"}}));
  ASSERT_FALSE(r.screens.empty());
  EXPECT_TRUE(r.screens[0].contains("BAR.LSP"));  // read again

  Scratch t("lite-delete");
  t.write("FOO.LSP", "(foo)");
  t.write("BAR.LSP", "(bar)");
  r = RunBrixel(t, "prendak", "Right F6 \"Y\" snap Esc");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_FALSE(t.exists("FOO.LSP"));
  EXPECT_FALSE(t.exists("LISPFILE.DAT"));
  ASSERT_FALSE(r.screens.empty());
  EXPECT_FALSE(r.screens[0].contains("FOO.LSP"));
}

TEST(FileSelectorFileOps, ACommandThatChangedNothingBringsTheListBackUntagged) {
  // A tagged, the bar on B: F5 left with Esc, F6 answered No, MAIN's R and D the same way. No
  // rescan (the bar stays on B), and A no longer looks tagged.
  for (const char* command : {"F5 Esc", "F6 \"N\"", "F1 \"R\" Esc", "F1 \"D\" \"N\""}) {
    Scratch s("lite-nochange");
    s.write("A.LSP", "a");
    s.write("B.LSP", "b");
    s.write("C.LSP", "c");
    auto r = RunBrixel(s, "prendak", std::string("Tab Right snap ") + command + " snap Esc");
    ASSERT_EQ(r.exitCode, 0) << command << r.err;
    ASSERT_GE(r.screens.size(), 2u) << command;
    const Screen& after = r.screens[1];
    EXPECT_FALSE(after.contains(" FILES ARE MARKED ")) << command;
    for (const char* n : {"A.LSP", "B.LSP", "C.LSP"}) EXPECT_TRUE(s.exists(n)) << command;
    EXPECT_EQ(after.attrOf("B.LSP"), 0x30) << command;
    EXPECT_NE(after.attrOf("A.LSP"), 0x8A) << command;
  }
}

}  // namespace
}  // namespace brixel::e2e
