// keyecho: shows what the emulated keyboard and mouse driver receive from the terminal, one
// numbered line per event: "001 key 3B00" (the BIOS key word in hex) or
// "002 mouse press left 12,7" (kind, button, 1-based cell). Numbering shows a key that arrives
// twice or not at all. For trying a terminal's keys, and for the real-terminal tests.
// The key q ends it; a lone q is chosen because Esc, Ctrl-C and every extended key
// are among what one wants to see.
#include <cstdio>

#include "common/key_words.h"
#include "platform/machine.h"

namespace {

using brixel::platform::InputEvent;
using brixel::platform::MouseReport;

constexpr brixel::KeyWord kEndKey = brixel::kw::Typed('q');
constexpr const char* kKindNames[] = {"move", "press", "release", "wheel"};
constexpr const char* kButtonNames[] = {"left", "right", "middle"};

void EchoEvents() {
  auto& m = brixel::platform::pc();
  m.console.clearScreen();
  m.console.writeLine("keyecho: press keys or click; q ends");
  for (int n = 1;; ++n) {
    auto ev = m.nextEvent();
    if (!ev || ev->type == InputEvent::Type::Closed) return;
    char line[80];
    if (ev->type == InputEvent::Type::Key) {
      std::snprintf(line, sizeof line, "%03d key %04X", n % 1000, ev->key);
    } else {
      const MouseReport& r = ev->mouse;
      const char* what = r.kind == MouseReport::Kind::Wheel
                             ? (r.wheel < 0 ? "up" : "down")
                             : kButtonNames[static_cast<int>(r.button)];
      std::snprintf(line, sizeof line, "%03d mouse %s %s %d,%d", n % 1000,
                    kKindNames[static_cast<int>(r.kind)], what, r.column, r.row);
    }
    m.console.writeLine(line);
    if (ev->type == InputEvent::Type::Key && ev->key == kEndKey) return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  return brixel::platform::RunProgram(argc, argv, EchoEvents);
}
