#pragma once
// The toolkit's own settings and memory, kept in one struct: the keys that end a line input,
// the mouse thresholds of ReadKeyCode, the ten screen
// slots of the window kit, and the menu kit's options and despatch procedure. The live Toolkit
// (kit/toolkit.h) holds the program's KitState.
#include <array>
#include <cstddef>
#include <optional>

#include "common/keycodes.h"
#include "kit/key_set.h"
#include "kit/menu_types.h"
#include "platform/heap.h"
#include "platform/screen.h"

namespace brixel::kit {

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
  // How far the pointer must move from the resting cell before ReadKeyCode reports it.
  int mouseRowThreshold = 1;
  int mouseColumnThreshold = 1;
  // Window kit slots 1..10 (index 0 is slot 1).
  std::array<std::optional<ScreenSlot>, kScreenSlotCount> slots;
  // The menu kit's options and its despatch procedure.
  MenuKitState menu;
};

// The kit state of the live Toolkit.
KitState& kit();

}  // namespace brixel::kit
