// KORVEN's browser commands run headless: make a directory, a new file mask, tagging with
// the marked-files line, the refusal on a directory, the help and "not programmed" screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace brixel::e2e {
namespace {

RunResult Korven(const Scratch& s, const std::string& keys, RunOptions opt = {}) {
  return RunBrixel(s, "korven", "Enter " + keys + " Esc", std::move(opt));
}

void Fill(const Scratch& s) {
  s.write("A.DWG", "a");
  s.write("B.DWG", "b");
  s.write("C.BAK", "c");
  fs::create_directories(s.path("SUB"));
}

TEST(KorvenCommands, MakeDirectoryNamedInTheFrameAndListedAtOnce) {
  Scratch s("cmd-mkdir");
  Fill(s);
  auto r = Korven(s, "F9 \"c\" Down Enter snap \"new\" Enter snap");
  ASSERT_GE(r.screens.size(), 2u) << r.err;
  const Screen& prompt = r.screens[0];
  // The chosen directory is the prompt, in a double frame from column 1 around row 2.
  EXPECT_EQ(Cols(prompt.lines[0], 1, 1), "╔");
  EXPECT_EQ(Cols(prompt.lines[1], 1, 8), "║C:\\SUB\\");
  EXPECT_EQ(Cols(prompt.lines[2], 1, 1), "╚");
  EXPECT_TRUE(fs::is_directory(s.path("SUB/NEW")));
  EXPECT_EQ(r.exitCode, 0) << r.err;

  Scratch t("cmd-mkdir-root");
  Fill(t);
  r = Korven(t, "F9 \"c\" Enter \"TOP\" Enter snap");
  ASSERT_GE(r.screens.size(), 1u) << r.err;
  EXPECT_TRUE(fs::is_directory(t.path("TOP")));
  EXPECT_TRUE(r.screens[0].contains("TOP"));  // the listing was read again
}

TEST(KorvenCommands, MakeDirectoryLeftInTheMenusLeavesTheScreen) {
  Scratch s("cmd-mkdir-esc");
  Fill(s);
  auto r = Korven(s, "snap F9 Esc Esc snap F9 \"c\" Enter \"SUB\" Enter snap");
  ASSERT_GE(r.screens.size(), 3u) << r.err;
  EXPECT_EQ(r.screens[1].lines, r.screens[0].lines);
  EXPECT_EQ(r.screens[1].attrs, r.screens[0].attrs);
  // A name in use: nothing made, the screen as it was.
  EXPECT_EQ(r.screens[2].lines, r.screens[0].lines);
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(KorvenCommands, NewFileMask) {
  Scratch s("cmd-mask");
  Fill(s);
  auto r = Korven(s, "Alt-F2 snap \"a\" Enter snap Alt-F2 \"*.bak\" Enter snap F1 \"z\" Esc snap");
  ASSERT_GE(r.screens.size(), 4u) << r.err;
  EXPECT_NE(r.screens[0].lines[3].find("New File Mask"), std::string::npos);
  EXPECT_TRUE(r.screens[1].contains("C:\\A*.DWG"));
  EXPECT_TRUE(r.screens[2].contains("C:\\*.BAK"));
  EXPECT_TRUE(r.screens[2].contains("C.BAK"));
  // Esc keeps the mask; the list is read again all the same.
  EXPECT_TRUE(r.screens[3].contains("C:\\*.BAK"));
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(KorvenCommands, TabTagsWithTheBlinkingCellAndTheMarkedLine) {
  Scratch s("cmd-tab");
  Fill(s);
  // Sorted by name: A.DWG, B.DWG, SUB; the bar starts on A.DWG.
  auto r = Korven(s, "snap Tab Right snap Left Tab snap");
  ASSERT_GE(r.screens.size(), 3u) << r.err;
  const Screen& tagged = r.screens[1];
  EXPECT_EQ(tagged.attr(13, 6), 0x8A);  // A.DWG blinking light green
  EXPECT_EQ(Cols(tagged.lines[4], 31, 48), " FILES ARE MARKED ");
  EXPECT_EQ(tagged.attr(31, 5), 0xCF);
  // Untagged again: the separator comes back.
  const Screen& untagged = r.screens[2];
  EXPECT_EQ(untagged.lines[4], r.screens[0].lines[4]);
  EXPECT_EQ(untagged.attrs[4], r.screens[0].attrs[4]);
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(KorvenCommands, RefusalOnADirectoryAndNotProgrammedScreens) {
  Scratch s("cmd-cannot");
  Fill(s);
  auto r =
      RunBrixel(s, "korven", "Enter End Tab snap \"x\" snap F7 snap \"y\" Home F7 snap \"z\" Esc");
  ASSERT_GE(r.screens.size(), 4u) << r.err;
  EXPECT_EQ(Cols(r.screens[0].lines[9], 29, 51), "Cannot Mark directories");
  EXPECT_EQ(r.screens[0].attr(29, 10), 0x0E);
  EXPECT_EQ(Cols(r.screens[0].lines[11], 33, 46), "Press any key.");
  EXPECT_FALSE(r.screens[1].contains("FILES ARE MARKED"));
  EXPECT_TRUE(r.screens[1].contains("SUB"));
  EXPECT_TRUE(r.screens[2].contains("Cannot Edit directories"));
  EXPECT_TRUE(r.screens[3].contains("F7 key not programmed"));
  EXPECT_TRUE(r.screens[3].contains("Press any key"));
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(KorvenCommands, HelpScreenUntilEsc) {
  Scratch s("cmd-help");
  Fill(s);
  auto r = Korven(s, "snap F1 \"h\" snap \"q\" Enter F3 snap Esc snap");
  ASSERT_GE(r.screens.size(), 4u) << r.err;
  EXPECT_NE(r.screens[1].lines[0].find("KORVEN.EXE  Ver. "), std::string::npos);
  EXPECT_EQ(r.screens[1].lines[2].substr(0, 13), "GENERAL NOTE:");
  EXPECT_EQ(r.screens[2].lines, r.screens[1].lines);
  EXPECT_EQ(r.screens[3].lines, r.screens[0].lines);
  EXPECT_EQ(r.exitCode, 0) << r.err;

  Scratch m("cmd-help-mastil");
  Fill(m);
  r = RunBrixel(m, "mastil", "F1 \"h\" snap Esc Esc");
  ASSERT_GE(r.screens.size(), 1u) << r.err;
  EXPECT_NE(r.screens[0].lines[0].find("MASTIL.EXE  Ver. "), std::string::npos);
}

}  // namespace
}  // namespace brixel::e2e
