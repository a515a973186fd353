// FENNQUIL end to end: the colours on colour and monochrome adapters, the mouse, and a key
// that answers an error message.
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_support.h"

namespace brixel::e2e {
namespace {

RunResult Edit(const Scratch& s, const std::string& keys, const std::string& name) {
  RunOptions o;
  o.args = {name};
  return RunBrixel(s, "fennquil", keys, o);
}

struct Colours {
  const char* video;
  int status, message, text, control;
};

TEST(FennquilScreen, ColoursOfEachAdapter) {
  Scratch s("fq-colours");
  s.write("C.LSP", std::string("a\x01"));
  for (const Colours& c :
       {Colours{"", 0x2F, 0x1F, 0x1B, 0x1C}, Colours{"mono", 0x70, 0x0F, 0x07, 0x0F},
        Colours{"bw", 0x70, 0x0F, 0x07, 0x0F}}) {
    RunOptions o;
    o.args = {"C.LSP"};
    if (*c.video) o.env["BRIXEL_VIDEO"] = c.video;
    RunResult r = RunBrixel(s, "fennquil", "snap Esc", o);
    ASSERT_FALSE(r.screens.empty()) << c.video;
    const Screen& sc = r.screens[0];
    EXPECT_EQ(sc.attr(1, 2), c.status) << c.video;
    EXPECT_EQ(sc.attr(80, 2), c.status) << c.video;
    EXPECT_EQ(sc.attr(1, 1), c.message) << c.video;
    EXPECT_EQ(sc.attr(80, 1), c.message) << c.video;
    EXPECT_EQ(sc.attr(1, 3), c.text) << c.video;
    EXPECT_EQ(sc.lines[2].substr(0, 2), "aA") << c.video;
    EXPECT_EQ(sc.attr(2, 3), c.control) << c.video;
    EXPECT_EQ(sc.attr(80, 25), c.text) << c.video;
  }
}

TEST(FennquilScreen, LeftClickMovesTheCursorRightClickExits) {
  Scratch s("fq-mouse");
  s.write("M.LSP", "first\r\nsecond\r\n");
  RunResult r = Edit(s, R"k(Click(3,4) "X" Click(1,2) "Y" Ctrl-F2)k", "M.LSP");
  EXPECT_EQ(r.exitCode, 0);
  // The click on the status line did nothing: "Y" follows "X".
  EXPECT_EQ(s.read("M.LSP"), "first\r\nseXYcond\r\n\x1A");

  r = Edit(s, "ButtonRight", "M.LSP");
  EXPECT_EQ(r.exitCode, 0);
}

TEST(FennquilScreen, ErrorMessageWaitsForAKey) {
  Scratch s("fq-error");
  s.write("L.LSP", std::string(200, 'x'));
  // The overlong line is broken when it becomes current; the message waits for a key, and
  // that key does nothing else.
  RunResult r = Edit(s, R"k(snap "q" snap Ctrl-F2)k", "L.LSP");
  EXPECT_EQ(r.exitCode, 0);
  ASSERT_GE(r.screens.size(), 2u);
  EXPECT_EQ(r.screens[0].lines[0].substr(0, 57),
            "Line too long, carriage return inserted. Press any key...");
  EXPECT_EQ(r.screens[1].lines[0], std::string(80, ' '));
  EXPECT_EQ(s.read("L.LSP"), std::string(126, 'x') + "\r\n" + std::string(74, 'x') + "\x1A");
}

TEST(FennquilScreen, TypingPastTheMarginOf78Wraps) {
  Scratch s("fq-wrap");
  std::string words;
  for (int i = 0; i < 15; ++i) words += "abcd ";
  words += "abc";  // 78 characters: the line stays whole
  RunResult r = Edit(s, "\"" + words + "\" snap \"d\" snap Ctrl-F2", "W.LSP");
  EXPECT_EQ(r.exitCode, 0);
  ASSERT_GE(r.screens.size(), 2u);
  EXPECT_EQ(r.screens[0].lines[2], words + "  ");
  EXPECT_EQ(r.screens[1].lines[3].substr(0, 5), "abcd ");
  EXPECT_EQ(r.screens[1].lines[1].substr(0, 26), " Line: 2      Column: 5   ");
  EXPECT_EQ(s.read("W.LSP"), words.substr(0, 74) + "\r\nabcd\x1A");
}

TEST(FennquilScreen, KeysRunningOutEndWith125) {
  Scratch s("fq-125");
  RunResult r = Edit(s, R"k("abc")k", "FOO.LSP");
  EXPECT_EQ(r.exitCode, 125);
  EXPECT_FALSE(s.exists("FOO.LSP"));
}

}  // namespace
}  // namespace brixel::e2e
