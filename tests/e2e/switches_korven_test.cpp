// The command-line switches of KORVEN and MASTIL, run headless.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace brixel::e2e {
namespace {

// The column (1-based) of the window's top-left corner on the dumped row.
int CornerColumn(const std::string& line) {
  int col = 1;
  for (std::size_t i = 0; i < line.size(); ++col) {
    if (line.compare(i, 3, "╔") == 0) return col;
    const auto c = static_cast<unsigned char>(line[i]);
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  }
  return 0;
}

// The first picture of the picker with the switches.
Screen Picker(const Scratch& s, std::vector<std::string> args, const char* program = "korven") {
  RunOptions opt;
  opt.args = std::move(args);
  auto r =
      RunBrixel(s, program, std::string(program) == "korven" ? "Enter snap Esc" : "snap Esc", opt);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return r.screens.empty() ? Screen{} : r.screens[0];
}

// SUB, B.DWG, A.DWG, C.DWG in DOS order (birth times have the kernel tick's granularity).
void Fill(const Scratch& s) {
  s.write("SUB/S1.DWG", "s");
  for (const char* name : {"B.DWG", "A.DWG", "C.DWG"}) {
    usleep(12000);
    s.write(name, name);
  }
}

TEST(KorvenSwitches, NamesARow) {
  // The short view is 14 columns a name plus one; the window is centred.
  struct Case {
    const char* arg;
    int corner;
  };
  const Case cases[] = {{"/c:3", 18}, {"/C3", 18}, {"/C:3", 18}, {"/C0", 11},
                        {"/C", 11},   {"/Cx", 11}, {"/C9", 4},   {"/C-3", 32}};
  Scratch s("switch-columns");
  Fill(s);
  for (const Case& c : cases) {
    const Screen p = Picker(s, {c.arg});
    ASSERT_EQ(p.lines.size(), 25u) << c.arg;
    EXPECT_EQ(CornerColumn(p.lines[0]), c.corner) << c.arg;
  }
}

TEST(KorvenSwitches, OrderAndSortKey) {
  Scratch s("switch-order");
  Fill(s);
  // Oldest first by time: C, A, B.
  const auto now = fs::file_time_type::clock::now();
  fs::last_write_time(s.path("C.DWG"), now - std::chrono::hours(72));
  fs::last_write_time(s.path("A.DWG"), now - std::chrono::hours(48));
  fs::last_write_time(s.path("B.DWG"), now - std::chrono::hours(24));
  struct Case {
    std::vector<std::string> args;
    std::string firstRow;
  };
  const std::vector<Case> cases = {
      {{}, " A.DWG         B.DWG         C.DWG         SUB          "},
      {{"/OD"}, " SUB           C.DWG         B.DWG         A.DWG        "},
      {{"/ST"}, " C.DWG         A.DWG         B.DWG         SUB          "},
      {{"/SE"}, " A.DWG         B.DWG         C.DWG         SUB          "},
      // DOS order lists the directories first.
      {{"/sd", "/o:x"}, " SUB           B.DWG         A.DWG         C.DWG        "},
  };
  for (const Case& c : cases) {
    const Screen p = Picker(s, c.args);
    ASSERT_EQ(p.lines.size(), 25u);
    EXPECT_NE(p.lines[5].find(c.firstRow), std::string::npos)
        << (c.args.empty() ? "" : c.args[0]) << "\n"
        << p.lines[5];
  }
}

TEST(KorvenSwitches, StartDirectory) {
  Scratch s("switch-dir");
  Fill(s);
  struct Case {
    std::vector<std::string> args;
    const char* path;
  };
  const std::vector<Case> cases = {
      {{"/DC:\\SUB"}, "C:\\SUB\\*.DWG"},  {{"/D:C:\\SUB"}, "C:\\SUB\\*.DWG"},
      {{"/DZ:\\NONE"}, "C:\\*.DWG"},      {{"/DQ:\\"}, "C:\\*.DWG"},
      {{"C:\\SUB", "A:/X"}, "C:\\*.DWG"}, {{"/dc:\\sub"}, "C:\\SUB\\*.DWG"},
  };
  for (const Case& c : cases) {
    const Screen p = Picker(s, c.args);
    ASSERT_EQ(p.lines.size(), 25u);
    EXPECT_NE(p.lines[2].find(c.path), std::string::npos) << c.args[0] << "\n" << p.lines[2];
  }
  // The script was made in the start-up directory, before the switch moved on.
  EXPECT_FALSE(s.exists("SUB/MASTIL.SCR"));
}

TEST(KorvenSwitches, LongViewAndPanelLayout) {
  Scratch s("switch-views");
  Fill(s);
  // /X: the description view, 71 columns between the borders.
  Screen p = Picker(s, {"/X"});
  ASSERT_EQ(p.lines.size(), 25u);
  EXPECT_EQ(CornerColumn(p.lines[0]), 4);
  EXPECT_NE(p.lines[5].find(" A.DWG"), std::string::npos);
  EXPECT_EQ(p.lines[6].find(" B.DWG") != std::string::npos, true);
  // /A: below the panel from row 10, five names a row; /A /C3 keeps three.
  p = Picker(s, {"/A"});
  ASSERT_EQ(p.lines.size(), 25u);
  EXPECT_EQ(CornerColumn(p.lines[9]), 4);
  p = Picker(s, {"/a", "/C3"});
  ASSERT_EQ(p.lines.size(), 25u);
  EXPECT_EQ(CornerColumn(p.lines[9]), 18);
  p = Picker(s, {"/C3", "/A"});
  EXPECT_EQ(CornerColumn(p.lines[9]), 4);
}

TEST(MastilSwitches, TheSameSwitches) {
  Scratch s("switch-mastil");
  Fill(s);
  const Screen p = Picker(s, {"/C3", "/OD", "/DC:\\SUB"}, "mastil");
  ASSERT_EQ(p.lines.size(), 25u);
  EXPECT_EQ(CornerColumn(p.lines[0]), 18);
  EXPECT_NE(p.lines[2].find("C:\\SUB\\*.DWG"), std::string::npos);
}

}  // namespace
}  // namespace brixel::e2e
