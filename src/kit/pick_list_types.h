#pragma once
// The pick list's settings and result: what a ShowPickList is given and what it returns.
#include <array>
#include <cstdint>
#include <functional>

#include "common/attr.h"
#include "common/keycodes.h"
#include "kit/key_set.h"

namespace brixel::kit {

// Called with every key read, before the list looks at it, and the number of the current
// item; it may change the key (0: the key is ignored).
using PickKeyHook = std::function<void(KeyCode& key, int current)>;

// The members start with the colour defaults; SetPickListDefaults sets them for the screen.
struct PickListSettings {
  std::uint8_t Column = 0;   // 0 centres the box; else its left edge, or its right edge
  std::uint8_t Row = 0;      // top row of the box; 0: row 7
  bool LeftAnchored = true;  // Column is the left edge (else the right edge)
  std::uint8_t Rows = 0;     // visible item lines; 0: 10
  std::uint8_t Width = 0;    // width of the item text; 0: the longest item + 1
  bool AllowEsc = true;      // Esc and the right button end the list
  std::uint8_t BoxStyle = 1;
  Colour BorderFg = Colour::Yellow, BorderBg = Colour::Blue;  // the frame and the scroll marks
  Colour SpareColour = Colour::White;  // kept for callers; the list does not use it
  Colour BodyBg = Colour::Blue, BodyFg = Colour::LightGrey;  // the inside and the ordinary lines
  Colour HighlightFg = Colour::White, HighlightBg = Colour::Red;
  std::uint8_t LeftMark = 16;   // first character of the current line
  std::uint8_t RightMark = 17;  // last character of the current line
  std::uint8_t TagMark = 251;   // in front of a tagged item
  bool AllowTag = true;
  KeySet ExitKeys{key::Enter};
  KeySet TagKeys{key::Space};
  PickKeyHook KeyHook;  // empty: keys pass unchanged
};

struct PickListResult {
  std::array<bool, 256> Tags{};  // item i's tag at index i (1..255)
  KeyCode LastKey = 0;           // the key that ended the list, as the hook left it
  std::uint8_t Chosen = 0;       // the current item when the list ended
};

}  // namespace brixel::kit
