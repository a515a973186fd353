#pragma once
// The editor's screen and keyboard unit: cells written straight into the text screen, the
// cursor and its shapes, scrolling of a rectangle, and the BIOS key reads. A thin layer over
// the emulated PC; the program builds one over pc(), tests over a screen of their own.
#include <cstdint>
#include <string_view>

#include "common/attr.h"
#include "platform/input.h"
#include "platform/screen.h"

namespace brixel::editor {

struct CursorState {
  int column = 1;
  int row = 1;
  platform::CursorShape shape{};
};

class Crt {
 public:
  Crt(platform::TextScreen& screen, std::uint8_t& keyboardFlags);

  platform::TextScreen& screen;
  // BIOS data area 40h:17h (bit 7: insert active).
  std::uint8_t& keyboardFlags;

  // The kit's current attribute: the cell under the cursor at start-up, without blink.
  Attr FillAttr = MakeAttr({Colour::LightGrey, Colour::Black});
  // The kit's own reaction to Ctrl-Break; off, the break arrives as the key word 0.
  bool BreakCheck = true;
  bool SnowCheck = false;
  int ScreenColumns = platform::TextScreen::columns();
  int ScreenLines = platform::TextScreen::rows();

  platform::VideoMode VideoMode() const { return screen.mode; }
  std::uint16_t VideoSegment() const { return screen.segment(); }

  // INT 16h: waits for a key word (the processor idles meanwhile); whether one waits.
  platform::KeyWord WaitKeyWord();
  bool KeyWaiting();

  // Writes text from (column, row) in one attribute; the cursor does not move. Cells past
  // the last screen column are not written.
  void WriteCells(std::string_view text, int row, int column, Attr attr);
  // One cell.
  void PutCell(int column, int row, std::uint8_t ch, Attr attr);
  void PlaceCursor(int column, int row);
  // Scroll the rectangle by count rows; the opened rows are blank in FillAttr.
  void ScrollRegionUp(int left, int top, int right, int bottom, int count);
  void ScrollRegionDown(int left, int top, int right, int bottom, int count);
  void ClearScreen();

  void UnderlineCursor();
  void HalfBlockCursor();
  void FullBlockCursor();
  CursorState SaveCursor() const;
  void RestoreCursor(const CursorState& state);

 private:
  void clearRow(int left, int right, int row);
  void copyRow(int left, int right, int from, int to);
};

}  // namespace brixel::editor
