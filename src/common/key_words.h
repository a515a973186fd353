#pragma once
// The key words of the emulated PC keyboard, each named once: scan code in the high byte,
// character in the low byte (0 for an extended key), as the BIOS gives them. Everything that
// makes, binds or tests a key word uses these names; the one-byte key codes the selectors
// read are in common/keycodes.h.
#include <array>
#include <cstdint>

namespace brixel {

using KeyWord = std::uint16_t;

namespace kw {

constexpr KeyWord Word(std::uint8_t scan, std::uint8_t ch = 0) {
  return static_cast<KeyWord>(scan << 8 | ch);
}
constexpr std::uint8_t ScanOf(KeyWord w) {
  return static_cast<std::uint8_t>(w >> 8);
}
constexpr std::uint8_t CharOf(KeyWord w) {
  return static_cast<std::uint8_t>(w & 0xFF);
}
// An extended key has no character; the editor keeps it as the byte 0 and its scan code.
constexpr bool IsExtended(KeyWord w) {
  return CharOf(w) == 0;
}

// The US keyboard's character keys: unshifted and shifted character, scan code.
struct CharKey {
  char plain;
  char shifted;
  std::uint8_t scan;
};
inline constexpr std::array<CharKey, 47> kCharKeys{{
    {'`', '~', 0x29},  {'1', '!', 0x02},  {'2', '@', 0x03}, {'3', '#', 0x04}, {'4', '$', 0x05},
    {'5', '%', 0x06},  {'6', '^', 0x07},  {'7', '&', 0x08}, {'8', '*', 0x09}, {'9', '(', 0x0A},
    {'0', ')', 0x0B},  {'-', '_', 0x0C},  {'=', '+', 0x0D}, {'q', 'Q', 0x10}, {'w', 'W', 0x11},
    {'e', 'E', 0x12},  {'r', 'R', 0x13},  {'t', 'T', 0x14}, {'y', 'Y', 0x15}, {'u', 'U', 0x16},
    {'i', 'I', 0x17},  {'o', 'O', 0x18},  {'p', 'P', 0x19}, {'[', '{', 0x1A}, {']', '}', 0x1B},
    {'\\', '|', 0x2B}, {'a', 'A', 0x1E},  {'s', 'S', 0x1F}, {'d', 'D', 0x20}, {'f', 'F', 0x21},
    {'g', 'G', 0x22},  {'h', 'H', 0x23},  {'j', 'J', 0x24}, {'k', 'K', 0x25}, {'l', 'L', 0x26},
    {';', ':', 0x27},  {'\'', '"', 0x28}, {'z', 'Z', 0x2C}, {'x', 'X', 0x2D}, {'c', 'C', 0x2E},
    {'v', 'V', 0x2F},  {'b', 'B', 0x30},  {'n', 'N', 0x31}, {'m', 'M', 0x32}, {',', '<', 0x33},
    {'.', '>', 0x34},  {'/', '?', 0x35},
}};

// The scan code of the key that types c; 0 when the keyboard has none.
constexpr std::uint8_t ScanOfChar(char c) {
  for (const CharKey& k : kCharKeys) {
    if (k.plain == c || k.shifted == c) return k.scan;
  }
  return 0;
}

namespace detail {
constexpr char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace detail

// Keys named by themselves.
inline constexpr KeyWord CtrlBreak = 0x0000;
inline constexpr KeyWord Esc = 0x011B;
inline constexpr KeyWord AltEsc = 0x0100;
inline constexpr KeyWord BkSp = 0x0E08;
inline constexpr KeyWord CtrlBkSp = 0x0E7F;
inline constexpr KeyWord AltBkSp = 0x0E00;
inline constexpr KeyWord Tab = 0x0F09;
inline constexpr KeyWord ShiftTab = 0x0F00;
inline constexpr KeyWord Enter = 0x1C0D;
inline constexpr KeyWord CtrlEnter = 0x1C0A;
inline constexpr KeyWord AltEnter = 0x1C00;
inline constexpr KeyWord Space = 0x3920;

// Function keys.
inline constexpr KeyWord F1 = 0x3B00;
inline constexpr KeyWord F2 = 0x3C00;
inline constexpr KeyWord F3 = 0x3D00;
inline constexpr KeyWord F4 = 0x3E00;
inline constexpr KeyWord F5 = 0x3F00;
inline constexpr KeyWord F6 = 0x4000;
inline constexpr KeyWord F7 = 0x4100;
inline constexpr KeyWord F8 = 0x4200;
inline constexpr KeyWord F9 = 0x4300;
inline constexpr KeyWord F10 = 0x4400;
inline constexpr KeyWord F11 = 0x8500;
inline constexpr KeyWord F12 = 0x8600;
inline constexpr KeyWord ShiftF1 = 0x5400;
inline constexpr KeyWord ShiftF2 = 0x5500;
inline constexpr KeyWord ShiftF3 = 0x5600;
inline constexpr KeyWord ShiftF4 = 0x5700;
inline constexpr KeyWord ShiftF5 = 0x5800;
inline constexpr KeyWord ShiftF6 = 0x5900;
inline constexpr KeyWord ShiftF7 = 0x5A00;
inline constexpr KeyWord ShiftF8 = 0x5B00;
inline constexpr KeyWord ShiftF9 = 0x5C00;
inline constexpr KeyWord ShiftF10 = 0x5D00;
inline constexpr KeyWord ShiftF11 = 0x8700;
inline constexpr KeyWord ShiftF12 = 0x8800;
inline constexpr KeyWord CtrlF1 = 0x5E00;
inline constexpr KeyWord CtrlF2 = 0x5F00;
inline constexpr KeyWord CtrlF3 = 0x6000;
inline constexpr KeyWord CtrlF4 = 0x6100;
inline constexpr KeyWord CtrlF5 = 0x6200;
inline constexpr KeyWord CtrlF6 = 0x6300;
inline constexpr KeyWord CtrlF7 = 0x6400;
inline constexpr KeyWord CtrlF8 = 0x6500;
inline constexpr KeyWord CtrlF9 = 0x6600;
inline constexpr KeyWord CtrlF10 = 0x6700;
inline constexpr KeyWord CtrlF11 = 0x8900;
inline constexpr KeyWord CtrlF12 = 0x8A00;
inline constexpr KeyWord AltF1 = 0x6800;
inline constexpr KeyWord AltF2 = 0x6900;
inline constexpr KeyWord AltF3 = 0x6A00;
inline constexpr KeyWord AltF4 = 0x6B00;
inline constexpr KeyWord AltF5 = 0x6C00;
inline constexpr KeyWord AltF6 = 0x6D00;
inline constexpr KeyWord AltF7 = 0x6E00;
inline constexpr KeyWord AltF8 = 0x6F00;
inline constexpr KeyWord AltF9 = 0x7000;
inline constexpr KeyWord AltF10 = 0x7100;
inline constexpr KeyWord AltF11 = 0x8B00;
inline constexpr KeyWord AltF12 = 0x8C00;

// Cursor keys; with Shift they give their plain words.
inline constexpr KeyWord Home = 0x4700;
inline constexpr KeyWord Up = 0x4800;
inline constexpr KeyWord PgUp = 0x4900;
inline constexpr KeyWord Left = 0x4B00;
inline constexpr KeyWord Right = 0x4D00;
inline constexpr KeyWord End = 0x4F00;
inline constexpr KeyWord Down = 0x5000;
inline constexpr KeyWord PgDn = 0x5100;
inline constexpr KeyWord Ins = 0x5200;
inline constexpr KeyWord Del = 0x5300;
inline constexpr KeyWord CtrlHome = 0x7700;
inline constexpr KeyWord CtrlUp = 0x8D00;
inline constexpr KeyWord CtrlPgUp = 0x8400;
inline constexpr KeyWord CtrlLeft = 0x7300;
inline constexpr KeyWord CtrlRight = 0x7400;
inline constexpr KeyWord CtrlEnd = 0x7500;
inline constexpr KeyWord CtrlDown = 0x9100;
inline constexpr KeyWord CtrlPgDn = 0x7600;
inline constexpr KeyWord CtrlIns = 0x9200;
inline constexpr KeyWord CtrlDel = 0x9300;
inline constexpr KeyWord AltHome = 0x9700;
inline constexpr KeyWord AltUp = 0x9800;
inline constexpr KeyWord AltPgUp = 0x9900;
inline constexpr KeyWord AltLeft = 0x9B00;
inline constexpr KeyWord AltRight = 0x9D00;
inline constexpr KeyWord AltEnd = 0x9F00;
inline constexpr KeyWord AltDown = 0xA000;
inline constexpr KeyWord AltPgDn = 0xA100;
inline constexpr KeyWord AltIns = 0xA200;
inline constexpr KeyWord AltDel = 0xA300;

// The keypad: with Num Lock its digits carry the scan codes of the cursor keys they share.
inline constexpr KeyWord Center = 0x4C00;  // keypad 5 without Num Lock
inline constexpr KeyWord Pad0 = Ins | '0';
inline constexpr KeyWord Pad1 = End | '1';
inline constexpr KeyWord Pad2 = Down | '2';
inline constexpr KeyWord Pad3 = PgDn | '3';
inline constexpr KeyWord Pad4 = Left | '4';
inline constexpr KeyWord Pad5 = Center | '5';
inline constexpr KeyWord Pad6 = Right | '6';
inline constexpr KeyWord Pad7 = Home | '7';
inline constexpr KeyWord Pad8 = Up | '8';
inline constexpr KeyWord Pad9 = PgUp | '9';
inline constexpr KeyWord PadDot = Del | '.';
inline constexpr KeyWord PadStar = 0x372A;
inline constexpr KeyWord PadMinus = 0x4A2D;
inline constexpr KeyWord PadPlus = 0x4E2B;

// Alt and a digit, minus or equals: scan codes of their own, no character.
inline constexpr std::array<KeyWord, 10> kAltDigits{0x8100, 0x7800, 0x7900, 0x7A00, 0x7B00,
                                                    0x7C00, 0x7D00, 0x7E00, 0x7F00, 0x8000};
inline constexpr KeyWord AltMinus = 0x8200;
inline constexpr KeyWord AltEquals = 0x8300;

// Alt and a letter gives the letter key's scan code and no character; Alt and a digit its
// own word; 0 for anything else.
constexpr KeyWord Alt(char c) {
  c = detail::Lower(c);
  if (c >= '0' && c <= '9') return kAltDigits[static_cast<std::size_t>(c - '0')];
  if (c == '-') return AltMinus;
  if (c == '=') return AltEquals;
  if (c >= 'a' && c <= 'z') return Word(ScanOfChar(c));
  return 0;
}

// Ctrl and a letter: the letter key's scan code and the control character 1..26; 0 for
// anything else.
constexpr KeyWord Ctrl(char c) {
  c = detail::Lower(c);
  if (c >= 'a' && c <= 'z') return Word(ScanOfChar(c), static_cast<std::uint8_t>(c - 'a' + 1));
  return 0;
}

// A character typed with Alt and its code on the keypad: no scan code.
constexpr KeyWord AltCode(std::uint8_t ch) {
  return Word(0, ch);
}

// The word a typed character gives: its key's scan code where the US keyboard has one.
constexpr KeyWord Typed(unsigned char c) {
  if (c == CharOf(Enter)) return Enter;
  if (c == CharOf(Esc)) return Esc;
  if (c == CharOf(Tab)) return Tab;
  if (c == CharOf(BkSp)) return BkSp;
  if (c == CharOf(Space)) return Space;
  if (c >= 1 && c <= 26) return Ctrl(static_cast<char>('a' + c - 1));
  if (c < 128) return Word(ScanOfChar(static_cast<char>(c)), c);
  return AltCode(c);
}

inline constexpr KeyWord Alt0 = Alt('0');
inline constexpr KeyWord Alt1 = Alt('1');
inline constexpr KeyWord Alt2 = Alt('2');
inline constexpr KeyWord Alt3 = Alt('3');
inline constexpr KeyWord Alt4 = Alt('4');
inline constexpr KeyWord Alt5 = Alt('5');
inline constexpr KeyWord Alt6 = Alt('6');
inline constexpr KeyWord Alt7 = Alt('7');
inline constexpr KeyWord Alt8 = Alt('8');
inline constexpr KeyWord Alt9 = Alt('9');

inline constexpr KeyWord AltA = Alt('a');
inline constexpr KeyWord AltB = Alt('b');
inline constexpr KeyWord AltC = Alt('c');
inline constexpr KeyWord AltD = Alt('d');
inline constexpr KeyWord AltE = Alt('e');
inline constexpr KeyWord AltF = Alt('f');
inline constexpr KeyWord AltG = Alt('g');
inline constexpr KeyWord AltH = Alt('h');
inline constexpr KeyWord AltI = Alt('i');
inline constexpr KeyWord AltJ = Alt('j');
inline constexpr KeyWord AltK = Alt('k');
inline constexpr KeyWord AltL = Alt('l');
inline constexpr KeyWord AltM = Alt('m');
inline constexpr KeyWord AltN = Alt('n');
inline constexpr KeyWord AltO = Alt('o');
inline constexpr KeyWord AltP = Alt('p');
inline constexpr KeyWord AltQ = Alt('q');
inline constexpr KeyWord AltR = Alt('r');
inline constexpr KeyWord AltS = Alt('s');
inline constexpr KeyWord AltT = Alt('t');
inline constexpr KeyWord AltU = Alt('u');
inline constexpr KeyWord AltV = Alt('v');
inline constexpr KeyWord AltW = Alt('w');
inline constexpr KeyWord AltX = Alt('x');
inline constexpr KeyWord AltY = Alt('y');
inline constexpr KeyWord AltZ = Alt('z');

inline constexpr KeyWord CtrlA = Ctrl('a');
inline constexpr KeyWord CtrlB = Ctrl('b');
inline constexpr KeyWord CtrlC = Ctrl('c');
inline constexpr KeyWord CtrlD = Ctrl('d');
inline constexpr KeyWord CtrlE = Ctrl('e');
inline constexpr KeyWord CtrlF = Ctrl('f');
inline constexpr KeyWord CtrlG = Ctrl('g');
inline constexpr KeyWord CtrlH = Ctrl('h');
inline constexpr KeyWord CtrlI = Ctrl('i');
inline constexpr KeyWord CtrlJ = Ctrl('j');
inline constexpr KeyWord CtrlK = Ctrl('k');
inline constexpr KeyWord CtrlL = Ctrl('l');
inline constexpr KeyWord CtrlM = Ctrl('m');
inline constexpr KeyWord CtrlN = Ctrl('n');
inline constexpr KeyWord CtrlO = Ctrl('o');
inline constexpr KeyWord CtrlP = Ctrl('p');
inline constexpr KeyWord CtrlQ = Ctrl('q');
inline constexpr KeyWord CtrlR = Ctrl('r');
inline constexpr KeyWord CtrlS = Ctrl('s');
inline constexpr KeyWord CtrlT = Ctrl('t');
inline constexpr KeyWord CtrlU = Ctrl('u');
inline constexpr KeyWord CtrlV = Ctrl('v');
inline constexpr KeyWord CtrlW = Ctrl('w');
inline constexpr KeyWord CtrlX = Ctrl('x');
inline constexpr KeyWord CtrlY = Ctrl('y');
inline constexpr KeyWord CtrlZ = Ctrl('z');

// Control characters the letters do not give, on the keys that type them.
inline constexpr KeyWord Ctrl2 = Word(ScanOfChar('2'), 0x00);  // Ctrl-@
inline constexpr KeyWord Ctrl6 = Word(ScanOfChar('6'), 0x1E);  // Ctrl-^
inline constexpr KeyWord CtrlMinus = Word(ScanOfChar('-'), 0x1F);
inline constexpr KeyWord CtrlBackslash = Word(ScanOfChar('\\'), 0x1C);
inline constexpr KeyWord CtrlRightBracket = Word(ScanOfChar(']'), 0x1D);

// Mouse clicks as the editor's mouse unit gives them in its stream of key words: a code of
// the buttons held in the high byte, no character.
inline constexpr KeyWord ClickAll = 0xE900;
inline constexpr KeyWord ClickRightMiddle = 0xEA00;
inline constexpr KeyWord ClickLeftMiddle = 0xEB00;
inline constexpr KeyWord ClickMiddle = 0xEC00;
inline constexpr KeyWord ClickLeftRight = 0xED00;
inline constexpr KeyWord ClickRight = 0xEE00;
inline constexpr KeyWord ClickLeft = 0xEF00;
// Button bits as the driver reports them (1 left, 2 right, 4 middle) to the click's word.
constexpr KeyWord ClickOf(std::uint8_t buttons) {
  return static_cast<KeyWord>(ClickLeft + Word(1) - Word(buttons & 7));
}
constexpr bool IsClick(KeyWord w) {
  return w >= ClickAll && w <= ClickLeft && IsExtended(w);
}

}  // namespace kw
}  // namespace brixel
