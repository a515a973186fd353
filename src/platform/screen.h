#pragma once
// The emulated text screen: ScreenRows x 80 cells of a code page 437 byte and an attribute,
// the cursor with its BIOS shape (first and last scan line), and the adapter's video mode.
#include <array>
#include <cstdint>

namespace brixel::platform {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct CursorShape {
  std::uint8_t start = 6;  // first scan line
  std::uint8_t end = 7;    // last scan line
  friend bool operator==(const CursorShape&, const CursorShape&) = default;
  // The BIOS hides the cursor when bit 5 of the start line is set; the kits hide it with
  // start 14, end 0, which no adapter we emulate can show.
  bool hidden() const { return (start & 0x20) != 0 || start > end; }
};

// Video modes we emulate: 3 colour text (B800h), 7 monochrome (B000h), 2 black and white
// text on a colour adapter (B800h).
enum class VideoMode : std::uint8_t { BlackWhite = 2, Colour = 3, Mono = 7 };

// How the editor's mouse pointer shows: (cell AND screenMask) XOR pointerMask, 16-bit words
// of character (low byte) and attribute (high byte).
struct TextPointer {
  bool shown = false;
  int column = 1;
  int row = 1;
  std::uint16_t screenMask = 0xFFFF;
  std::uint16_t pointerMask = 0x7700;
};

struct TextScreen {
  using Cells = std::array<Cell, kScreenRows * kScreenColumns>;

  Cells cells{};
  int cursorColumn = 1;  // 1-based
  int cursorRow = 1;     // 1-based
  CursorShape cursor{};
  VideoMode mode = VideoMode::Colour;
  TextPointer pointer{};

  static constexpr int rows() { return kScreenRows; }
  static constexpr int columns() { return kScreenColumns; }
  static constexpr bool inside(int column, int row) {
    return column >= 1 && column <= kScreenColumns && row >= 1 && row <= kScreenRows;
  }

  // Cells by 1-based column and row; callers keep inside the screen.
  Cell& at(int column, int row) { return cells[(row - 1) * kScreenColumns + (column - 1)]; }
  const Cell& at(int column, int row) const {
    return cells[(row - 1) * kScreenColumns + (column - 1)];
  }

  std::uint16_t segment() const { return mode == VideoMode::Mono ? 0xB000 : 0xB800; }
  bool monochromeAdapter() const { return mode == VideoMode::Mono; }
  // The normal underline cursor of the adapter.
  CursorShape normalCursor() const {
    return monochromeAdapter() ? CursorShape{12, 13} : CursorShape{6, 7};
  }

  void fill(Cell c) { cells.fill(c); }
};

}  // namespace brixel::platform
