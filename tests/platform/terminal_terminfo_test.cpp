/*
 * Checks what is learnt from a terminal's name: the bytes of its keys, the strings that switch
 * keypad mode, and whether its keys are known and its colours lacking. A name with no entry is an
 * ordinary result, reported through found.
 */
#include "platform/terminal_terminfo.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"

namespace brixel::platform {
namespace {

// The first match counts; 0xFFFF for an absent string makes the caller's comparison fail.
KeyWord KeyOf(const TerminfoStrings& t, const std::string& bytes) {
  for (const auto& k : t.keys) {
    if (k.bytes == bytes) return k.word;
  }
  return 0xFFFF;
}

TEST(TerminalTerminfo, KeyStringsAndKeypadModeOfAnEntry) {
  TerminfoStrings x = LoadTerminfo("xterm-256color", -1);
  ASSERT_TRUE(x.found);
  EXPECT_EQ(KeyOf(x, "\x1bOP"), *KeyWordByName("F1"));
  EXPECT_EQ(KeyOf(x, "\x1b[15~"), *KeyWordByName("F5"));
  EXPECT_EQ(KeyOf(x, "\x1b[Z"), *KeyWordByName("Shift-Tab"));
  EXPECT_EQ(KeyOf(x, "\x1b[1;5H"), *KeyWordByName("Ctrl-Home"));  // an extended name
  EXPECT_EQ(x.keypadOn, "\x1b[?1h\x1b=");
  EXPECT_EQ(x.keypadOff, "\x1b[?1l\x1b>");

  TerminfoStrings console = LoadTerminfo("linux", -1);
  ASSERT_TRUE(console.found);
  EXPECT_EQ(KeyOf(console, "\x1b[[A"), *KeyWordByName("F1"));

  EXPECT_FALSE(LoadTerminfo("no-such-terminal-here", -1).found);
  EXPECT_FALSE(LoadTerminfo("", -1).found);
}

// A known name may go on after a hyphen or a dot, but linuxish and stterm-x show that a common
// beginning is not enough.
TEST(TerminalTerminfo, TerminalsWhoseKeysWeKnow) {
  for (const char* t :
       {"xterm", "xterm-256color", "tmux-256color", "screen", "screen.xterm-256color",
        "rxvt-unicode-256color", "linux", "st-256color", "alacritty"}) {
    EXPECT_TRUE(KnownTerminal(t)) << t;
  }
  for (const char* t : {"", "dumb", "cons25", "sun", "stterm-x", "wy50", "linuxish"}) {
    EXPECT_FALSE(KnownTerminal(t)) << t;
  }
}

// A name without an entry, the empty one included, is not reported as lacking colours.
TEST(TerminalTerminfo, TerminalsWithoutColours) {
  for (const char* t : {"vt100", "vt220", "xterm-mono", "dumb"})
    EXPECT_TRUE(TerminalLacksColours(t)) << t;
  for (const char* t :
       {"xterm", "xterm-256color", "linux", "screen", "no-such-terminal-here", ""}) {
    EXPECT_FALSE(TerminalLacksColours(t)) << t;
  }
}

}  // namespace
}  // namespace brixel::platform
