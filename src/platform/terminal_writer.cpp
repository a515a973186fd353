#include "platform/terminal_writer.h"

#include <algorithm>

#include "platform/cp437.h"

namespace brixel::platform {

Cell DisplayedCell(const TextScreen& screen, int column, int row) {
  Cell c = screen.at(column, row);
  const TextPointer& p = screen.pointer;
  if (p.shown && p.column == column && p.row == row) {
    auto word = static_cast<std::uint16_t>(c.ch | c.attr << 8);
    word = static_cast<std::uint16_t>((word & p.screenMask) ^ p.pointerMask);
    c = Cell{static_cast<std::uint8_t>(word & 0xFF), static_cast<std::uint8_t>(word >> 8)};
  }
  return c;
}

int CursorStyle(const TextScreen& screen) {
  const CursorShape& s = screen.cursor;
  if (s.hidden()) return 0;
  // Scan lines of a character cell: 8 on a colour adapter, 14 on the monochrome one. Terminals
  // have no half-height cursor, so the shapes fall into three.
  int lines = screen.monochromeAdapter() ? 14 : 8;
  if (s.start >= lines - 2) return 3;
  if (s.start < lines / 4) return 2;
  return 1;
}

std::string TerminalWriter::SmallTerminalNote(int columns, int rows) {
  std::string note = "Terminal is " + std::to_string(columns) + "x" + std::to_string(rows) +
                     ": enlarge it to 80x25 to see the whole screen";
  note.resize(std::min<std::size_t>(note.size(), static_cast<std::size_t>(std::max(columns, 0))));
  return note;
}

void TerminalWriter::resize(int columns, int rows) {
  columns_ = columns > 0 ? columns : kScreenColumns;
  rows_ = rows > 0 ? rows : kScreenRows;
  invalidate();
}

void TerminalWriter::invalidate() {
  known_ = false;
  cursorAt_.reset();
  sgr_.clear();
  cursorStyle_.reset();
}

void TerminalWriter::moveTo(std::string& out, int column, int row) {
  if (cursorAt_ == Position{column, row}) return;
  out += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
  cursorAt_ = Position{column, row};
}

void TerminalWriter::setSgr(std::string& out, const std::string& sgr) {
  if (sgr == sgr_) return;
  out += sgr;
  sgr_ = sgr;
}

std::string TerminalWriter::render(const TextScreen& screen) {
  // The mode decides what an attribute looks like: a change of mode redraws everything.
  if (screen.mode != last_.mode) invalidate();
  last_ = screen;
  std::string out;
  const bool small = columns_ < kScreenColumns || rows_ < kScreenRows;
  const int noteRow = small ? std::min(rows_, kScreenRows + 1) : 0;
  const int visibleRows = small ? std::min(kScreenRows, noteRow - 1) : kScreenRows;
  const int visibleColumns = std::min(columns_, kScreenColumns);

  const bool redrawAll = !known_;
  if (redrawAll) {
    out += "\x1b[0m\x1b[2J";
    sgr_ = "\x1b[0m";
    cursorAt_.reset();
  }
  for (int row = 1; row <= visibleRows; ++row) {
    for (int column = 1; column <= visibleColumns; ++column) {
      Cell c = DisplayedCell(screen, column, row);
      Cell& shown = shown_[static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1)];
      if (!redrawAll && shown == c) continue;
      moveTo(out, column, row);
      setSgr(out, SgrFor(c.attr, screen.mode, depth_));
      bool blank = screen.mode == VideoMode::Mono && MonoInvisible(c.attr);
      AppendUtf8(out, blank ? U' ' : Cp437ToUnicode(c.ch));
      shown = c;
      // At the right margin the terminal's cursor does not move on: place it again.
      cursorAt_ =
          column < columns_ ? std::optional<Position>(Position{column + 1, row}) : std::nullopt;
    }
  }
  if (small && redrawAll) {
    moveTo(out, 1, noteRow);
    setSgr(out, "\x1b[0;7m");
    out += SmallTerminalNote(columns_, rows_);
    cursorAt_.reset();
  }
  known_ = true;

  int style = CursorStyle(screen);
  const bool visible = screen.cursorColumn >= 1 && screen.cursorColumn <= visibleColumns &&
                       screen.cursorRow >= 1 && screen.cursorRow <= visibleRows;
  if (!visible) style = 0;
  if (style == 0) {
    if (cursorStyle_ != 0) out += "\x1b[?25l";
  } else {
    moveTo(out, screen.cursorColumn, screen.cursorRow);
    if (cursorStyle_ != style) {
      if (cursorStyle_.value_or(0) == 0) out += "\x1b[?25h";
      out += "\x1b[" + std::to_string(style) + " q";
    }
  }
  cursorStyle_ = style;
  return out;
}

std::string TerminalWriter::redraw() {
  invalidate();
  return render(last_);
}

}  // namespace brixel::platform
