#pragma once
// Fast screen writing: text, boxes and lines written straight into the text screen's cells in
// explicit colours. Nothing here moves the cursor; writes past column 80 or outside the rows
// are clipped (video memory would spill into the next row).
#include <array>
#include <cstdint>
#include <string_view>

#include "common/attr.h"
#include "common/geometry.h"

namespace brixel::kit {

// The characters of one frame style.
struct BoxPieces {
  std::uint8_t topLeft;
  std::uint8_t topRight;
  std::uint8_t bottomLeft;
  std::uint8_t bottomRight;
  std::uint8_t horizontal;
  std::uint8_t vertical;
};

// Frame styles 0..4: blanks, single, double, double verticals with single horizontals,
// single verticals with double horizontals (code page 437).
inline constexpr std::array<BoxPieces, 5> kBoxPieces{{
    {32, 32, 32, 32, 32, 32},
    {218, 191, 192, 217, 196, 179},
    {201, 187, 200, 188, 205, 186},
    {214, 183, 211, 189, 196, 186},
    {213, 184, 212, 190, 205, 179},
}};

// The pieces of a style; any style above 4 is that character all round.
constexpr BoxPieces BoxPiecesFor(int style) {
  const auto s = static_cast<std::uint8_t>(style);
  if (s < kBoxPieces.size()) return kBoxPieces[s];
  return BoxPieces{s, s, s, s, s, s};
}

// The line character of a style for DrawHorizontalLine / DrawVerticalLine: blank for 0,
// single for 1, 3, 6, 8, double for 2, 4, 7, 9, else the style's own code.
constexpr std::uint8_t LineCharFor(int style, bool vertical) {
  switch (static_cast<std::uint8_t>(style)) {
    case 0:
      return 32;
    case 1:
    case 3:
    case 6:
    case 8:
      return vertical ? 179 : 196;
    case 2:
    case 4:
    case 7:
    case 9:
      return vertical ? 186 : 205;
    default:
      return static_cast<std::uint8_t>(style);
  }
}

// Text at column x, row y.
void PutText(int x, int y, Colours colours, std::string_view text);
// Text on row at column 40 - length div 2 (column 1 at least).
void WriteCentred(int row, Colours colours, std::string_view text);
// Text at column x, row y with a ready attribute.
void WriteWithAttr(int x, int y, Attr attr, std::string_view text);
// Blanks over the rectangle (its right edge cut to column 80).
void ClearArea(Rect area, Colours colours);
// A frame only; the inside stays as it is.
void DrawBox(Rect box, Colours colours, int style);
// A frame with the inside cleared in the same colours.
void DrawFilledBox(Rect box, Colours colours, int style);
// Row y from the smaller to the larger of x1 and x2.
void DrawHorizontalLine(int x1, int x2, int y, Colours colours, int style);
// Column x from the smaller to the larger of y1 and y2.
void DrawVerticalLine(int x, int y1, int y2, Colours colours, int style);
// Text on row y centred in x1..x2, or at x1 when it is as long as the span or longer.
void WriteCentredBetween(int x1, int x2, int y, Colours colours, std::string_view text);

// One cell written directly (clipped like the rest).
void PutCell(int x, int y, std::uint8_t ch, Attr attr);

}  // namespace brixel::kit
