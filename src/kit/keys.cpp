#include "kit/keys.h"

#include <algorithm>
#include <array>

#include "kit/kit_state.h"
#include "platform/machine.h"
#include "platform/runtime.h"

namespace brixel::kit {
namespace {

struct ScanRange {
  std::uint8_t first;
  std::uint8_t last;
  int offset;  // key code = scan code + offset
};

// Extended keys that have a key code; every other scan code is dropped.
constexpr std::array<ScanRange, 8> kExtendedRanges{{
    {0x0F, 0x19, 128},
    {0x1E, 0x26, 128},
    {0x2C, 0x32, 128},
    {0x3B, 0x44, 128},
    {0x47, 0x49, 128},
    {0x4B, 0x4B, 128},
    {0x4D, 0x4D, 128},
    {0x4F, 0x7F, 128},
}};
constexpr ScanRange kHighRange{0x80, 0x8C, 6};

// The pointer's resting place: the cell at column 40, row 13.
constexpr int kRestX = 319;
constexpr int kRestY = 103;
constexpr int kButtonPauseMs = 200;

std::optional<KeyCode> InRange(const ScanRange& r, std::uint8_t scan) {
  if (scan < r.first || scan > r.last) return std::nullopt;
  return static_cast<KeyCode>(scan + r.offset);
}

// A recorded press of the button: the pause lets the click end, and presses made
// meanwhile are cleared so that one click gives one key.
bool ButtonClicked(platform::MouseButton b) {
  auto& m = platform::pc();
  if (m.mouse.takePresses(b) == 0) return false;
  m.pause(kButtonPauseMs);
  m.mouse.takePresses(b);
  return true;
}

}  // namespace

void InitKeyboardKit() {
  if (platform::pc().mouse.present) {
    kit().mouseRowThreshold = 1;
    kit().mouseColumnThreshold = 1;
  }
}

std::optional<KeyCode> KeyCodeForWord(platform::KeyWord word) {
  const auto ch = static_cast<std::uint8_t>(word & 0xFF);
  const auto scan = static_cast<std::uint8_t>(word >> 8);
  if (ch != 0) return ch;
  for (const ScanRange& r : kExtendedRanges) {
    if (auto k = InRange(r, scan)) return k;
  }
  return InRange(kHighRange, scan);
}

std::optional<KeyCode> MouseMoveKey(int x, int y, int rowThreshold, int columnThreshold) {
  // The rule measures from column 40, row 13 counted from 0, one cell beyond where the
  // pointer rests: a threshold below 1 would report a pointer at rest.
  rowThreshold = std::max(rowThreshold, 1);
  columnThreshold = std::max(columnThreshold, 1);
  const int c = x / 8;
  const int r = y / 8;
  if (r - 13 > rowThreshold) return key::MouseDown;
  if (13 - r > rowThreshold) return key::MouseUp;
  if (c - 40 > columnThreshold) return key::MouseRight;
  if (40 - c > columnThreshold) return key::MouseLeft;
  return std::nullopt;
}

KeyCode ReadKeyCode() {
  auto& m = platform::pc();
  const bool mouse = m.mouse.present;
  if (mouse) m.mouse.setPosition(kRestX, kRestY);
  for (;;) {
    std::optional<platform::InputEvent> ev = m.nextEvent();
    if (!ev || ev->type == platform::InputEvent::Type::Closed) {
      // The input is gone for good (a blocking read only comes back empty then).
      throw platform::ProgramExit{1, "brixel: input closed\n", false};
    }
    switch (ev->type) {
      case platform::InputEvent::Type::Key:
        if (auto k = KeyCodeForWord(ev->key)) return *k;
        break;
      case platform::InputEvent::Type::Mouse: {
        if (!mouse) break;
        std::optional<KeyCode> k;
        if (ButtonClicked(platform::MouseButton::Left)) k = key::LeftButton;
        if (ButtonClicked(platform::MouseButton::Right)) k = key::RightButton;
        if (auto move = MouseMoveKey(m.mouse.x(), m.mouse.y(), kit().mouseRowThreshold,
                                     kit().mouseColumnThreshold)) {
          k = move;
        }
        if (k) return *k;
        break;
      }
      case platform::InputEvent::Type::Resize:
      case platform::InputEvent::Type::Closed:
        break;
    }
  }
}

void Beep() {
  platform::pc().tone(500, 50);
}

}  // namespace brixel::kit
