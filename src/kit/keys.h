#pragma once
// The keyboard kit: BIOS key words and the mouse read as one-byte key codes.
#include <optional>

#include "common/keycodes.h"
#include "platform/input.h"

namespace brixel::kit {

// Looks for the mouse driver; with a mouse both thresholds start at 1.
void InitKeyboardKit();

// An ordinary key gives its character; an extended key 128 + scan code for Shift-Tab..Alt-P,
// Alt-A..Alt-L, Alt-Z..Alt-M, F1..F10, Home..PgUp, Left, Right, End..Alt-8 and scan code + 6
// for Alt-9..Alt-F12; nothing for any other extended key (Ctrl-Break among them).
std::optional<KeyCode> KeyCodeForWord(platform::KeyWord word);

// The mouse rule on a pointer at (x, y) in mouse units: up 128 / down 129 / left 130 /
// right 131 once it stands more than the thresholds away from the resting cell; nothing
// otherwise. Thresholds below 1 count as 1, so a pointer at rest stays silent.
std::optional<KeyCode> MouseMoveKey(int x, int y, int rowThreshold, int columnThreshold);

// Waits for a key or a mouse event and returns its key code. With a mouse the pointer is put
// at rest (319, 103) first; buttons give 133 (left) and 132 (right) after 200 ms; a movement
// in the same event replaces a button.
KeyCode ReadKeyCode();

// The kit's tone for something it will not take (a refused key, a full list): 500 Hz, 50 ms.
void Beep();

}  // namespace brixel::kit
