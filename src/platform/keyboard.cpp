/*
 * Turns typed characters, modified keys and key names into BIOS key words with the help of three
 * constant tables. KeyWordByName tries the fixed names first, then strips one modifier prefix and
 * passes the rest to AltKeyWord, CtrlKeyWord or ModifiedKeyWord. Those three return 0 when there
 * is no such key, which is also the word for Ctrl-Break; KeyWordByName returns an optional, so the
 * two stay distinct there. Nothing is stored between calls, so their order does not matter.
 */
#include "platform/keyboard.h"

#include <array>
#include <cctype>
#include <string>

namespace brixel::platform {
namespace {

// Leaving out ch gives an extended key with a zero low byte: Word(0x3B) is 3B00h, F1.
constexpr KeyWord Word(std::uint8_t scan, std::uint8_t ch = 0) {
  return static_cast<KeyWord>(scan << 8 | ch);
}

// Scan codes of the US keyboard's character keys, by unshifted and shifted character.
struct CharScan {
  char plain;
  char shifted;
  std::uint8_t scan;
};
// The 47 pairs cover the 94 printable ASCII characters other than the space, each listed once, so
// the first match in ScanOfChar is the only one.
constexpr std::array<CharScan, 47> kCharScans{{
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

// Gives 0 for a character outside the table, such as a space or a control code.
std::uint8_t ScanOfChar(char c) {
  for (const auto& cs : kCharScans) {
    if (cs.plain == c || cs.shifted == c) return cs.scan;
  }
  return 0;
}

// Extended keys: plain, shift, ctrl, alt scan codes (0 = the PC has none).
struct ExtendedKey {
  const char* name;
  std::uint8_t plain, shift, ctrl, alt;
};
// The cursor and editing keys carry the same code plain and shifted, so Shift cannot be told from
// the word alone; the function keys have four different codes.
constexpr std::array<ExtendedKey, 22> kExtended{{
    {"F1", 0x3B, 0x54, 0x5E, 0x68},    {"F2", 0x3C, 0x55, 0x5F, 0x69},
    {"F3", 0x3D, 0x56, 0x60, 0x6A},    {"F4", 0x3E, 0x57, 0x61, 0x6B},
    {"F5", 0x3F, 0x58, 0x62, 0x6C},    {"F6", 0x40, 0x59, 0x63, 0x6D},
    {"F7", 0x41, 0x5A, 0x64, 0x6E},    {"F8", 0x42, 0x5B, 0x65, 0x6F},
    {"F9", 0x43, 0x5C, 0x66, 0x70},    {"F10", 0x44, 0x5D, 0x67, 0x71},
    {"F11", 0x85, 0x87, 0x89, 0x8B},   {"F12", 0x86, 0x88, 0x8A, 0x8C},
    {"Home", 0x47, 0x47, 0x77, 0x97},  {"Up", 0x48, 0x48, 0x8D, 0x98},
    {"PgUp", 0x49, 0x49, 0x84, 0x99},  {"Left", 0x4B, 0x4B, 0x73, 0x9B},
    {"Right", 0x4D, 0x4D, 0x74, 0x9D}, {"End", 0x4F, 0x4F, 0x75, 0x9F},
    {"Down", 0x50, 0x50, 0x91, 0xA0},  {"PgDn", 0x51, 0x51, 0x76, 0xA1},
    {"Ins", 0x52, 0x52, 0x92, 0xA2},   {"Del", 0x53, 0x53, 0x93, 0xA3},
}};

// Keys named by themselves.
struct NamedKey {
  const char* name;
  KeyWord word;
};
// Full names are matched before any prefix is stripped. "Shift-Tab" and "Ctrl-BkSp" depend on
// this, since "Tab" and "BkSp" are not in kExtended.
constexpr std::array<NamedKey, 9> kNamed{{
    {"Enter", Word(0x1C, 0x0D)},
    {"Esc", Word(0x01, 0x1B)},
    {"Tab", Word(0x0F, 0x09)},
    {"Shift-Tab", Word(0x0F, 0x00)},
    {"Space", Word(0x39, 0x20)},
    {"BkSp", Word(0x0E, 0x08)},
    {"Ctrl-BkSp", Word(0x0E, 0x7F)},
    {"Ctrl-Break", 0x0000},
    {"Ctrl-Enter", Word(0x1C, 0x0A)},
}};

}  // namespace

KeyWord KeyWordForChar(unsigned char c) {
  if (c == 0x0D) return Word(0x1C, 0x0D);
  if (c == 0x1B) return Word(0x01, 0x1B);
  if (c == 0x09) return Word(0x0F, 0x09);
  if (c == 0x08) return Word(0x0E, 0x08);
  if (c == ' ') return Word(0x39, ' ');
  // Must follow the tests above: Enter, Tab and BkSp are also Ctrl-M, Ctrl-I and Ctrl-H by value
  // and would get the letter's scan code here. Code 3 maps to 'c' and gives 2E03h.
  if (c >= 1 && c <= 26) return Word(ScanOfChar(static_cast<char>('a' + c - 1)), c);
  // 'A' and 'a' share scan code 1Eh and differ in the low byte only. Codes such as 7Fh that are
  // not in the table keep their character with scan code 0.
  if (c < 128) return Word(ScanOfChar(static_cast<char>(c)), c);
  return Word(0, c);  // typed with Alt and the keypad: no scan code
}

KeyWord AltKeyWord(char c) {
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The digits run on from 78h for Alt-1 to 80h for Alt-9; Alt-0 follows at 81h, as on the key
  // row.
  if (c >= '1' && c <= '9') return Word(static_cast<std::uint8_t>(0x78 + (c - '1')));
  if (c == '0') return Word(0x81);
  if (c == '-') return Word(0x82);
  if (c == '=') return Word(0x83);
  if (c >= 'a' && c <= 'z') return Word(ScanOfChar(c));
  return 0;
}

// Works from the letter, not the code: 'h' gives 2308h, while KeyWordForChar(8) gives 0E08h, the
// BkSp key.
KeyWord CtrlKeyWord(char c) {
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'z') return Word(ScanOfChar(c), static_cast<std::uint8_t>(c - 'a' + 1));
  return 0;
}

KeyWord ModifiedKeyWord(std::string_view base, int xtermModifier) {
  for (const auto& k : kExtended) {
    if (base != k.name) continue;
    // xterm sends 1 plus the modifier bits, so 5 is Ctrl and 6 is Ctrl with Shift. Only one code
    // can be chosen: Ctrl goes before Alt, and Alt before Shift.
    int bits = xtermModifier > 1 ? xtermModifier - 1 : 0;  // 1 shift, 2 alt, 4 ctrl
    std::uint8_t scan = k.plain;
    if (bits & 4) {
      scan = k.ctrl;
    } else if (bits & 2) {
      scan = k.alt;
    } else if (bits & 1) {
      scan = k.shift;
    }
    return Word(scan);
  }
  return 0;
}

std::optional<KeyWord> KeyWordByName(std::string_view name) {
  for (const auto& k : kNamed) {
    if (name == k.name) return k.word;
  }
  auto withPrefix = [&](std::string_view prefix, std::string_view& rest) {
    if (name.substr(0, prefix.size()) != prefix) return false;
    rest = name.substr(prefix.size());
    return true;
  };
  std::string_view rest;
  int modifier = 1;
  std::string_view base = name;
  // Only one prefix is removed: "Ctrl-Alt-F1" leaves "Alt-F1", which matches no key and gives
  // std::nullopt. The modifier numbers are those ModifiedKeyWord expects.
  if (withPrefix("Shift-", rest)) {
    modifier = 2;
    base = rest;
  } else if (withPrefix("Alt-", rest)) {
    modifier = 3;
    base = rest;
    if (rest.size() == 1) {
      KeyWord w = AltKeyWord(rest[0]);
      // Letters must be written in upper case, so "Alt-X" is a name and "Alt-x" is not. AltKeyWord
      // also knows '-' and '=', but they are not accepted as names here.
      if (w != 0 && (std::isdigit(static_cast<unsigned char>(rest[0])) ||
                     std::isupper(static_cast<unsigned char>(rest[0]))))
        return w;
      return std::nullopt;
    }
  } else if (withPrefix("Ctrl-", rest)) {
    modifier = 5;
    base = rest;
    // A lower-case letter falls through to the table below, where no single-letter name exists,
    // and so gives std::nullopt.
    if (rest.size() == 1 && std::isupper(static_cast<unsigned char>(rest[0]))) {
      return CtrlKeyWord(rest[0]);
    }
  }
  for (const auto& k : kExtended) {
    if (base == k.name) {
      KeyWord w = ModifiedKeyWord(base, modifier);
      // Shift- names only exist for the function keys.
      if (modifier == 2 && base[0] != 'F') return std::nullopt;
      if (w == 0) return std::nullopt;
      return w;
    }
  }
  return std::nullopt;
}

}  // namespace brixel::platform
