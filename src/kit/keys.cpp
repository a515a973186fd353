#include "kit/keys.h"

#include <algorithm>
#include <array>

#include "common/key_words.h"
#include "kit/kit_state.h"
#include "platform/machine.h"
#include "platform/runtime.h"

namespace brixel::kit {
namespace {

// Extended keys that have a key code: a run of key words with the same offset from their
// scan codes.
struct ScanRange {
  KeyWord first;
  KeyWord last;
  int offset;  // key code = scan code + offset
};

// Every other extended key is dropped.
constexpr std::array<ScanRange, 8> kExtendedRanges{{
    {kw::ShiftTab, kw::AltP, 128},
    {kw::AltA, kw::AltL, 128},
    {kw::AltZ, kw::AltM, 128},
    {kw::F1, kw::F10, 128},
    {kw::Home, kw::PgUp, 128},
    {kw::Left, kw::Left, 128},
    {kw::Right, kw::Right, 128},
    {kw::End, kw::Alt8, 128},
}};
constexpr ScanRange kHighRange{kw::Alt9, kw::AltF12, 6};

// The pointer's resting place: the cell at column 40, row 13.
constexpr int kRestX = 319;
constexpr int kRestY = 103;
constexpr int kButtonPauseMs = 200;

std::optional<KeyCode> InRange(const ScanRange& r, KeyWord word) {
  if (word < r.first || word > r.last) return std::nullopt;
  return static_cast<KeyCode>(kw::ScanOf(word) + r.offset);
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
  if (!kw::IsExtended(word)) return kw::CharOf(word);
  for (const ScanRange& r : kExtendedRanges) {
    if (auto k = InRange(r, word)) return k;
  }
  return InRange(kHighRange, word);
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
