/*
 * Checks the 16-bit words that stand for keystrokes, with the scan code in the high byte and the
 * character in the low byte. The words are reached in three ways: by key name, by typed character,
 * and by key name with an xterm modifier number.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

namespace brixel::platform {
namespace {

// Ctrl-A and Alt-A share scan code 0x1E and differ in the low byte, 0x01 against 0x00. Ctrl-Break
// is a valid key whose word is 0, so success has to be read from the optional, not from the word.
TEST(KeyWordByName, GivesTheWordsAPcKeyboardMakes) {
  struct Case {
    const char* name;
    KeyWord word;
  };
  const Case cases[] = {
      {"Enter", 0x1C0D},      {"Esc", 0x011B},        {"Tab", 0x0F09},       {"Shift-Tab", 0x0F00},
      {"Space", 0x3920},      {"BkSp", 0x0E08},       {"Ins", 0x5200},       {"Del", 0x5300},
      {"Home", 0x4700},       {"End", 0x4F00},        {"PgUp", 0x4900},      {"PgDn", 0x5100},
      {"Up", 0x4800},         {"Down", 0x5000},       {"Left", 0x4B00},      {"Right", 0x4D00},
      {"F1", 0x3B00},         {"F10", 0x4400},        {"F11", 0x8500},       {"F12", 0x8600},
      {"Shift-F1", 0x5400},   {"Ctrl-F2", 0x5F00},    {"Alt-F1", 0x6800},    {"Alt-F2", 0x6900},
      {"Alt-F7", 0x6E00},     {"Ctrl-F11", 0x8900},   {"Alt-F12", 0x8C00},   {"Ctrl-Home", 0x7700},
      {"Ctrl-End", 0x7500},   {"Ctrl-PgUp", 0x8400},  {"Ctrl-PgDn", 0x7600}, {"Ctrl-Left", 0x7300},
      {"Ctrl-Right", 0x7400}, {"Alt-X", 0x2D00},      {"Alt-A", 0x1E00},     {"Alt-M", 0x3200},
      {"Alt-0", 0x8100},      {"Alt-9", 0x8000},      {"Ctrl-A", 0x1E01},    {"Ctrl-K", 0x250B},
      {"Ctrl-Z", 0x2C1A},     {"Ctrl-Break", 0x0000},
  };
  for (const auto& c : cases) {
    auto w = KeyWordByName(c.name);
    ASSERT_TRUE(w.has_value()) << c.name;
    EXPECT_EQ(*w, c.word) << c.name;
  }
}

// Names are case-sensitive: "Enter" and "Alt-X" are known, "enter" and "Alt-x" are not.
TEST(KeyWordByName, RefusesWhatNoPcKeyboardHas) {
  for (const char* name : {"Shift-Home", "Alt-", "Ctrl-1", "F13", "enter", "Alt-x", "Foo"}) {
    EXPECT_FALSE(KeyWordByName(name).has_value()) << name;
  }
}

TEST(KeyWordForChar, TypedCharactersCarryTheirScanCodes) {
  EXPECT_EQ(KeyWordForChar('a'), 0x1E61);
  EXPECT_EQ(KeyWordForChar('A'), 0x1E41);
  EXPECT_EQ(KeyWordForChar('1'), 0x0231);
  EXPECT_EQ(KeyWordForChar('\r'), 0x1C0D);
  EXPECT_EQ(KeyWordForChar(0x82), 0x0082);  // typed on the keypad: no scan code
}

// The xterm number is 1 plus a bit sum of Shift 1, Alt 2 and Ctrl 4, so 5 means Ctrl. An unknown
// name gives 0 here, not an empty optional.
TEST(ModifiedKeyWord, XtermModifiersPickThePcVariant) {
  EXPECT_EQ(ModifiedKeyWord("F1", 1), 0x3B00);
  EXPECT_EQ(ModifiedKeyWord("F1", 2), 0x5400);
  EXPECT_EQ(ModifiedKeyWord("F1", 3), 0x6800);
  EXPECT_EQ(ModifiedKeyWord("F1", 5), 0x5E00);
  EXPECT_EQ(ModifiedKeyWord("Home", 5), 0x7700);
  EXPECT_EQ(ModifiedKeyWord("Nope", 1), 0);
}

}  // namespace
}  // namespace brixel::platform
