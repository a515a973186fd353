#pragma once
// The toolkit's own settings and memory, kept in one struct: the keys that end a line input,
// the key that ended the last one, the mouse thresholds of ReadKeyCode, the ten screen
// slots of the window kit, and the menu kit's options and despatch procedure. The running
// program has one KitState, reached through kit(); tests reset it with kit() = KitState{}.
#include <array>
#include <bitset>
#include <cstddef>
#include <initializer_list>
#include <optional>

#include "common/keycodes.h"
#include "kit/menu_types.h"
#include "platform/heap.h"
#include "platform/screen.h"

namespace brixel::kit {

// A set of key codes (a Pascal "set of byte").
class KeySet {
 public:
  KeySet() = default;
  KeySet(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys) bits_.set(k);
  }
  bool contains(KeyCode k) const { return bits_.test(k); }
  void insert(KeyCode k) { bits_.set(k); }
  void erase(KeyCode k) { bits_.reset(k); }
  bool empty() const { return bits_.none(); }
  friend bool operator==(const KeySet&, const KeySet&) = default;

 private:
  std::bitset<256> bits_;
};

// A copy of the whole text screen with the cursor, charged to the heap while it is held.
struct ScreenSlot {
  platform::TextScreen::Cells cells{};
  int cursorColumn = 1;
  int cursorRow = 1;
  platform::CursorShape cursor{};
  platform::HeapBlock charge;
};

inline constexpr int kScreenSlotCount = 10;

struct KitState {
  // Keys that end a line input and store the typed text (Enter, left button).
  KeySet lineInputTerminators{key::Enter, key::LeftButton};
  // The key that ended the last line input (27 for Esc).
  KeyCode lastInputKey = 0;
  // How far the pointer must move from the resting cell before ReadKeyCode reports it.
  int mouseRowThreshold = 1;
  int mouseColumnThreshold = 1;
  // Window kit slots 1..10 (index 0 is slot 1).
  std::array<std::optional<ScreenSlot>, kScreenSlotCount> slots;
  // The menu kit's options and its despatch procedure.
  MenuKitState menu;
};

// The kit state of this process.
KitState& kit();

}  // namespace brixel::kit
