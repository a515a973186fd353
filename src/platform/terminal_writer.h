#pragma once
// Renders the emulated text screen to a terminal as escape sequences. The writer keeps the
// image of what the terminal shows, so a render sends, row by row, only the cells that
// changed: a cursor move when the terminal's cursor is not already there, an SGR sequence when
// the attribute differs from the last one sent, and the character as UTF-8.
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "platform/screen.h"
#include "platform/terminal_colours.h"

namespace brixel::platform {

class TerminalWriter {
 public:
  explicit TerminalWriter(ColourDepth depth = ColourDepth::Ansi16) : depth_(depth) {}

  // The terminal's size. What it shows is then unknown: the next render redraws it all.
  void resize(int columns, int rows);
  // Forgets what the terminal shows (a child program used it, or it was resized).
  void invalidate();

  // The bytes that turn what the terminal shows into screen.
  std::string render(const TextScreen& screen);
  // Everything again, from the last screen rendered.
  std::string redraw();

  // A terminal smaller than the screen shows what fits and this note on its last line.
  static std::string SmallTerminalNote(int columns, int rows);

 private:
  using Position = std::pair<int, int>;  // column, row of the terminal, 1-based

  void moveTo(std::string& out, int column, int row);
  void setSgr(std::string& out, const std::string& sgr);

  ColourDepth depth_;
  int columns_ = kScreenColumns;
  int rows_ = kScreenRows;
  bool known_ = false;
  TextScreen::Cells shown_{};
  TextScreen last_{};
  std::optional<Position> cursorAt_;  // where the terminal's cursor stands, when known
  std::string sgr_;                   // the last SGR sent; empty when unknown
  std::optional<int> cursorStyle_;    // 0 hidden, else the DECSCUSR shape sent
};

// The cell as it shows, the editor's text pointer laid over it.
Cell DisplayedCell(const TextScreen& screen, int column, int row);
// The terminal's cursor for the BIOS cursor shape: 0 hidden, else a DECSCUSR shape
// (3 blinking underline, 1 blinking block for a half block, 2 steady block for a full one).
int CursorStyle(const TextScreen& screen);

}  // namespace brixel::platform
