// Keys and mouse reports in a real terminal: keyecho runs in tmux and shows, numbered, the BIOS
// key word of each key and each mouse report. Every key is sent both as tmux's key name (what
// tmux itself encodes for a pane) and as the raw bytes an xterm sends, and must show exactly
// its own line: a key decoded twice, split in two or lost shifts the numbers after it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "common/key_words.h"
#include "e2e/tmux_support.h"

namespace brixel::e2e {
namespace {

using std::chrono::milliseconds;

struct KeyCase {
  const char* tmuxName;  // nullptr: tmux has no name for it
  const char* xtermBytes;
  unsigned word;  // the BIOS key word
};

// xterm's sequences, normal and application cursor mode (the programs turn the keypad on).
const KeyCase kKeys[] = {
    {"F1", "\x1bOP", kw::F1},
    {"F2", "\x1bOQ", kw::F2},
    {"F3", "\x1bOR", kw::F3},
    {"F4", "\x1bOS", kw::F4},
    {"F5", "\x1b[15~", kw::F5},
    {"F6", "\x1b[17~", kw::F6},
    {"F7", "\x1b[18~", kw::F7},
    {"F8", "\x1b[19~", kw::F8},
    {"F9", "\x1b[20~", kw::F9},
    {"F10", "\x1b[21~", kw::F10},
    {"M-F1", "\x1b[1;3P", kw::AltF1},
    {"M-F2", "\x1b[1;3Q", kw::AltF2},
    {"M-F7", "\x1b[18;3~", kw::AltF7},
    {"C-Home", "\x1b[1;5H", kw::CtrlHome},
    {"C-End", "\x1b[1;5F", kw::CtrlEnd},
    {"BTab", "\x1b[Z", kw::ShiftTab},
    {"M-x", "\x1bx", kw::AltX},
    {"IC", "\x1b[2~", kw::Ins},
    {"DC", "\x1b[3~", kw::Del},
    {"Up", "\x1b[A", kw::Up},
    {"Down", "\x1b[B", kw::Down},
    {"Right", "\x1b[C", kw::Right},
    {"Left", "\x1b[D", kw::Left},
    {nullptr, "\x1bOA", kw::Up},
    {nullptr, "\x1bOB", kw::Down},
    {nullptr, "\x1bOC", kw::Right},
    {nullptr, "\x1bOD", kw::Left},
    {"PPage", "\x1b[5~", kw::PgUp},
    {"NPage", "\x1b[6~", kw::PgDn},
    {"Enter", "\r", kw::Enter},
    // Alone, after the Esc delay (the next key is sent only once this one is shown).
    {"Escape", "\x1b", kw::Esc},
};

class KeyEcho {
 public:
  explicit KeyEcho(const std::string& name)
      : session_(name, {std::string(BRIXEL_BIN_DIR) + "/keyecho"}, {"BRIXEL_KEYS=", "COLORTERM="}) {
  }

  bool ready() { return session_.started() && session_.waitFor("q ends"); }
  TmuxSession& session() { return session_; }

  // Waits for the next numbered line to be text ("key 3B00", "mouse press left 5,7").
  ::testing::AssertionResult expectNext(const std::string& text) {
    char number[16];
    std::snprintf(number, sizeof number, "%03d ", ++count_);
    std::string line = "\n" + std::string(number) + text + "\n";
    if (session_.waitFor(line, milliseconds(3000))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no line \"" << number << text << "\" in\n"
                                         << session_.capture();
  }

 private:
  TmuxSession session_;
  int count_ = 0;
};

std::string KeyLine(unsigned word) {
  char text[16];
  std::snprintf(text, sizeof text, "key %04X", word);
  return text;
}

TEST(TmuxKeys, KeyNamesAndXtermBytesGiveTheBiosKeyWords) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  KeyEcho k("keys");
  ASSERT_TRUE(k.ready()) << k.session().capture();
  for (const KeyCase& c : kKeys) {
    if (!c.tmuxName) continue;
    k.session().sendKeys({c.tmuxName});
    ASSERT_TRUE(k.expectNext(KeyLine(c.word))) << "tmux key " << c.tmuxName;
  }
  for (const KeyCase& c : kKeys) {
    k.session().sendBytes(c.xtermBytes);
    ASSERT_TRUE(k.expectNext(KeyLine(c.word))) << "bytes for " << KeyLine(c.word);
  }
  // Typed text keeps its characters, with the scan code of the US keyboard.
  k.session().sendText("a");
  EXPECT_TRUE(k.expectNext("key 1E61"));
  k.session().sendKeys({"C-c"});
  EXPECT_TRUE(k.expectNext("key 2E03"));
  k.session().sendText("q");  // ends keyecho
  EXPECT_EQ(k.session().waitForExit(), 0);
}

TEST(TmuxKeys, SgrMouseReportsCarryButtonAndCell) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  KeyEcho k("mouse");
  ASSERT_TRUE(k.ready()) << k.session().capture();
  k.session().click(5, 7);
  EXPECT_TRUE(k.expectNext("mouse press left 5,7"));
  EXPECT_TRUE(k.expectNext("mouse release left 5,7"));
  // Right button at the far corner, then the wheel: cells are 1-based as the terminal counts.
  k.session().sendBytes("\x1b[<2;80;25M\x1b[<2;80;25m");
  EXPECT_TRUE(k.expectNext("mouse press right 80,25"));
  EXPECT_TRUE(k.expectNext("mouse release right 80,25"));
  k.session().sendBytes("\x1b[<65;40;13M");
  EXPECT_TRUE(k.expectNext("mouse wheel down 40,13"));
  // A key right after a report is not swallowed by it.
  k.session().sendBytes("\x1b[<0;1;1M\x1b[<0;1;1m\x1bOP");
  EXPECT_TRUE(k.expectNext("mouse press left 1,1"));
  EXPECT_TRUE(k.expectNext("mouse release left 1,1"));
  EXPECT_TRUE(k.expectNext("key 3B00"));
  k.session().sendText("q");  // ends keyecho
  EXPECT_EQ(k.session().waitForExit(), 0);
}

}  // namespace
}  // namespace brixel::e2e
