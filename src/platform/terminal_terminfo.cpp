#include "platform/terminal_terminfo.h"

#include <array>

#include "platform/keyboard.h"

// term.h defines macros with everyday names (lines, columns, ...): it comes last.
#include <curses.h>
#include <term.h>

namespace brixel::platform {
namespace {

// Terminal names, by prefix, that send the sequences the decoder knows.
constexpr std::array<std::string_view, 17> kKnown{
    "xterm", "screen", "tmux",    "rxvt", "linux",   "vt100", "vt220", "vt102", "alacritty",
    "foot",  "kitty",  "wezterm", "st",   "konsole", "gnome", "vte",   "putty",
};

struct KeyCap {
  const char* cap;
  const char* key;  // key name as KeyWordByName knows it
};
constexpr std::array<KeyCap, 25> kKeyCaps{{
    {"kf1", "F1"},         {"kf2", "F2"},      {"kf3", "F3"},         {"kf4", "F4"},
    {"kf5", "F5"},         {"kf6", "F6"},      {"kf7", "F7"},         {"kf8", "F8"},
    {"kf9", "F9"},         {"kf10", "F10"},    {"kf11", "F11"},       {"kf12", "F12"},
    {"khome", "Home"},     {"kend", "End"},    {"kich1", "Ins"},      {"kdch1", "Del"},
    {"kpp", "PgUp"},       {"knp", "PgDn"},    {"kcuu1", "Up"},       {"kcud1", "Down"},
    {"kcub1", "Left"},     {"kcuf1", "Right"}, {"kcbt", "Shift-Tab"}, {"kHOM5", "Ctrl-Home"},
    {"kEND5", "Ctrl-End"},
}};

std::string Cap(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  return s;
}

}  // namespace

bool KnownTerminal(std::string_view term) {
  for (auto prefix : kKnown) {
    if (term.substr(0, prefix.size()) != prefix) continue;
    // A prefix of other names ("st", "linux"): only the name itself or its variants.
    if (term.size() == prefix.size() || term[prefix.size()] == '-' || term[prefix.size()] == '.')
      return true;
  }
  return false;
}

TerminfoStrings LoadTerminfo(const std::string& term, int fd) {
  TerminfoStrings out;
  if (term.empty()) return out;
  int error = 0;
  if (setupterm(term.c_str(), fd, &error) != OK) return out;
  out.found = true;
  for (const auto& k : kKeyCaps) {
    std::string bytes = Cap(k.cap);
    auto word = KeyWordByName(k.key);
    if (bytes.size() >= 2 && word) out.keys.push_back(KeyString{bytes, *word});
  }
  out.keypadOn = Cap("smkx");
  out.keypadOff = Cap("rmkx");
  out.colours = tigetnum("colors");
  out.backColourErase = tigetflag("bce") > 0;
  out.clearsScreen = !Cap("clear").empty();
  out.placesCursor = !Cap("cup").empty();
  del_curterm(cur_term);
  return out;
}

bool TerminalLacksColours(const std::string& term) {
  TerminfoStrings t = LoadTerminfo(term, -1);
  return t.found && t.colours < 8;
}

}  // namespace brixel::platform
