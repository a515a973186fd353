// KORVEN's and MASTIL's start-up and end, run headless.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "e2e/e2e_support.h"

namespace brixel::e2e {
namespace {

TEST(KorvenStartup, AsksToSaveTheCurrentDrawingInASingleLineBox) {
  Scratch s("korven-question");
  auto r = RunBrixel(s, "korven", "snap \"N\" Esc");
  ASSERT_GE(r.screens.size(), 1u) << r.err;
  const Screen& q = r.screens[0];
  // Row 12 from column 24: the prompt, then the field showing Y.
  EXPECT_EQ(q.text(12, 24, 23), "Save Current Drawing? Y");
  // A single-line frame on rows 11 and 13 around it.
  EXPECT_EQ(q.text(11, 23, 1), "\u250C");
  EXPECT_EQ(q.text(12, 23, 1), "\u2502");
  EXPECT_EQ(q.text(13, 47, 1), "\u2518");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(s.exists("MASTIL.SCR"));
}

TEST(KorvenStartup, OnlyYesNoAndTheTerminatorsAnswer) {
  // The answer shows in the first line of the script of a pick; Y and N answer at once, so
  // the Enter after them already picks the drawing under the bar.
  struct Case {
    const char* keys;
    int beeps;
    const char* closing;
  };
  const Case cases[] = {
      {"Esc", 0, "END"},
      {"Enter", 0, "END"},
      {"ButtonLeft", 0, "END"},
      {"\"y\"", 0, "END"},
      {"\"n\"", 0, "QUIT Y"},
      {"\"N\"", 0, "QUIT Y"},
      {"\"x\" F3 Enter", 2, "END"},
      {"\"x\" Del \"n\"", 2, "QUIT Y"},
  };
  for (const auto& c : cases) {
    Scratch s("korven-answers");
    s.write("PART1.DWG", "x");
    auto r = RunBrixel(s, "korven", std::string(c.keys) + " Enter");
    EXPECT_EQ(r.exitCode, 0) << c.keys << r.err;
    EXPECT_EQ(s.read("MASTIL.SCR"), std::string(c.closing) + "\r\n2\r\nC:\\PART1\r\n") << c.keys;
    int beeps = 0;
    for (auto [hz, ms] : r.tones) beeps += (hz == 500 && ms == 50);
    EXPECT_EQ(beeps, c.beeps) << c.keys;
    EXPECT_EQ(r.tones.size(), static_cast<std::size_t>(c.beeps)) << c.keys;
  }
}

TEST(KorvenStartup, ReadOnlyScriptIsARunTimeError) {
  Scratch s("korven-readonly");
  s.write("MASTIL.SCR", "old");
  chmod(s.path("MASTIL.SCR").c_str(), 0444);
  auto r = RunBrixel(s, "korven", "Enter Esc");
  EXPECT_EQ(r.exitCode, 5);
  EXPECT_NE(r.out.find("Runtime error 5 at "), std::string::npos) << r.out;
  EXPECT_EQ(s.read("MASTIL.SCR"), "old");
}

TEST(ConfigurationBlock, APatchedCopyOfTheProgramReadsItsNewValues) {
  Scratch s("config-patch");
  for (const char* name : {"A.DWG", "B.DWG", "C.DWG"}) s.write(name, "x");
  // Two names a row (low byte 2, a high byte that must be ignored), bar colours 4 on 2.
  const std::string program = PatchedProgram(
      s, "korven",
      {{0xE8, std::string("\x02\x07", 2)}, {0xFA, std::string("\x04\x01\x02\x0F", 4)}});
  ASSERT_FALSE(program.empty());
  auto r = RunBrixel(s, program, "Enter snap Esc");
  ASSERT_GE(r.screens.size(), 1u) << r.err;
  const Screen& p = r.screens[0];
  // The small header: no key labels, and the listing two names a row.
  EXPECT_FALSE(p.contains("Help"));
  int row = 0, col = 0;
  for (int y = 1; y <= 25 && !row; ++y)
    for (int x = 1; x <= 76; ++x)
      if (p.text(y, x, 5) == "A.DWG") row = y, col = x;
  ASSERT_NE(row, 0);
  EXPECT_NE(Cols(p.lines[row - 1], col, 80).find("B.DWG"), std::string::npos);
  EXPECT_EQ(Cols(p.lines[row - 1], col, 80).find("C.DWG"), std::string::npos);
  EXPECT_EQ(p.attr(col, row), 0x24);  // the bar in the patched colours, low bytes only

  // The switch still wins over the block.
  RunOptions three;
  three.args = {"/C3"};
  auto r3 = RunBrixel(s, program, "Enter snap Esc", three);
  ASSERT_GE(r3.screens.size(), 1u);
  EXPECT_NE(Cols(r3.screens[0].lines[row - 1], col, 80).find("C.DWG"), std::string::npos);
}

TEST(MastilStartup, AsksNothing) {
  Scratch s("mastil-start");
  auto r = RunBrixel(s, "mastil", "snap Esc");
  ASSERT_GE(r.screens.size(), 1u);
  EXPECT_FALSE(r.screens[0].contains("Save Current Drawing?"));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(s.exists("MASTIL.SCR"));
}

TEST(Automation, UnknownTokenStopsWithExitCode2) {
  Scratch s("bad-token");
  auto r = RunBrixel(s, "korven", "Enter Bogus");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("Bogus"), std::string::npos);
}

TEST(KorvenStartup, StartedInTheDeepestDirectoriesDosAllowsItWritesItsScriptThere) {
  // C: and 54 or 64 characters: MASTIL.SCR makes a file path of 67 or 77.
  for (std::size_t length : {56u, 66u}) {
    Scratch s("korven-deep");
    std::string dos = "C:";
    fs::path host = s.drive();
    for (int i = 0; dos.size() + 8 + 2 <= length; ++i) {
      const std::string part = "DIRECT" + std::to_string(i);
      dos += "\\" + part;
      host /= part;
    }
    const std::string last(length - dos.size() - 1, 'X');
    dos += "\\" + last;
    host /= last;
    ASSERT_EQ(dos.size(), length);
    fs::create_directories(host);
    RunOptions opt;
    opt.cwd = host;
    auto r = RunBrixel(s, "korven", "Enter Esc", opt);
    EXPECT_EQ(r.exitCode, 0) << length << r.out << r.err;
    EXPECT_EQ(ReadAll(host / "MASTIL.SCR"), "GRAPHSCR\r\n") << length;
  }
}

}  // namespace
}  // namespace brixel::e2e
