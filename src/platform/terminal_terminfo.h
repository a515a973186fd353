#pragma once
// What terminfo knows of a terminal: its key strings (a fallback for terminals whose keys
// the decoder does not know by itself) and the strings that switch the keypad's transmit
// mode on and off.
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal_decoder.h"

namespace brixel::platform {

// Terminals whose keys the decoder knows without terminfo (xterm and its kin, tmux, screen,
// rxvt, the Linux console).
bool KnownTerminal(std::string_view term);

struct TerminfoStrings {
  bool found = false;  // terminfo has an entry for the terminal
  std::vector<KeyString> keys;
  std::string keypadOn;          // smkx
  std::string keypadOff;         // rmkx
  int colours = -1;              // colors; -1 when the entry does not say
  bool backColourErase = false;  // bce: erasing paints the current background
  bool clearsScreen = false;     // clear
  bool placesCursor = false;     // cup
};

// Reads the entry of term (fd: the terminal, for ncurses' own checks).
TerminfoStrings LoadTerminfo(const std::string& term, int fd);

// The terminal's entry says it has fewer than eight colours (vt100, xterm-mono, ...); a
// terminal terminfo does not know is taken to have them.
bool TerminalLacksColours(const std::string& term);

}  // namespace brixel::platform
