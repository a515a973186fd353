#pragma once
// Renders the emulated text screen to a terminal as escape sequences. The writer keeps the
// image of what the terminal shows, so a render sends only the cells that differ from it, each
// run of them after the shortest cursor move that reaches it, with an SGR sequence only where
// the look changes (and only the parts that change) and the characters as UTF-8. Clearing the
// screen makes every cell a blank in the colours of the clear, so the first frame costs only
// what is not blank; where the terminal erases in the current background (terminfo bce), a run
// of blanks to the end of a row is one erase.
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "platform/screen.h"
#include "platform/terminal_colours.h"

namespace brixel::platform {

class TerminalWriter {
 public:
  explicit TerminalWriter(ColourDepth depth = ColourDepth::Ansi16, bool backColourErase = false)
      : depth_(depth), bce_(backColourErase) {}

  // The terminal's size. What it shows is then unknown: the next render redraws it all.
  void resize(int columns, int rows);
  // Forgets what the terminal shows (a child program used it, or it was resized).
  void invalidate();
  // The terminal erases in the current background colour (terminfo bce).
  void setBackColourErase(bool on);

  // The bytes that turn what the terminal shows into screen.
  std::string render(const TextScreen& screen);
  // Everything again, from the last screen rendered.
  std::string redraw();

  // A terminal smaller than the screen shows what fits and this note on its last line.
  static std::string SmallTerminalNote(int columns, int rows);

 private:
  using Position = std::pair<int, int>;  // column, row of the terminal, 1-based
  // A cell as the terminal shows it (blanks by their blank look).
  struct Shown {
    char32_t glyph = U' ';
    Look look{};
    bool known = false;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  struct Wanted {
    Shown shown;
    Look look;  // what the SGR must set for it
  };
  using Image = std::array<Shown, kScreenRows * kScreenColumns>;
  using Frame = std::array<Wanted, kScreenRows * kScreenColumns>;

  static std::size_t Index(int column, int row) {
    return static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1);
  }
  void clear(std::string& out, const Frame& frame, int columns, int rows);
  void moveTo(std::string& out, int column, int row);
  void setLook(std::string& out, const Look& look);
  void put(std::string& out, int column, int row, const Wanted& w);
  // The first column from which the rest of row is best sent as an erase; 0 for none.
  int eraseFrom(const Frame& frame, int row, int columns) const;

  ColourDepth depth_;
  bool bce_;
  int columns_ = kScreenColumns;
  int rows_ = kScreenRows;
  bool known_ = false;
  Image shown_{};
  TextScreen last_{};
  std::optional<Position> cursorAt_;  // where the terminal's cursor stands, when known
  std::optional<Look> look_;          // the terminal's SGR state, when known
  std::optional<int> cursorStyle_;    // 0 hidden, else the DECSCUSR shape sent
};

// The cell as it shows, the editor's text pointer laid over it.
Cell DisplayedCell(const TextScreen& screen, int column, int row);
// The terminal's cursor for the BIOS cursor shape: 0 hidden, else a DECSCUSR shape
// (3 blinking underline, 1 blinking block for a half block, 2 steady block for a full one).
int CursorStyle(const TextScreen& screen);
// The shortest of the cursor moves the writer knows from `from` (unknown: nullopt) to
// column, row of the terminal.
std::string CursorMove(std::optional<std::pair<int, int>> from, int column, int row);

}  // namespace brixel::platform
