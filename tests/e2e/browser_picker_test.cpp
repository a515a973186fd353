// The picker of KORVEN run headless: its first picture, views, key help, directories,
// prompts and the empty listing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "platform/settings.h"

namespace brixel::e2e {
namespace {

// A drive root with three drawings, a file without an extension and a subdirectory.
void Fill(const Scratch& s) {
  s.write("B.DWG", "bbbb");
  s.write("A.DWG", "aa");
  s.write("A1.DWG", "a");
  s.write("README", "readme");
  s.write("SUB/S1.DWG", "s");
}

// Answers the closing question, then runs keys in the picker and leaves with Esc.
RunResult Picker(const Scratch& s, const std::string& keys, RunOptions opt = {}) {
  return RunBrixel(s, "korven", "Enter " + keys + " Esc", std::move(opt));
}

TEST(BrowserPicker, FirstPictureInTheConfigurationColours) {
  Scratch s("picker-first");
  Fill(s);
  auto r = Picker(s, "snap");
  ASSERT_GE(r.screens.size(), 1u) << r.err;
  const Screen& p = r.screens[0];
  EXPECT_EQ(Cols(p.lines[0], 11, 12), "╔═");
  EXPECT_EQ(Cols(p.lines[0], 67, 68), "═╗");
  EXPECT_EQ(Cols(p.lines[1], 11, 68), "║ F1 Help            ◄┘ Select        Space / F10 Toggle ║");
  EXPECT_EQ(Cols(p.lines[2], 13, 20), "C:\\*.DWG");
  EXPECT_EQ(Cols(p.lines[3], 13, 29), "Matching files: 3");
  EXPECT_EQ(Cols(p.lines[3], 50, 67), "   Total bytes: 7 ");
  EXPECT_EQ(Cols(p.lines[4], 11, 13), "╠══");
  EXPECT_EQ(Cols(p.lines[4], 68, 68), "╣");
  // Sorted by name, four a row, the bar on the first.
  EXPECT_EQ(Cols(p.lines[5], 11, 68), "║ A.DWG         A1.DWG        B.DWG         SUB          ║");
  EXPECT_EQ(Cols(p.lines[24], 11, 12), "╚═");
  EXPECT_EQ(p.attr(11, 1), 0x17);  // frame 7 on 1
  EXPECT_EQ(p.attr(13, 2), 0x1E);  // key label 14 on 1
  EXPECT_EQ(p.attr(16, 2), 0x17);
  EXPECT_EQ(p.attr(12, 6), 0x30);  // bar 0 on 3
  EXPECT_EQ(p.attr(26, 6), 0x0F);  // file 15 on 0
  EXPECT_EQ(p.attr(54, 6), 0x0E);  // directory 14 on 0
  EXPECT_EQ(p.attr(12, 7), 0x0F);  // list area
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(BrowserPicker, ViewsAndOrder) {
  Scratch s("picker-views");
  Fill(s);
  auto r = Picker(s, "Space snap Space F10 snap Alt-O snap");
  ASSERT_GE(r.screens.size(), 3u) << r.err;
  const Screen& description = r.screens[0];
  EXPECT_EQ(Cols(description.lines[0], 4, 4), "╔");
  EXPECT_EQ(Cols(description.lines[0], 75, 75), "╗");
  EXPECT_EQ(Cols(description.lines[5], 5, 18), " A.DWG        ");
  EXPECT_EQ(Cols(description.lines[8], 5, 52), " SUB          <DIR>            File SubDirectory");

  const Screen& date = r.screens[1];
  EXPECT_EQ(Cols(date.lines[0], 13, 13), "╔");
  EXPECT_EQ(Cols(date.lines[0], 67, 67), "╗");
  EXPECT_EQ(Cols(date.lines[5], 14, 34), " A.DWG              2");
  EXPECT_EQ(Cols(date.lines[8], 14, 34), " SUB            <DIR>");

  // Alt-O: the same list backwards at once, the bar on its first entry.
  const Screen& reversed = r.screens[2];
  EXPECT_EQ(Cols(reversed.lines[5], 14, 34), " SUB            <DIR>");
  EXPECT_EQ(Cols(reversed.lines[8], 14, 34), " A.DWG              2");
  EXPECT_EQ(reversed.attr(14, 6), 0x30);
}

TEST(BrowserPicker, KeyHelpOverAClearedScreen) {
  Scratch s("picker-keyhelp");
  Fill(s);
  auto r = Picker(s, "Alt-F1 snap Esc snap");
  ASSERT_GE(r.screens.size(), 2u) << r.err;
  const Screen& help = r.screens[0];
  EXPECT_TRUE(help.contains(" Press 'ESC' For AutoCad Menu Or Type File Name "));
  EXPECT_TRUE(help.contains("Alt-N   sort alphabetically by file Name"));
  EXPECT_TRUE(help.contains(" Sort:  NAME in ASCENDING order "));
  EXPECT_FALSE(help.contains("Matching files"));
  // Esc closes the help only: the picker is back.
  EXPECT_TRUE(r.screens[1].contains("Matching files: 3"));
}

TEST(BrowserPicker, DirectoriesAndTheDirectoryPrompt) {
  Scratch s("picker-dirs");
  Fill(s);
  // SUB is the fourth name: into it, back by "..", Alt-B at the root, Alt-C with Esc, and
  // Alt-C with a directory that does not exist.
  auto r = Picker(s,
                  "Right Right Right Enter snap Enter snap Alt-B snap Alt-C snap Esc snap "
                  "Alt-C Alt-D \"C:\\NONE\\*.DWG\" Enter snap");
  ASSERT_GE(r.screens.size(), 6u) << r.err;
  EXPECT_EQ(Cols(r.screens[0].lines[2], 13, 24), "C:\\SUB\\*.DWG");
  EXPECT_EQ(Cols(r.screens[0].lines[5], 12, 39), " ..            S1.DWG       ");
  EXPECT_EQ(Cols(r.screens[1].lines[2], 13, 20), "C:\\*.DWG");
  EXPECT_EQ(Cols(r.screens[2].lines[5], 12, 25), " A.DWG        ");
  EXPECT_TRUE(r.screens[3].contains("  Directory of Files  "));
  EXPECT_EQ(r.screens[4].lines, r.screens[2].lines);
  EXPECT_EQ(Cols(r.screens[5].lines[2], 13, 20), "C:\\*.DWG");
  bool beeped = false;
  for (auto [hz, ms] : r.tones) beeped |= hz == 800 && ms == 200;
  EXPECT_TRUE(beeped);
}

TEST(BrowserPicker, TypedNameAndDrive) {
  Scratch s("picker-typed");
  Fill(s);
  s.write("../d/X.DWG", "x");
  RunOptions opt;
  opt.env["BRIXEL_DRIVES"] = "C=" + s.drive().string() + ";D=" + (s.root() / "d").string();
  auto r = Picker(s, "\"a\" snap Alt-D \"d:\" Enter snap", opt);
  ASSERT_GE(r.screens.size(), 2u) << r.err;
  const Screen& prompt = r.screens[0];
  EXPECT_EQ(Cols(prompt.lines[0], 11, 65),
            "╔═════════════  Enter filename (or Esc)  ═════════════╗");
  EXPECT_EQ(Cols(prompt.lines[1], 12, 13), "A ");
  EXPECT_EQ(Cols(r.screens[1].lines[2], 13, 20), "D:\\*.DWG");
  EXPECT_EQ(Cols(r.screens[1].lines[5], 12, 25), " X.DWG        ");
}

TEST(BrowserPicker, EmptyListingAsksForAName) {
  Scratch s("picker-empty");
  s.write("README", "x");
  auto r = RunBrixel(s, "korven", "Enter snap Esc");
  ASSERT_GE(r.screens.size(), 1u) << r.err;
  const Screen& p = r.screens[0];
  EXPECT_EQ(Cols(p.lines[0], 11, 65), "╔════════════  No files  - enter filename  ═══════════╗");
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

// The least heap a program may be given holds the menus and the browser's screen copy, but
// not a list of 80 drawings and 100 folders: the browser ends at once with nothing picked, and
// the keys that would pick a drawing with enough memory are never read. (A heap without room
// for the copy is below that least; the browser's own tests reach it.)
TEST(BrowserPicker, LowMemoryEndsTheBrowseWithoutAPick) {
  Scratch s("picker-lowmem");
  for (int i = 1; i <= 80; ++i)
    s.write("F" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".DWG", "x");
  for (int i = 1; i <= 100; ++i) fs::create_directories(s.path("S" + std::to_string(i)));
  {
    RunOptions opt;
    opt.env["BRIXEL_HEAP"] = std::to_string(platform::kLeastHeap);
    auto r = RunBrixel(s, "korven", "Enter Right Enter", opt);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(s.read("MASTIL.SCR"), "GRAPHSCR\r\n");
  }
  auto r = RunBrixel(s, "korven", "Enter Right Enter");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(s.read("MASTIL.SCR").find("F02"), std::string::npos);
}

}  // namespace
}  // namespace brixel::e2e
