/*
 * Writes text into the cells of the machine's screen and reads keys through the machine, echoing
 * typed lines. Column and row count from 1. While write runs, the column may stand one past the
 * right edge; newLine brings it back and scrolls when the cursor is on the bottom row.
 */
#include "platform/console.h"

#include <algorithm>

#include "common/key_words.h"
#include "platform/machine.h"

namespace brixel::platform {

void Console::clearScreen() {
  TextScreen& s = m_.screen;
  s.fill(Cell{' ', colours});
  s.cursorColumn = 1;
  s.cursorRow = 1;
}

void Console::newLine() {
  TextScreen& s = m_.screen;
  s.cursorColumn = 1;
  if (s.cursorRow < TextScreen::rows()) {
    ++s.cursorRow;
    return;
  }
  // Scroll the whole screen up one row.
  std::copy(s.cells.begin() + TextScreen::columns(), s.cells.end(), s.cells.begin());
  // The freed bottom row takes the current colours; the rows moved up keep theirs.
  std::fill(s.cells.end() - TextScreen::columns(), s.cells.end(), Cell{' ', colours});
}

void Console::write(std::string_view text) {
  TextScreen& s = m_.screen;
  for (char c : text) {
    switch (c) {
      case '\r':
        s.cursorColumn = 1;
        break;
      case '\n':
        newLine();
        break;
      case '\b':
        if (s.cursorColumn > 1) --s.cursorColumn;
        break;
      case '\a':
        m_.tone(800, 200);
        break;
      default:
        // The wrap waits for the next printable character, so 80 characters followed by \r\n in
        // one text move down one row, not two.
        if (s.cursorColumn > TextScreen::columns()) newLine();
        s.at(s.cursorColumn, s.cursorRow) = Cell{static_cast<std::uint8_t>(c), colours};
        ++s.cursorColumn;
        break;
    }
  }
  if (s.cursorColumn > TextScreen::columns()) newLine();
}

void Console::writeLine(std::string_view text) {
  write(text);
  newLine();
}

unsigned char Console::readKey() {
  if (pending_) {
    unsigned char c = *pending_;
    pending_.reset();
    return c;
  }
  KeyWord w = m_.waitKeyWord();
  // F1 returns 0 now and its scan code 59 at the next call, which then waits for no key.
  if (kw::IsExtended(w)) pending_ = kw::ScanOf(w);
  return kw::CharOf(w);
}

std::optional<std::string> Console::readLine(std::size_t limit) {
  std::string line;
  TextScreen& s = m_.screen;
  for (;;) {
    auto ev = m_.nextEvent(-1);
    if (!ev || ev->type == InputEvent::Type::Closed) return std::nullopt;
    if (ev->type != InputEvent::Type::Key) continue;
    unsigned char ch = kw::CharOf(ev->key);
    if (ch == '\r') {
      newLine();
      return line;
    }
    if (ch == '\b') {
      if (!line.empty()) {
        line.pop_back();
        if (s.cursorColumn > 1) --s.cursorColumn;
        s.at(s.cursorColumn, s.cursorRow) = Cell{' ', colours};
      }
      continue;
    }
    // Enter and Backspace are handled above, so they still work on a full line; the test for 32
    // also drops extended keys, whose character is 0.
    if (ch < 32 || line.size() >= limit) continue;
    line.push_back(static_cast<char>(ch));
    write(std::string_view(reinterpret_cast<const char*>(&ch), 1));
  }
}

}  // namespace brixel::platform
