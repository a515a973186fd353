// KORVEN's MAIN, Select Drive and Directories menus, run headless.
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace brixel::e2e {
namespace {

int Clicks(const RunResult& r, int hz) {
  int n = 0;
  for (auto [h, ms] : r.tones) n += (h == hz && ms == 2);
  return n;
}

// The closing question answered, then keys in the picker, then Esc out of it.
RunResult Korven(const Scratch& s, const std::string& keys, RunOptions opt = {}) {
  return RunBrixel(s, "korven", "Enter " + keys + " Esc", std::move(opt));
}

TEST(KorvenMenus, MainMenuAtTheLeftEdgeWithItsTopics) {
  Scratch s("menus-main");
  s.write("A.DWG", "a");
  auto r = Korven(s, "F1 snap Esc Esc");
  ASSERT_GE(r.screens.size(), 1u) << r.err;
  const Screen& m = r.screens[0];
  const std::vector<std::string> rows = {
      "┌──────────── MAIN ────────────┐", "│ L - Load File From Data Base │",
      "│ B - Enter DataBase           │", "│──────────────────────────────│",
      "│ C - Copy                     │", "│ M - Move                     │",
      "│ R - Rename                   │", "│ D - Delete                   │",
      "│──────────────────────────────│", "│ F - Print File Descriptions  │",
      "│ P - Print Data Base          │", "│──────────────────────────────│",
      "│ E - Edit File Description    │", "│──────────────────────────────│",
      "│ K - Make Directory           │", "│ Z - New file mask            │",
      "│──────────────────────────────│", "│ H - Help                     │",
      "│──────────────────────────────│", "│ A - Abort Process            │",
      "└──────────────────────────────┘"};
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(Cols(m.lines[i], 1, 32), rows[i]) << "row " << i + 1;
  EXPECT_EQ(m.attr(1, 1), 0x70);  // frame 0 on 7
  EXPECT_EQ(m.attr(3, 2), 0x17);  // the highlight 7 on 1, on the first topic
  EXPECT_EQ(m.attr(3, 3), 0x7F);  // hot letter 15 on 7
  EXPECT_EQ(m.attr(5, 3), 0x70);  // topic 0 on 7
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(KorvenMenus, LettersAndHotKeysChooseAtOnce) {
  Scratch s("menus-letters");
  s.write("A.DWG", "a");
  // F: the report topic, a letter pick (500 Hz) that opens the report's dialog at once (left
  // with ABORT); Alt-X: Abort Process (1000 Hz), after which the picker is back.
  auto r = Korven(s, "F1 \"f\" snap Up Enter F1 Alt-X snap");
  ASSERT_GE(r.screens.size(), 2u) << r.err;
  EXPECT_FALSE(r.screens[0].contains("MAIN"));
  EXPECT_TRUE(r.screens[0].contains("Print to:"));
  EXPECT_FALSE(r.screens[1].contains("MAIN"));
  EXPECT_EQ(Clicks(r, 500), 1);
  EXPECT_EQ(Clicks(r, 1000), 1);
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(KorvenMenus, DownWrapsSpaceDoesNotAndEscNeedsOneMore) {
  Scratch s("menus-keys");
  s.write("A.DWG", "a");
  auto r = Korven(s,
                  "F1 End Down snap Esc Esc "
                  "F1 End Space snap Esc "
                  // Closed without a pick: typed letters wait for the Esc that aborts.
                  "\"x\" snap Esc snap");
  ASSERT_GE(r.screens.size(), 4u) << r.err;
  EXPECT_EQ(r.screens[0].attr(3, 2), 0x17);   // back on the first topic
  EXPECT_EQ(r.screens[1].attr(3, 20), 0x17);  // still on Abort Process
  EXPECT_EQ(r.screens[1].attr(5, 2), 0x70);
  EXPECT_FALSE(r.screens[2].contains("MAIN"));
  EXPECT_FALSE(r.screens[2].contains("Enter filename"));
  EXPECT_FALSE(r.screens[3].contains("Enter filename"));
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(KorvenMenus, DataBaseTopicsOpenTheirMenusWhichNeedOneMoreEsc) {
  Scratch s("menus-database");
  s.write("A.DWG", "a");
  // L opens SELECT, B the DATA BASE menu; each left with Esc waits for the Esc of the abort,
  // after which the picker is as it was.
  auto r = Korven(s, "snap F1 \"l\" snap Esc Esc snap F1 \"b\" snap Esc Esc snap");
  ASSERT_GE(r.screens.size(), 5u) << r.out;
  EXPECT_EQ(Cols(r.screens[1].lines[0], 1, 17), "┌────SELECT─────┐");
  EXPECT_EQ(Cols(r.screens[3].lines[0], 1, 32), "┌───────── DATA BASE: ─────────┐");
  for (std::size_t i : {2u, 4u}) {
    EXPECT_EQ(r.screens[i].lines, r.screens[0].lines) << i;
    EXPECT_EQ(r.screens[i].attrs, r.screens[0].attrs) << i;
  }
  EXPECT_EQ(r.out.find("Fatal Error"), std::string::npos) << r.out;
  EXPECT_EQ(Clicks(r, 500), 2);
  // The last Esc left the browser: nothing was picked.
  EXPECT_EQ(s.read("MASTIL.SCR"), "GRAPHSCR\r\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(KorvenMenus, DrivesUpToTheFirstMissingLetter) {
  struct Case {
    std::vector<std::string> letters;
    std::vector<std::string> offered;
  };
  const Case cases[] = {{{"D"}, {" A: Drive", " B: Drive", " C: Drive", " D: Drive"}},
                        {{"D", "F"}, {" A: Drive", " B: Drive", " C: Drive", " D: Drive"}}};
  for (const Case& c : cases) {
    Scratch s("menus-drives");
    s.write("A.DWG", "a");
    std::string drives = "C=" + s.drive().string();
    for (const auto& l : c.letters) {
      fs::create_directories(s.root() / l);
      drives += ";" + l + "=" + (s.root() / l).string();
    }
    RunOptions opt;
    opt.env["BRIXEL_DRIVES"] = drives;
    auto r = Korven(s, "F9 snap Esc Esc", opt);
    ASSERT_GE(r.screens.size(), 1u) << r.err;
    const Screen& m = r.screens[0];
    EXPECT_NE(Cols(m.lines[0], 1, 20).find("Select Drive:"), std::string::npos);
    for (std::size_t i = 0; i < c.offered.size(); ++i)
      EXPECT_EQ(Cols(m.lines[i + 1], 2, 14), " " + c.offered[i] + "   ") << i;
    EXPECT_EQ(Cols(m.lines[c.offered.size() + 1], 1, 1), "└");
    EXPECT_FALSE(m.contains(" F: Drive"));
    EXPECT_EQ(r.exitCode, 0) << r.err;
  }
}

TEST(KorvenMenus, DirectoriesInCreationOrderWithoutHiddenOrReadOnlyOnes) {
  Scratch s("menus-tree");
  s.write("A.DWG", "a");
  for (const char* d : {"A", "A/B", "C", "HID", "HID/IN", "RO", "RO/IN"}) {
    fs::create_directories(s.path(d));
    usleep(12000);  // birth times have the kernel tick's granularity
  }
  // The attribute bytes DOS keeps: a directory's write bit is not its read-only bit.
  const unsigned char hidden = 0x12, readOnly = 0x11;
  if (setxattr(s.path("HID").c_str(), "user.DOSATTRIB", &hidden, 1, 0) != 0 ||
      setxattr(s.path("RO").c_str(), "user.DOSATTRIB", &readOnly, 1, 0) != 0)
    GTEST_SKIP() << "no user extended attributes here";
  auto r = Korven(s, "F9 \"c\" snap Esc Esc");
  ASSERT_GE(r.screens.size(), 1u) << r.err;
  const Screen& m = r.screens[0];
  EXPECT_NE(m.lines[0].find("Directories"), std::string::npos);
  const std::vector<std::string> paths = {"C:\\", "C:\\A", "C:\\A\\B", "C:\\C"};
  for (std::size_t i = 0; i < paths.size(); ++i)
    EXPECT_EQ(Cols(m.lines[i + 1], 3, 2 + static_cast<int>(paths[i].size()) + 1), paths[i] + " ")
        << i;
  EXPECT_EQ(Cols(m.lines[5], 1, 1), "└");
  EXPECT_FALSE(m.contains("C:\\HID"));
  EXPECT_FALSE(m.contains("C:\\RO"));
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(KorvenMenus, ADriveWithoutADiskIsNotReadyAndTheProgramGoesOn) {
  Scratch s("menus-no-disk");
  s.write("A.DWG", "a");
  // A: is always offered (the first topic); here it is not there at all. So is B:.
  auto r = Korven(s, "F9 Enter snap Enter F4 \"b\" snap Enter snap");
  ASSERT_GE(r.screens.size(), 3u) << r.err;
  for (const char* drive : {"A:", "B:"}) {
    const Screen& m = r.screens[drive[0] == 'A' ? 0 : 1];
    const std::string text = std::string("Drive ") + drive + " is not ready.";
    const int col = 40 - static_cast<int>(text.size()) / 2;
    EXPECT_EQ(m.text(10, col, static_cast<int>(text.size())), text);
    EXPECT_EQ(m.attr(col, 10), 0x0E);
    EXPECT_EQ(m.text(14, 33, 14), "Press any key.");
    EXPECT_FALSE(m.contains("Directories"));
  }
  EXPECT_TRUE(r.screens[2].contains("A.DWG"));  // the list again
  EXPECT_EQ(r.exitCode, 0) << r.out;
}

}  // namespace
}  // namespace brixel::e2e
