/*
 * Checks the key words, 16-bit values with a scan code in the high byte and a character in the low
 * byte, against literal PC values. One table drives the main test: a row's constant is compared
 * with its literal, checked for uniqueness and, if the row has a script name, looked up by that
 * name. The later tests cover names that must be refused, words built from typed characters, and
 * words picked from a key name plus an xterm modifier number. The tests share no state, so they
 * can run in any order.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <set>

#include "common/key_words.h"

namespace brixel::platform {
namespace {

// Every named key word against the word a PC keyboard makes and the name the key scripts
// give it (nullptr: no script name; the keypad's and the editor's clicks are not typed so).
TEST(KeyWordByName, GivesTheWordsAPcKeyboardMakes) {
  struct Case {
    // Null skips the name lookup, while the row's value and uniqueness are still checked.
    const char* script;
    KeyWord named;
    // Spelled out as a number, independent of the constant beside it, so that a changed constant
    // fails here instead of agreeing with itself.
    KeyWord pc;
  };
  // Keys that make no character have a zero low byte, so the scan code alone tells them apart: F1
  // is 0x3B00. A letter keeps its scan code across modifiers: Alt-A is 0x1E00 and Ctrl-A is
  // 0x1E01, where the low byte is the letter's place in the alphabet, up to 0x1A for Ctrl-Z. A
  // keypad digit shares its scan code with the navigation key on the same cap: Home is 0x4700,
  // Pad7 is 0x4737.
  const Case cases[] = {
      {"Ctrl-Break", kw::CtrlBreak, 0x0000},
      {"Esc", kw::Esc, 0x011B},
      {"BkSp", kw::BkSp, 0x0E08},
      {"Ctrl-BkSp", kw::CtrlBkSp, 0x0E7F},
      {"Tab", kw::Tab, 0x0F09},
      {"Shift-Tab", kw::ShiftTab, 0x0F00},
      {"Enter", kw::Enter, 0x1C0D},
      {"Ctrl-Enter", kw::CtrlEnter, 0x1C0A},
      {"Space", kw::Space, 0x3920},
      {"F1", kw::F1, 0x3B00},
      {"Shift-F1", kw::ShiftF1, 0x5400},
      {"Ctrl-F1", kw::CtrlF1, 0x5E00},
      {"Alt-F1", kw::AltF1, 0x6800},
      {"F2", kw::F2, 0x3C00},
      {"Shift-F2", kw::ShiftF2, 0x5500},
      {"Ctrl-F2", kw::CtrlF2, 0x5F00},
      {"Alt-F2", kw::AltF2, 0x6900},
      {"F3", kw::F3, 0x3D00},
      {"Shift-F3", kw::ShiftF3, 0x5600},
      {"Ctrl-F3", kw::CtrlF3, 0x6000},
      {"Alt-F3", kw::AltF3, 0x6A00},
      {"F4", kw::F4, 0x3E00},
      {"Shift-F4", kw::ShiftF4, 0x5700},
      {"Ctrl-F4", kw::CtrlF4, 0x6100},
      {"Alt-F4", kw::AltF4, 0x6B00},
      {"F5", kw::F5, 0x3F00},
      {"Shift-F5", kw::ShiftF5, 0x5800},
      {"Ctrl-F5", kw::CtrlF5, 0x6200},
      {"Alt-F5", kw::AltF5, 0x6C00},
      {"F6", kw::F6, 0x4000},
      {"Shift-F6", kw::ShiftF6, 0x5900},
      {"Ctrl-F6", kw::CtrlF6, 0x6300},
      {"Alt-F6", kw::AltF6, 0x6D00},
      {"F7", kw::F7, 0x4100},
      {"Shift-F7", kw::ShiftF7, 0x5A00},
      {"Ctrl-F7", kw::CtrlF7, 0x6400},
      {"Alt-F7", kw::AltF7, 0x6E00},
      {"F8", kw::F8, 0x4200},
      {"Shift-F8", kw::ShiftF8, 0x5B00},
      {"Ctrl-F8", kw::CtrlF8, 0x6500},
      {"Alt-F8", kw::AltF8, 0x6F00},
      {"F9", kw::F9, 0x4300},
      {"Shift-F9", kw::ShiftF9, 0x5C00},
      {"Ctrl-F9", kw::CtrlF9, 0x6600},
      {"Alt-F9", kw::AltF9, 0x7000},
      {"F10", kw::F10, 0x4400},
      {"Shift-F10", kw::ShiftF10, 0x5D00},
      {"Ctrl-F10", kw::CtrlF10, 0x6700},
      {"Alt-F10", kw::AltF10, 0x7100},
      {"F11", kw::F11, 0x8500},
      {"Shift-F11", kw::ShiftF11, 0x8700},
      {"Ctrl-F11", kw::CtrlF11, 0x8900},
      {"Alt-F11", kw::AltF11, 0x8B00},
      {"F12", kw::F12, 0x8600},
      {"Shift-F12", kw::ShiftF12, 0x8800},
      {"Ctrl-F12", kw::CtrlF12, 0x8A00},
      {"Alt-F12", kw::AltF12, 0x8C00},
      {"Home", kw::Home, 0x4700},
      {"Ctrl-Home", kw::CtrlHome, 0x7700},
      {"Alt-Home", kw::AltHome, 0x9700},
      {"Up", kw::Up, 0x4800},
      {"Ctrl-Up", kw::CtrlUp, 0x8D00},
      {"Alt-Up", kw::AltUp, 0x9800},
      {"PgUp", kw::PgUp, 0x4900},
      {"Ctrl-PgUp", kw::CtrlPgUp, 0x8400},
      {"Alt-PgUp", kw::AltPgUp, 0x9900},
      {"Left", kw::Left, 0x4B00},
      {"Ctrl-Left", kw::CtrlLeft, 0x7300},
      {"Alt-Left", kw::AltLeft, 0x9B00},
      {"Right", kw::Right, 0x4D00},
      {"Ctrl-Right", kw::CtrlRight, 0x7400},
      {"Alt-Right", kw::AltRight, 0x9D00},
      {"End", kw::End, 0x4F00},
      {"Ctrl-End", kw::CtrlEnd, 0x7500},
      {"Alt-End", kw::AltEnd, 0x9F00},
      {"Down", kw::Down, 0x5000},
      {"Ctrl-Down", kw::CtrlDown, 0x9100},
      {"Alt-Down", kw::AltDown, 0xA000},
      {"PgDn", kw::PgDn, 0x5100},
      {"Ctrl-PgDn", kw::CtrlPgDn, 0x7600},
      {"Alt-PgDn", kw::AltPgDn, 0xA100},
      {"Ins", kw::Ins, 0x5200},
      {"Ctrl-Ins", kw::CtrlIns, 0x9200},
      {"Alt-Ins", kw::AltIns, 0xA200},
      {"Del", kw::Del, 0x5300},
      {"Ctrl-Del", kw::CtrlDel, 0x9300},
      {"Alt-Del", kw::AltDel, 0xA300},
      {"Alt-1", kw::Alt1, 0x7800},
      {"Alt-2", kw::Alt2, 0x7900},
      {"Alt-3", kw::Alt3, 0x7A00},
      {"Alt-4", kw::Alt4, 0x7B00},
      {"Alt-5", kw::Alt5, 0x7C00},
      {"Alt-6", kw::Alt6, 0x7D00},
      {"Alt-7", kw::Alt7, 0x7E00},
      {"Alt-8", kw::Alt8, 0x7F00},
      {"Alt-9", kw::Alt9, 0x8000},
      {"Alt-0", kw::Alt0, 0x8100},
      {"Alt-A", kw::AltA, 0x1E00},
      {"Alt-B", kw::AltB, 0x3000},
      {"Alt-C", kw::AltC, 0x2E00},
      {"Alt-D", kw::AltD, 0x2000},
      {"Alt-E", kw::AltE, 0x1200},
      {"Alt-F", kw::AltF, 0x2100},
      {"Alt-G", kw::AltG, 0x2200},
      {"Alt-H", kw::AltH, 0x2300},
      {"Alt-I", kw::AltI, 0x1700},
      {"Alt-J", kw::AltJ, 0x2400},
      {"Alt-K", kw::AltK, 0x2500},
      {"Alt-L", kw::AltL, 0x2600},
      {"Alt-M", kw::AltM, 0x3200},
      {"Alt-N", kw::AltN, 0x3100},
      {"Alt-O", kw::AltO, 0x1800},
      {"Alt-P", kw::AltP, 0x1900},
      {"Alt-Q", kw::AltQ, 0x1000},
      {"Alt-R", kw::AltR, 0x1300},
      {"Alt-S", kw::AltS, 0x1F00},
      {"Alt-T", kw::AltT, 0x1400},
      {"Alt-U", kw::AltU, 0x1600},
      {"Alt-V", kw::AltV, 0x2F00},
      {"Alt-W", kw::AltW, 0x1100},
      {"Alt-X", kw::AltX, 0x2D00},
      {"Alt-Y", kw::AltY, 0x1500},
      {"Alt-Z", kw::AltZ, 0x2C00},
      {"Ctrl-A", kw::CtrlA, 0x1E01},
      {"Ctrl-B", kw::CtrlB, 0x3002},
      {"Ctrl-C", kw::CtrlC, 0x2E03},
      {"Ctrl-D", kw::CtrlD, 0x2004},
      {"Ctrl-E", kw::CtrlE, 0x1205},
      {"Ctrl-F", kw::CtrlF, 0x2106},
      {"Ctrl-G", kw::CtrlG, 0x2207},
      {"Ctrl-H", kw::CtrlH, 0x2308},
      {"Ctrl-I", kw::CtrlI, 0x1709},
      {"Ctrl-J", kw::CtrlJ, 0x240A},
      {"Ctrl-K", kw::CtrlK, 0x250B},
      {"Ctrl-L", kw::CtrlL, 0x260C},
      {"Ctrl-M", kw::CtrlM, 0x320D},
      {"Ctrl-N", kw::CtrlN, 0x310E},
      {"Ctrl-O", kw::CtrlO, 0x180F},
      {"Ctrl-P", kw::CtrlP, 0x1910},
      {"Ctrl-Q", kw::CtrlQ, 0x1011},
      {"Ctrl-R", kw::CtrlR, 0x1312},
      {"Ctrl-S", kw::CtrlS, 0x1F13},
      {"Ctrl-T", kw::CtrlT, 0x1414},
      {"Ctrl-U", kw::CtrlU, 0x1615},
      {"Ctrl-V", kw::CtrlV, 0x2F16},
      {"Ctrl-W", kw::CtrlW, 0x1117},
      {"Ctrl-X", kw::CtrlX, 0x2D18},
      {"Ctrl-Y", kw::CtrlY, 0x1519},
      {"Ctrl-Z", kw::CtrlZ, 0x2C1A},
      {nullptr, kw::AltEsc, 0x0100},
      {nullptr, kw::AltBkSp, 0x0E00},
      {nullptr, kw::AltEnter, 0x1C00},
      {nullptr, kw::AltMinus, 0x8200},
      {nullptr, kw::AltEquals, 0x8300},
      {nullptr, kw::Center, 0x4C00},
      {nullptr, kw::Pad0, 0x5230},
      {nullptr, kw::Pad1, 0x4F31},
      {nullptr, kw::Pad2, 0x5032},
      {nullptr, kw::Pad3, 0x5133},
      {nullptr, kw::Pad4, 0x4B34},
      {nullptr, kw::Pad5, 0x4C35},
      {nullptr, kw::Pad6, 0x4D36},
      {nullptr, kw::Pad7, 0x4737},
      {nullptr, kw::Pad8, 0x4838},
      {nullptr, kw::Pad9, 0x4939},
      {nullptr, kw::PadDot, 0x532E},
      {nullptr, kw::PadStar, 0x372A},
      {nullptr, kw::PadMinus, 0x4A2D},
      {nullptr, kw::PadPlus, 0x4E2B},
      {nullptr, kw::Ctrl2, 0x0300},
      {nullptr, kw::Ctrl6, 0x071E},
      {nullptr, kw::CtrlMinus, 0x0C1F},
      {nullptr, kw::CtrlBackslash, 0x2B1C},
      {nullptr, kw::CtrlRightBracket, 0x1B1D},
      {nullptr, kw::ClickAll, 0xE900},
      {nullptr, kw::ClickRightMiddle, 0xEA00},
      {nullptr, kw::ClickLeftMiddle, 0xEB00},
      {nullptr, kw::ClickMiddle, 0xEC00},
      {nullptr, kw::ClickLeftRight, 0xED00},
      {nullptr, kw::ClickRight, 0xEE00},
      {nullptr, kw::ClickLeft, 0xEF00},
  };
  // Collects the constants of the rows already visited, so a word that two rows share is caught at
  // the second one.
  std::set<KeyWord> seen;
  for (const auto& c : cases) {
    // Rows without a script name get an empty trace; the hex value in the messages below is what
    // identifies them.
    SCOPED_TRACE(c.script ? c.script : "");
    EXPECT_EQ(c.named, c.pc) << std::hex << c.pc;
    // insert reports false in second when the value is already there. Keys with the same character
    // must still differ by scan code: BkSp 0x0E08 and Ctrl-H 0x2308, or Enter 0x1C0D and Ctrl-M
    // 0x320D.
    EXPECT_TRUE(seen.insert(c.named).second) << "two names for " << std::hex << c.named;
    if (c.script == nullptr) continue;
    auto w = KeyWordByName(c.script);
    // Fatal, because the next line dereferences the result. A name that isn't found therefore ends
    // the test, and the rows after it go unchecked.
    ASSERT_TRUE(w.has_value());
    // Ctrl-Break's word is 0x0000, so a found name can yield zero; success is told by has_value,
    // not by the value.
    EXPECT_EQ(*w, c.pc);
  }
}

TEST(KeyWordByName, RefusesWhatNoPcKeyboardHas) {
  // Names must match exactly, case included: "Enter" and "Alt-X" are in the table above, "enter"
  // and "Alt-x" are refused. A prefix with no key after it fails, and so does a modifier on a key
  // that has no such variant, as with Shift-Home, though Ctrl-Home and Alt-Home exist.
  for (const char* name : {"Shift-Home", "Alt-", "Ctrl-1", "F13", "enter", "Alt-x", "Foo"}) {
    EXPECT_FALSE(KeyWordByName(name).has_value()) << name;
  }
}

TEST(TypedKeyWord, TypedCharactersCarryTheirScanCodes) {
  // Scan code 0x1E joined with character 0x61. The capital below differs in the low byte alone, as
  // both come from the same key.
  EXPECT_EQ(kw::Typed('a'), 0x1E61);
  EXPECT_EQ(kw::Typed('A'), 0x1E41);
  // The digit of the main key row, scan code 0x02; the keypad's 1 has the same character but is
  // 0x4F31.
  EXPECT_EQ(kw::Typed('1'), 0x0231);
  // Character 0x0D belongs to both Enter and Ctrl-M; a typed one must become Enter, 0x1C0D, and
  // not 0x320D.
  EXPECT_EQ(kw::Typed('\r'), kw::Enter);
  EXPECT_EQ(kw::Typed(0x82), 0x0082);  // typed on the keypad: no scan code
}

TEST(ModifiedKeyWord, XtermModifiersPickThePcVariant) {
  // Xterm sends one plus a bit mask, with Shift 1, Alt 2 and Ctrl 4. So 1 means no modifier, 2
  // Shift, 3 Alt and 5 Ctrl.
  EXPECT_EQ(ModifiedKeyWord("F1", 1), kw::F1);
  EXPECT_EQ(ModifiedKeyWord("F1", 2), kw::ShiftF1);
  EXPECT_EQ(ModifiedKeyWord("F1", 3), kw::AltF1);
  EXPECT_EQ(ModifiedKeyWord("F1", 5), kw::CtrlF1);
  // Variants follow no common offset from the plain key: Ctrl adds 0x30 to Home's scan code (0x47
  // to 0x77) but 0x23 to F1's (0x3B to 0x5E).
  EXPECT_EQ(ModifiedKeyWord("Home", 5), kw::CtrlHome);
  // An unknown name gives a plain zero here, not an empty optional as in KeyWordByName. Zero is
  // also the word of Ctrl-Break.
  EXPECT_EQ(ModifiedKeyWord("Nope", 1), 0);
}

}  // namespace
}  // namespace brixel::platform
