// Keys and mouse reports in a real terminal: keyecho runs in tmux and shows, numbered, the BIOS
// key word of each key and each mouse report. Every key is sent both as tmux's key name (what
// tmux itself encodes for a pane) and as the raw bytes an xterm sends, and must show exactly
// its own line: a key decoded twice, split in two or lost shifts the numbers after it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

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
    {"F1", "\x1bOP", 0x3B00},
    {"F2", "\x1bOQ", 0x3C00},
    {"F3", "\x1bOR", 0x3D00},
    {"F4", "\x1bOS", 0x3E00},
    {"F5", "\x1b[15~", 0x3F00},
    {"F6", "\x1b[17~", 0x4000},
    {"F7", "\x1b[18~", 0x4100},
    {"F8", "\x1b[19~", 0x4200},
    {"F9", "\x1b[20~", 0x4300},
    {"F10", "\x1b[21~", 0x4400},
    {"M-F1", "\x1b[1;3P", 0x6800},
    {"M-F2", "\x1b[1;3Q", 0x6900},
    {"M-F7", "\x1b[18;3~", 0x6E00},
    {"C-Home", "\x1b[1;5H", 0x7700},
    {"C-End", "\x1b[1;5F", 0x7500},
    {"BTab", "\x1b[Z", 0x0F00},
    {"M-x", "\x1bx", 0x2D00},
    {"IC", "\x1b[2~", 0x5200},
    {"DC", "\x1b[3~", 0x5300},
    {"Up", "\x1b[A", 0x4800},
    {"Down", "\x1b[B", 0x5000},
    {"Right", "\x1b[C", 0x4D00},
    {"Left", "\x1b[D", 0x4B00},
    {nullptr, "\x1bOA", 0x4800},
    {nullptr, "\x1bOB", 0x5000},
    {nullptr, "\x1bOC", 0x4D00},
    {nullptr, "\x1bOD", 0x4B00},
    {"PPage", "\x1b[5~", 0x4900},
    {"NPage", "\x1b[6~", 0x5100},
    {"Enter", "\r", 0x1C0D},
    // Alone, after the Esc delay (the next key is sent only once this one is shown).
    {"Escape", "\x1b", 0x011B},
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
