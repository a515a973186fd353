#pragma once
// The window kit: numbered screen slots, raw copies of video memory, the cursor routines and
// a one-line note in a box.
#include <cstddef>
#include <span>
#include <string_view>

#include "common/attr.h"
#include "common/geometry.h"
#include "common/keycodes.h"
#include "platform/screen.h"

namespace brixel::kit {

// The number of text rows of the screen.
int ScreenRows();
// Bytes a copy of the whole text screen takes (ScreenRows * 160).
std::size_t ScreenBytes();

// Slot 1..10: keeps the whole screen and the cursor's position and shape (a slot in use is
// overwritten). A slot above 10, a heap too short for a new copy, or an empty slot make
// these do nothing.
void SaveScreen(int slot);
void RestoreScreen(int slot);
void DisposeScreen(int slot);
bool ScreenSlotInUse(int slot);

// Copies the first n 16-bit cells of video memory to / from a buffer (n is cut to what both
// hold).
void MoveFromScreen(std::span<platform::Cell> buffer, std::size_t n);
void MoveToScreen(std::span<const platform::Cell> buffer, std::size_t n);

// Cursor routines.
struct CursorState {
  int column = 1;
  int row = 1;
  platform::CursorShape shape{};
  friend bool operator==(const CursorState&, const CursorState&) = default;
};
CursorState ReadCursor();
void RestoreCursor(const CursorState& state);
void PlaceCursor(int column, int row);
void SetCursorShape(platform::CursorShape shape);
// First scan line 14, last 0.
void HideCursor();
// The adapter's underline: 6-7 on colour, 12-13 on monochrome.
void NormalCursor();
// A full block (overwrite mode of the line input).
void BlockCursor();

// Text in a box from at to (at.x + length + 1, at.y + 2); waits for a key (ReadKeyCode), puts
// the screen under the box back and returns the key.
KeyCode ShowNote(Point at, Colours colours, int style, std::string_view text);

}  // namespace brixel::kit
