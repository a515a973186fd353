/*
 * Writes characters and attributes directly into the cells of the text screen, and passes key
 * reads on to the emulated PC. Text and blanked rows go through PutCell, which drops positions off
 * the screen, so callers may pass coordinates that run over an edge. Clearing and scrolling blank
 * cells with FillAttr, which the constructor picks up from the screen.
 */
#include "editor/crt.h"

#include <algorithm>

#include "platform/machine.h"

namespace brixel::editor {

// The mask drops bit 7, the blink bit: 0x9F under the cursor gives 0x1F. With the cursor off the
// screen, FillAttr keeps its default.
Crt::Crt(platform::TextScreen& s, std::uint8_t& flags) : screen(s), keyboardFlags(flags) {
  if (platform::TextScreen::inside(s.cursorColumn, s.cursorRow)) {
    FillAttr = static_cast<Attr>(s.at(s.cursorColumn, s.cursorRow).attr & 0x7F);
  }
}

platform::KeyWord Crt::WaitKeyWord() {
  return platform::pc().waitKeyWord();
}

bool Crt::KeyWaiting() {
  return platform::pc().peekKeyWord().has_value();
}

void Crt::PutCell(int column, int row, std::uint8_t ch, Attr attr) {
  // ScreenColumns and ScreenLines are public and may be changed, so the next test still holds the
  // write inside the real screen if they are too large.
  if (column < 1 || column > ScreenColumns || row < 1 || row > ScreenLines) return;
  if (!platform::TextScreen::inside(column, row)) return;
  screen.at(column, row) = platform::Cell{ch, attr};
}

void Crt::WriteCells(std::string_view text, int row, int column, Attr attr) {
  for (char c : text) PutCell(column++, row, static_cast<std::uint8_t>(c), attr);
}

void Crt::PlaceCursor(int column, int row) {
  screen.cursorColumn = std::clamp(column, 1, platform::TextScreen::columns());
  screen.cursorRow = std::clamp(row, 1, platform::TextScreen::rows());
}

void Crt::clearRow(int left, int right, int row) {
  for (int c = left; c <= right; ++c) PutCell(c, row, ' ', FillAttr);
}

void Crt::copyRow(int left, int right, int from, int to) {
  for (int c = left; c <= right; ++c) {
    if (platform::TextScreen::inside(c, from) && platform::TextScreen::inside(c, to)) {
      screen.at(c, to) = screen.at(c, from);
    }
  }
}

void Crt::ScrollRegionUp(int left, int top, int right, int bottom, int count) {
  if (count <= 0 || left > right || top > bottom) return;
  int height = bottom - top + 1;
  if (count >= height) count = height;
  // Goes from the top down so that a row is copied before it is overwritten. With rows 3 to 7 and
  // count 2, rows 5 to 7 move to 3 to 5, then 6 and 7 are blanked. A count of the full height
  // copies nothing and blanks the whole rectangle.
  for (int r = top; r + count <= bottom; ++r) copyRow(left, right, r + count, r);
  for (int r = bottom - count + 1; r <= bottom; ++r) clearRow(left, right, r);
}

void Crt::ScrollRegionDown(int left, int top, int right, int bottom, int count) {
  if (count <= 0 || left > right || top > bottom) return;
  int height = bottom - top + 1;
  if (count >= height) count = height;
  // Goes from the bottom up for the same reason: with rows 3 to 7 and count 2, row 5 must reach
  // row 7 before row 3 lands on it.
  for (int r = bottom; r - count >= top; --r) copyRow(left, right, r - count, r);
  for (int r = top; r < top + count; ++r) clearRow(left, right, r);
}

void Crt::ClearScreen() {
  screen.fill(platform::Cell{' ', FillAttr});
  PlaceCursor(1, 1);
}

void Crt::UnderlineCursor() {
  screen.cursor = screen.normalCursor();
}

void Crt::HalfBlockCursor() {
  screen.cursor =
      screen.monochromeAdapter() ? platform::CursorShape{7, 13} : platform::CursorShape{4, 7};
}

void Crt::FullBlockCursor() {
  screen.cursor =
      screen.monochromeAdapter() ? platform::CursorShape{0, 13} : platform::CursorShape{0, 7};
}

CursorState Crt::SaveCursor() const {
  return CursorState{screen.cursorColumn, screen.cursorRow, screen.cursor};
}

void Crt::RestoreCursor(const CursorState& state) {
  PlaceCursor(state.column, state.row);
  screen.cursor = state.shape;
}

}  // namespace brixel::editor
