/*
 * Saves and restores the text screen, moves and shapes its cursor, and shows a boxed note. The
 * numbered copies live in the KitState reached through kit(), so the slot routines need a living
 * Toolkit, while the others work on the platform's screen directly.
 */
#include "kit/windows.h"

#include <algorithm>

#include "kit/keys.h"
#include "kit/kit_state.h"
#include "kit/screen_write.h"
#include "platform/machine.h"

namespace brixel::kit {
namespace {

platform::TextScreen& screen() {
  return platform::pc().screen;
}

// Null means a number out of range; an empty optional means a valid slot with nothing saved.
std::optional<ScreenSlot>* SlotFor(int slot) {
  if (slot < 1 || slot > kScreenSlotCount) return nullptr;
  return &kit().slots[static_cast<std::size_t>(slot - 1)];
}

}  // namespace

int ScreenRows() {
  return platform::TextScreen::rows();
}

std::size_t ScreenBytes() {
  return static_cast<std::size_t>(ScreenRows()) * 160;
}

void SaveScreen(int slot) {
  auto* s = SlotFor(slot);
  if (!s) return;
  if (!*s) {
    // The heap is charged before the slot is filled, so a failed charge leaves the slot empty. A
    // slot already in use keeps its first charge and is simply overwritten.
    platform::HeapBlock charge(platform::pc().heap, ScreenBytes());
    if (!charge) return;
    s->emplace();
    (*s)->charge = std::move(charge);
  }
  ScreenSlot& copy = **s;
  copy.cells = screen().cells;
  copy.cursorColumn = screen().cursorColumn;
  copy.cursorRow = screen().cursorRow;
  copy.cursor = screen().cursor;
}

void RestoreScreen(int slot) {
  auto* s = SlotFor(slot);
  if (!s || !*s) return;
  // The copy stays in the slot and can be restored again until DisposeScreen drops it together
  // with its charge.
  const ScreenSlot& copy = **s;
  screen().cells = copy.cells;
  screen().cursorColumn = copy.cursorColumn;
  screen().cursorRow = copy.cursorRow;
  screen().cursor = copy.cursor;
}

void DisposeScreen(int slot) {
  auto* s = SlotFor(slot);
  if (s) s->reset();
}

bool ScreenSlotInUse(int slot) {
  auto* s = SlotFor(slot);
  return s && s->has_value();
}

void MoveFromScreen(std::span<platform::Cell> buffer, std::size_t n) {
  n = std::min({n, buffer.size(), screen().cells.size()});
  std::copy_n(screen().cells.begin(), n, buffer.begin());
}

void MoveToScreen(std::span<const platform::Cell> buffer, std::size_t n) {
  n = std::min({n, buffer.size(), screen().cells.size()});
  std::copy_n(buffer.begin(), n, screen().cells.begin());
}

CursorState ReadCursor() {
  return CursorState{screen().cursorColumn, screen().cursorRow, screen().cursor};
}

void RestoreCursor(const CursorState& state) {
  // Goes through PlaceCursor, so a saved position outside the screen is brought back to its edge.
  PlaceCursor(state.column, state.row);
  SetCursorShape(state.shape);
}

void PlaceCursor(int column, int row) {
  screen().cursorColumn = std::clamp(column, 1, platform::kScreenColumns);
  screen().cursorRow = std::clamp(row, 1, ScreenRows());
}

void SetCursorShape(platform::CursorShape shape) {
  screen().cursor = shape;
}

void HideCursor() {
  // A start line below the end line makes the adapter show no cursor.
  SetCursorShape({14, 0});
}

void NormalCursor() {
  SetCursorShape(screen().normalCursor());
}

void BlockCursor() {
  SetCursorShape({0, screen().monochromeAdapter() ? std::uint8_t{13} : std::uint8_t{7}});
}

KeyCode ShowNote(Point at, Colours colours, int style, std::string_view text) {
  // All cells are kept, not just those under the box, so anything else drawn before the key
  // arrives is undone too. The cursor is not part of this copy.
  const platform::TextScreen::Cells under = screen().cells;
  // For "Hi!" at column 10 the text fills 11 to 13 and the right border stands at 14.
  const int right = at.x + static_cast<int>(text.size()) + 1;
  DrawBox({at.x, at.y, right, at.y + 2}, colours, style);
  PutText(at.x + 1, at.y + 1, colours, text);
  const KeyCode key = ReadKeyCode();
  screen().cells = under;
  return key;
}

}  // namespace brixel::kit
