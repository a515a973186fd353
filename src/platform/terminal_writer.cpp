#include "platform/terminal_writer.h"

#include <algorithm>
#include <map>

#include "platform/cp437.h"

namespace brixel::platform {
namespace {

// The cursor moves take 1 when the number is left out, so omitOne saves a byte: Csi(1, 'C', true)
// is ESC [ C, Csi(5, 'C', true) is ESC [ 5 C.
std::string Csi(int n, char final, bool omitOne) {
  std::string s = "\x1b[";
  if (!(omitOne && n == 1)) s += std::to_string(n);
  s += final;
  return s;
}

void KeepShorter(std::string& best, std::string candidate) {
  if (candidate.size() < best.size()) best = std::move(candidate);
}

}  // namespace

Cell DisplayedCell(const TextScreen& screen, int column, int row) {
  Cell c = screen.at(column, row);
  const TextPointer& p = screen.pointer;
  if (p.shown && p.column == column && p.row == row) {
    auto word = static_cast<std::uint16_t>(c.ch | c.attr << 8);
    // The character is the low byte and the attribute the high one, as in video memory. With masks
    // 0x77FF and 0x7700, 0x0741 (A in attribute 0x07) becomes 0x7041: the same A in reverse.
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
  // With 8 lines, a start of 6 or more is an underline, 0 and 1 a full block, 2 to 5 a half block;
  // with 14 lines the limits are 12 and 3.
  if (s.start >= lines - 2) return 3;
  if (s.start < lines / 4) return 2;
  return 1;
}

std::string CursorMove(std::optional<std::pair<int, int>> from, int column, int row) {
  // The absolute move works from anywhere, so it is the one to beat. From column 10 to 12 of row 5
  // it takes seven bytes (ESC [ 5 ; 1 2 H), but ESC [ 2 C takes four and wins.
  std::string best = "\x1b[" + std::to_string(row);
  if (column != 1) best += ";" + std::to_string(column);
  best += "H";
  if (row == 1 && column == 1) best = "\x1b[H";
  if (!from) return best;
  auto [fromColumn, fromRow] = *from;
  if (fromColumn == column && fromRow == row) return {};
  if (fromRow == row) {
    if (column > fromColumn) KeepShorter(best, Csi(column - fromColumn, 'C', true));
    if (column < fromColumn) KeepShorter(best, Csi(fromColumn - column, 'D', true));
    if (column == 1) KeepShorter(best, "\r");
    KeepShorter(best, Csi(column, 'G', true));
    return best;
  }
  std::string vertical =
      row > fromRow ? Csi(row - fromRow, 'B', true) : Csi(fromRow - row, 'A', true);
  if (fromColumn == column) {
    KeepShorter(best, vertical);
    KeepShorter(best, Csi(row, 'd', true));
  } else if (column == 1) {
    // Going from row 9 to column 1 of row 10, the return and ESC [ B take four bytes against five
    // for ESC [ 1 0 H. On a tie the absolute move stays.
    KeepShorter(best, "\r" + vertical);
  }
  return best;
}

std::string TerminalWriter::SmallTerminalNote(int columns, int rows) {
  const std::string size = "Terminal is " + std::to_string(columns) + "x" + std::to_string(rows);
  // The longest form that fits the width, so that a note is never cut in the middle.
  const std::string forms[] = {
      size + ": enlarge it to 80x25 to see the whole screen",
      size + ": enlarge it to 80x25",
      "Enlarge the terminal to 80x25",
      "Enlarge to 80x25",
      "80x25",
  };
  const auto width = static_cast<std::size_t>(std::max(columns, 0));
  for (const std::string& form : forms) {
    if (form.size() <= width) return form;
  }
  return forms[std::size(forms) - 1].substr(0, width);
}

void TerminalWriter::resize(int columns, int rows) {
  columns_ = columns > 0 ? columns : kScreenColumns;
  rows_ = rows > 0 ? rows : kScreenRows;
  invalidate();
}

// last_ is kept on purpose: redraw() renders from it.
void TerminalWriter::invalidate() {
  known_ = false;
  cursorAt_.reset();
  look_.reset();
  cursorStyle_.reset();
}

void TerminalWriter::setBackColourErase(bool on) {
  bce_ = on;
  invalidate();
}

void TerminalWriter::moveTo(std::string& out, int column, int row) {
  std::string move = CursorMove(cursorAt_, column, row);
  if (move.empty()) return;
  // A few cells to the right that already show in the current look: writing them again is
  // shorter than any move.
  if (cursorAt_ && look_ && cursorAt_->second == row && column > cursorAt_->first &&
      column - cursorAt_->first <= 3) {
    std::string again;
    bool same = true;
    for (int c = cursorAt_->first; c < column && same; ++c) {
      const Shown& s = shown_[Index(c, row)];
      Look current = s.glyph == U' ' ? BlankLook(*look_) : *look_;
      same = s.known && s.look == current;
      if (same) AppendUtf8(again, s.glyph);
    }
    // Bytes decide, not cells: two ASCII cells cost two against four for ESC [ 2 C, but a single
    // box-drawing character takes three in UTF-8, no fewer than ESC [ C.
    if (same && again.size() < move.size()) move = std::move(again);
  }
  out += move;
  cursorAt_ = Position{column, row};
}

void TerminalWriter::setLook(std::string& out, const Look& look) {
  out += SgrChange(look_, look, depth_);
  look_ = look;
}

void TerminalWriter::put(std::string& out, int column, int row, const Wanted& w) {
  // The move comes before the look, since moveTo() may resend skipped cells and compares them with
  // the look still in force.
  moveTo(out, column, row);
  // A blank needs no new SGR when the current one shows it alike.
  if (!(w.shown.glyph == U' ' && look_ && BlankLook(*look_) == w.shown.look)) setLook(out, w.look);
  AppendUtf8(out, w.shown.glyph);
  shown_[Index(column, row)] = w.shown;
  // At the right margin the terminal's cursor does not move on: place it again.
  cursorAt_ = column < columns_ ? std::optional<Position>(Position{column + 1, row}) : std::nullopt;
}

void TerminalWriter::clear(std::string& out, const Frame& frame, int columns, int rows) {
  // Where erasing takes the current background, clear in the blank look most of the screen
  // has, so that those cells need nothing more; else the terminal's own colours.
  Look clearLook{};
  if (bce_) {
    std::map<std::pair<std::uint8_t, int>, int> counts;
    int best = 0;
    for (int row = 1; row <= rows; ++row) {
      for (int column = 1; column <= columns; ++column) {
        const Wanted& w = frame[Index(column, row)];
        if (w.shown.glyph != U' ' || !ErasesAs(w.shown.look)) continue;
        int& n = counts[{w.shown.look.flags, w.shown.look.bg}];
        // Blanks are counted by flags and background alone, as their foreground does not matter
        // here. On a tie the look that reached the count first stays.
        if (++n > best) {
          best = n;
          clearLook = w.look;
        }
      }
    }
  }
  // The SGR goes before the erase, which paints in the background then set. It starts from nullopt
  // because the terminal's state may be unknown.
  out += SgrChange(std::nullopt, clearLook, depth_) + "\x1b[2J";
  look_ = clearLook;
  shown_.fill(Shown{U' ', BlankLook(clearLook), true});
  cursorAt_.reset();
}

int TerminalWriter::eraseFrom(const Frame& frame, int row, int columns) const {
  // Erasing past the last column would paint the terminal beyond the screen.
  if (!bce_ || columns != columns_) return 0;
  const Wanted& last = frame[Index(columns, row)];
  if (last.shown.glyph != U' ' || !ErasesAs(last.shown.look)) return 0;
  // Finds the run of equal blanks at the row's end, then the first of them not yet shown. If
  // columns 60 to 80 are to be blank and 60 to 69 already are, the result is 70; if only 79 and 80
  // differ, it is 0.
  int start = columns;
  while (start > 1 && frame[Index(start - 1, row)].shown == last.shown) --start;
  int first = 0;
  int changed = 0;
  for (int column = start; column <= columns; ++column) {
    if (shown_[Index(column, row)] == last.shown) continue;
    if (first == 0) first = column;
    ++changed;
  }
  // The erase costs three bytes: fewer blanks are cheaper sent as blanks.
  return changed >= 3 ? first : 0;
}

std::string TerminalWriter::render(const TextScreen& screen) {
  // The mode decides what an attribute looks like: a change of mode redraws everything.
  if (screen.mode != last_.mode) invalidate();
  last_ = screen;
  std::string out;
  const bool small = columns_ < kScreenColumns || rows_ < kScreenRows;
  // The note takes the row below the screen if there is one, else the last row: a 60x40 terminal
  // shows 25 rows and the note on row 26, an 80x20 one shows 19 rows and the note on row 20.
  const int noteRow = small ? std::min(rows_, kScreenRows + 1) : 0;
  const int visibleRows = small ? std::min(kScreenRows, noteRow - 1) : kScreenRows;
  const int visibleColumns = std::min(columns_, kScreenColumns);

  Frame frame;
  for (int row = 1; row <= visibleRows; ++row) {
    for (int column = 1; column <= visibleColumns; ++column) {
      Cell c = DisplayedCell(screen, column, row);
      Wanted& w = frame[Index(column, row)];
      w.look = LookFor(c.attr, screen.mode);
      bool hidden = screen.mode == VideoMode::Mono && MonoInvisible(c.attr);
      w.shown.glyph = hidden ? U' ' : Cp437ToUnicode(c.ch);
      // Comparison uses the blank look, so blanks that appear alike count as equal even if their
      // attributes differ.
      w.shown.look = w.shown.glyph == U' ' ? BlankLook(w.look) : w.look;
      w.shown.known = true;
    }
  }

  const bool redrawAll = !known_;
  if (redrawAll) clear(out, frame, visibleColumns, visibleRows);
  for (int row = 1; row <= visibleRows; ++row) {
    const int erase = eraseFrom(frame, row, visibleColumns);
    // Columns from the start of the blank run up to erase already match, so the loop passes over
    // them without output.
    const int end = erase != 0 ? erase - 1 : visibleColumns;
    for (int column = 1; column <= end; ++column) {
      const Wanted& w = frame[Index(column, row)];
      if (shown_[Index(column, row)] != w.shown) put(out, column, row, w);
    }
    if (erase != 0) {
      const Wanted& w = frame[Index(erase, row)];
      moveTo(out, erase, row);
      if (!(look_ && BlankLook(*look_) == w.shown.look)) setLook(out, w.look);
      // Erasing to the end of the row leaves the cursor in place, so cursorAt_ still holds.
      out += "\x1b[K";
      for (int column = erase; column <= visibleColumns; ++column) {
        shown_[Index(column, row)] = w.shown;
      }
    }
  }
  // Later renders never touch the note's row, so it is sent only after a clear.
  if (small && redrawAll) {
    moveTo(out, 1, noteRow);
    setLook(out, Look{lookflag::Reverse});
    out += SmallTerminalNote(columns_, rows_);
    cursorAt_.reset();
  }
  known_ = true;

  int style = CursorStyle(screen);
  const bool visible = screen.cursorColumn >= 1 && screen.cursorColumn <= visibleColumns &&
                       screen.cursorRow >= 1 && screen.cursorRow <= visibleRows;
  if (!visible) style = 0;
  if (style == 0) {
    // An unknown style also differs from 0, so the first render hides the cursor explicitly.
    if (cursorStyle_ != 0) out += "\x1b[?25l";
  } else {
    // Drawing has moved the cursor, so it is placed last, even when its style is unchanged.
    moveTo(out, screen.cursorColumn, screen.cursorRow);
    if (cursorStyle_ != style) {
      // Showing is needed only after hidden or unknown; going from 3 to 1 sends just the shape.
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
