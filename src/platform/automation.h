#pragma once
// The automation backend: keys and mouse events from a key script (BRIXEL_KEYS), screens to a
// dump file (BRIXEL_SCREEN), a virtual clock. Nothing is drawn on the terminal.
//
// Script tokens, separated by blanks or line ends: key names as on a PC keyboard (Enter, Esc,
// F1, Alt-X, Ctrl-Home, ...), mouse events (ButtonLeft, ButtonRight, ButtonMiddle, MouseUp,
// MouseDown, MouseLeft, MouseRight, WheelUp, WheelDown, Click(col,row)), quoted text typed as
// characters ("PART1", with \" and \\), snap (dump the screen when the program next waits for
// a key), and # comments to the end of the line.
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "platform/backend.h"

namespace brixel::platform {

struct ScriptItem {
  bool snap = false;
  InputEvent event{};
};

// Parses a key script; on an unknown token returns false with a message in error.
bool ParseKeyScript(const std::string& text, std::vector<ScriptItem>& items, std::string& error);

// One screen as a dump: 25 lines of 80 characters (code page 437 as UTF-8), optionally 25
// lines of 160 hex digits of attributes, then "--".
std::string ScreenDump(const TextScreen& screen, bool withAttributes);

class AutomationBackend : public Backend {
 public:
  AutomationBackend(std::vector<ScriptItem> items, std::string dumpPath, bool withAttributes,
                    std::size_t startAt);

  void present(const TextScreen&) override {}
  std::optional<InputEvent> next(const TextScreen& screen, int timeoutMs) override;
  void pause(int) override {}
  void tone(int, int) override {}
  bool virtualClock() const override { return true; }
  void finish(const TextScreen& screen) override;

  // How far the script has been read (a child program goes on from here).
  std::size_t position() const { return next_; }
  void setPosition(std::size_t p) { next_ = p; }

 private:
  void dump(const TextScreen& screen);

  std::vector<ScriptItem> items_;
  std::size_t next_ = 0;
  std::string dumpPath_;
  bool withAttributes_;
  bool finished_ = false;
};

}  // namespace brixel::platform
