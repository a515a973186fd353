/*
 * Writes characters and colours into the cells of the text screen. The text, line and box routines
 * all end in PutCell, which drops positions outside the screen, so callers may pass shapes that
 * reach over an edge. Coordinates count from 1 and both ends of a range are included.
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
    // The cast keeps codes above 127, such as line characters, intact where char is signed.
    PutCell(col, y, static_cast<std::uint8_t>(text[i]), attr);
  }
}

void PutText(int x, int y, Colours colours, std::string_view text) {
  WriteWithAttr(x, y, MakeAttr(colours), text);
}

void WriteCentred(int row, Colours colours, std::string_view text) {
  // A text of 10 starts at column 35. One of 80 would start at 0 and lose its first character, so
  // the column is raised to 1.
  int col = 40 - static_cast<int>(text.size()) / 2;
  PutText(std::max(col, 1), row, colours, text);
}

void WriteCentredBetween(int x1, int x2, int y, Colours colours, std::string_view text) {
  int span = x2 - x1 + 1;
  int len = static_cast<int>(text.size());
  // An odd blank goes to the right: 4 characters in columns 10 to 20 start at 13, leaving 3 before
  // and 4 after.
  int col = len >= span ? x1 : x1 + (span - len) / 2;
  PutText(col, y, colours, text);
}

void ClearArea(Rect area, Colours colours) {
  const int right = std::min(area.right, kColumns);
  Attr attr = MakeAttr(colours);
  for (int y = area.top; y <= area.bottom; ++y) Fill(area.left, right, y, ' ', attr);
}

void DrawBox(Rect box, Colours colours, int style) {
  const BoxPieces p = BoxPiecesFor(style);
  Attr attr = MakeAttr(colours);
  const auto [x1, y1, x2, y2] = box;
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

void DrawFilledBox(Rect box, Colours colours, int style) {
  DrawBox(box, colours, style);
  // A box less than three columns or rows in size has no inside to clear.
  if (box.right - box.left >= 2 && box.bottom - box.top >= 2) ClearArea(box.Inner(), colours);
}

void DrawHorizontalLine(int x1, int x2, int y, Colours colours, int style) {
  // Fill counts upwards and would draw nothing from reversed ends.
  if (x1 > x2) std::swap(x1, x2);
  Fill(x1, x2, y, LineCharFor(style, false), MakeAttr(colours));
}

void DrawVerticalLine(int x, int y1, int y2, Colours colours, int style) {
  if (y1 > y2) std::swap(y1, y2);
  Attr attr = MakeAttr(colours);
  for (int y = y1; y <= y2; ++y) PutCell(x, y, LineCharFor(style, true), attr);
}

}  // namespace brixel::kit
