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
  struct Case {
    const char* keys;
    int beeps;
  };
  const Case cases[] = {{"Esc", 0}, {"Enter", 0}, {"\"y\"", 0}, {"\"n\"", 0}, {"\"x\" F3 Enter", 2}};
  for (const auto& c : cases) {
    Scratch s("korven-answers");
    auto r = RunBrixel(s, "korven", std::string("snap ") + c.keys + " Esc");
    EXPECT_EQ(r.exitCode, 0) << c.keys << r.err;
    int beeps = 0;
    for (auto [hz, ms] : r.tones) beeps += (hz == 500 && ms == 50);
    EXPECT_EQ(beeps, c.beeps) << c.keys;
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

}  // namespace
}  // namespace brixel::e2e
