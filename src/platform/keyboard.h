#pragma once
// Key words by the names the key scripts give them, as a PC keyboard makes them (used by
// the key script reader, the terminal decoder and the terminfo key strings).
#include <optional>
#include <string_view>

#include "platform/input.h"

namespace brixel::platform {

// "F1", "Alt-X", "Ctrl-Home", "Shift-Tab", "Enter", ... -> key word.
std::optional<KeyWord> KeyWordByName(std::string_view name);
// Modified extended keys: base name without modifier ("F1", "Home", ...), modifiers as
// xterm numbers them (1 none, 2 shift, 3 alt, 5 ctrl); 0 when the PC has no such key.
KeyWord ModifiedKeyWord(std::string_view base, int xtermModifier);

}  // namespace brixel::platform
