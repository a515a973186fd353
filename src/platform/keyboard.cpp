/*
 * Translates key names and xterm modifier numbers into BIOS key words through two constant tables.
 * A name is first matched whole, then split into at most one modifier prefix and a base that is
 * looked up among the extended keys. ModifiedKeyWord picks the column for the modifier and serves
 * both callers that already hold a base and KeyWordByName, which turns its prefix into the same
 * numbering. Nothing is stored between calls.
 */
#include "platform/keyboard.h"

#include <array>
#include <cctype>
#include <string>

#include "common/key_words.h"

namespace brixel::platform {
namespace {

// Extended keys by name: the plain, Shift, Ctrl and Alt words.
struct ExtendedKey {
  const char* name;
  KeyWord plain, shift, ctrl, alt;
};
// The array size must equal the number of rows: a spare entry would have a null name, which the
// string_view comparisons cannot take. From Home on, the shift column repeats the plain word.
constexpr std::array<ExtendedKey, 22> kExtended{{
    {"F1", kw::F1, kw::ShiftF1, kw::CtrlF1, kw::AltF1},
    {"F2", kw::F2, kw::ShiftF2, kw::CtrlF2, kw::AltF2},
    {"F3", kw::F3, kw::ShiftF3, kw::CtrlF3, kw::AltF3},
    {"F4", kw::F4, kw::ShiftF4, kw::CtrlF4, kw::AltF4},
    {"F5", kw::F5, kw::ShiftF5, kw::CtrlF5, kw::AltF5},
    {"F6", kw::F6, kw::ShiftF6, kw::CtrlF6, kw::AltF6},
    {"F7", kw::F7, kw::ShiftF7, kw::CtrlF7, kw::AltF7},
    {"F8", kw::F8, kw::ShiftF8, kw::CtrlF8, kw::AltF8},
    {"F9", kw::F9, kw::ShiftF9, kw::CtrlF9, kw::AltF9},
    {"F10", kw::F10, kw::ShiftF10, kw::CtrlF10, kw::AltF10},
    {"F11", kw::F11, kw::ShiftF11, kw::CtrlF11, kw::AltF11},
    {"F12", kw::F12, kw::ShiftF12, kw::CtrlF12, kw::AltF12},
    {"Home", kw::Home, kw::Home, kw::CtrlHome, kw::AltHome},
    {"Up", kw::Up, kw::Up, kw::CtrlUp, kw::AltUp},
    {"PgUp", kw::PgUp, kw::PgUp, kw::CtrlPgUp, kw::AltPgUp},
    {"Left", kw::Left, kw::Left, kw::CtrlLeft, kw::AltLeft},
    {"Right", kw::Right, kw::Right, kw::CtrlRight, kw::AltRight},
    {"End", kw::End, kw::End, kw::CtrlEnd, kw::AltEnd},
    {"Down", kw::Down, kw::Down, kw::CtrlDown, kw::AltDown},
    {"PgDn", kw::PgDn, kw::PgDn, kw::CtrlPgDn, kw::AltPgDn},
    {"Ins", kw::Ins, kw::Ins, kw::CtrlIns, kw::AltIns},
    {"Del", kw::Del, kw::Del, kw::CtrlDel, kw::AltDel},
}};

// Keys named by themselves.
struct NamedKey {
  const char* name;
  KeyWord word;
};
// These are compared before any prefix is stripped, because bases such as Tab, BkSp and Break have
// no row in kExtended.
constexpr std::array<NamedKey, 9> kNamed{{
    {"Enter", kw::Enter},
    {"Esc", kw::Esc},
    {"Tab", kw::Tab},
    {"Shift-Tab", kw::ShiftTab},
    {"Space", kw::Space},
    {"BkSp", kw::BkSp},
    {"Ctrl-BkSp", kw::CtrlBkSp},
    {"Ctrl-Break", kw::CtrlBreak},
    {"Ctrl-Enter", kw::CtrlEnter},
}};

}  // namespace

KeyWord ModifiedKeyWord(std::string_view base, int xtermModifier) {
  for (const auto& k : kExtended) {
    if (base != k.name) continue;
    // xterm sends 1 plus the bits, so 5 gives 4 (ctrl). With several bits set one column wins,
    // ctrl before alt before shift: 4 gives bits 3 and returns the alt word.
    int bits = xtermModifier > 1 ? xtermModifier - 1 : 0;  // 1 shift, 2 alt, 4 ctrl
    if (bits & 4) return k.ctrl;
    if (bits & 2) return k.alt;
    if (bits & 1) return k.shift;
    return k.plain;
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
  // Only one prefix comes off: "Ctrl-Alt-F1" leaves "Alt-F1", which matches no row and ends as
  // nullopt.
  std::string_view rest;
  int modifier = 1;
  std::string_view base = name;
  if (withPrefix("Shift-", rest)) {
    modifier = 2;
    base = rest;
  } else if (withPrefix("Alt-", rest)) {
    modifier = 3;
    base = rest;
    if (rest.size() == 1) {
      KeyWord w = kw::Alt(rest[0]);
      // Letters must be upper case, so "Alt-X" can succeed while "Alt-x" is refused whatever
      // kw::Alt returns for it.
      if (w != 0 && (std::isdigit(static_cast<unsigned char>(rest[0])) ||
                     std::isupper(static_cast<unsigned char>(rest[0]))))
        return w;
      return std::nullopt;
    }
  } else if (withPrefix("Ctrl-", rest)) {
    modifier = 5;
    base = rest;
    if (rest.size() == 1 && std::isupper(static_cast<unsigned char>(rest[0]))) {
      return kw::Ctrl(rest[0]);
    }
  }
  for (const auto& k : kExtended) {
    if (base == k.name) {
      KeyWord w = ModifiedKeyWord(base, modifier);
      // Shift- names only exist for the function keys.
      if (modifier == 2 && base[0] != 'F') return std::nullopt;
      // A zero in the table means the PC has no such key, so it becomes "no word" here.
      if (w == 0) return std::nullopt;
      return w;
    }
  }
  return std::nullopt;
}

}  // namespace brixel::platform
