/*
 * Everything drawn here goes through PutCell, which drops a cell outside the screen, so callers
 * may pass boxes and texts that stick out. Text routines build an attribute and go through
 * WriteWithAttr; frames, lines and areas use Fill or call PutCell directly. There is no state
 * beyond the shared text screen, and later writes cover earlier ones.
 */
#include "kit/screen_write.h"

#include <algorithm>
#include <utility>

#include "platform/machine.h"

namespace brixel::kit {
namespace {

constexpr int kColumns = platform::kScreenColumns;
constexpr std::size_t kMaxText = 80;

platform::TextScreen& screen() {
  return platform::pc().screen;
}

// Draws nothing when x1 is greater than x2, which DrawBox relies on for boxes two columns wide or
// less.
void Fill(int x1, int x2, int y, std::uint8_t ch, Attr attr) {
  for (int x = x1; x <= x2; ++x) PutCell(x, y, ch, attr);
}

}  // namespace

void PutCell(int x, int y, std::uint8_t ch, Attr attr) {
  if (!platform::TextScreen::inside(x, y)) return;
  screen().at(x, y) = platform::Cell{ch, attr};
}

void WriteWithAttr(int x, int y, Attr attr, std::string_view text) {
  text = text.substr(0, std::min(text.size(), kMaxText));
  for (std::size_t i = 0; i < text.size(); ++i) {
    int col = x + static_cast<int>(i);
    if (col > kColumns) break;
    PutCell(col, y, static_cast<std::uint8_t>(text[i]), attr);
  }
}

void PutText(int x, int y, int fg, int bg, std::string_view text) {
  WriteWithAttr(x, y, MakeAttr(fg, bg), text);
}

void WriteCentred(int row, int fg, int bg, std::string_view text) {
  // 11 characters start at 40 - 5 = 35; 80 characters would give column 0, which is raised to 1.
  int col = 40 - static_cast<int>(text.size()) / 2;
  PutText(std::max(col, 1), row, fg, bg, text);
}

void WriteCentredBetween(int x1, int x2, int y, int fg, int bg, std::string_view text) {
  int span = x2 - x1 + 1;
  int len = static_cast<int>(text.size());
  // In columns 1 to 79, 11 characters start at 1 + 68 / 2 = 35; an odd remainder leaves the extra
  // blank on the right.
  int col = len >= span ? x1 : x1 + (span - len) / 2;
  PutText(col, y, fg, bg, text);
}

void ClearArea(int x1, int y1, int x2, int y2, int fg, int bg) {
  x2 = std::min(x2, kColumns);
  Attr attr = MakeAttr(fg, bg);
  for (int y = y1; y <= y2; ++y) Fill(x1, x2, y, ' ', attr);
}

void DrawBox(int x1, int y1, int x2, int y2, int fg, int bg, int style) {
  const BoxPieces p = BoxPiecesFor(style);
  Attr attr = MakeAttr(fg, bg);
  Fill(x1 + 1, x2 - 1, y1, p.horizontal, attr);
  Fill(x1 + 1, x2 - 1, y2, p.horizontal, attr);
  for (int y = y1 + 1; y < y2; ++y) {
    PutCell(x1, y, p.vertical, attr);
    PutCell(x2, y, p.vertical, attr);
  }
  PutCell(x1, y1, p.topLeft, attr);
  PutCell(x2, y1, p.topRight, attr);
  PutCell(x1, y2, p.bottomLeft, attr);
  PutCell(x2, y2, p.bottomRight, attr);
}

void DrawFilledBox(int x1, int y1, int x2, int y2, int fg, int bg, int style) {
  DrawBox(x1, y1, x2, y2, fg, bg, style);
  // A box under three columns or rows has no inside to clear.
  if (x2 - x1 >= 2 && y2 - y1 >= 2) ClearArea(x1 + 1, y1 + 1, x2 - 1, y2 - 1, fg, bg);
}

void DrawHorizontalLine(int x1, int x2, int y, int fg, int bg, int style) {
  if (x1 > x2) std::swap(x1, x2);
  Fill(x1, x2, y, LineCharFor(style, false), MakeAttr(fg, bg));
}

void DrawVerticalLine(int x, int y1, int y2, int fg, int bg, int style) {
  if (y1 > y2) std::swap(y1, y2);
  Attr attr = MakeAttr(fg, bg);
  for (int y = y1; y <= y2; ++y) PutCell(x, y, LineCharFor(style, true), attr);
}

}  // namespace brixel::kit
