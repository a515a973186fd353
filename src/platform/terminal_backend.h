#pragma once
// The real terminal as the PC's screen, keyboard, mouse and speaker: raw mode on the tty,
// the alternate screen, mouse reporting, and everything undone on every way out (stop, the
// destructor, exit, and the signals that end or stop the process).
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/terminal_colours.h"

namespace brixel::platform {

struct TerminalSettings {
  std::string term;                         // TERM
  ColourDepth depth = ColourDepth::Ansi16;  // COLORTERM
  int escDelayMs = 25;                      // BRIXEL_ESCDELAY
  bool mouse = true;                        // BRIXEL_MOUSE=off: no mouse reporting
  bool sound = true;                        // BRIXEL_SOUND=off: no bell

  static TerminalSettings FromEnvironment();
};

// Why the terminal named term cannot show a screen: its terminfo entry can neither clear the
// screen nor place the cursor (dumb). Empty when it can, and for a terminal terminfo does not
// know, which is taken to be one of xterm's kin.
std::string TerminalShortcoming(const std::string& term);

// The controlling terminal (/dev/tty, or standard input when it is a terminal) with the
// settings of the environment; nullptr when there is no terminal.
std::unique_ptr<Backend> MakeTerminalBackend();
// A backend on an open terminal (tests use a pseudo-terminal); the fd stays the caller's.
std::unique_ptr<Backend> MakeTerminalBackend(int fd, const TerminalSettings& settings);

}  // namespace brixel::platform
