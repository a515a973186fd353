#include "editor/edit_loop.h"

#include <algorithm>
#include <string>

#include "common/key_words.h"
#include "editor/line_edit.h"
#include "editor/memo_display.h"
#include "editor/string_unit.h"
#include "editor/text_buffer.h"
#include "editor/word_wrap.h"

namespace brixel::editor {
namespace {

constexpr std::uint8_t kInsertActive = 0x80;

// True for the commands that would change the text, which run() turns into Nothing when the memo
// is read-only. The range test depends on the numbering in cmd: a new command numbered between
// DeleteLeft and ReformatText is refused as well.
constexpr bool IsReadOnlyCommand(EditorCommand c) {
  return c == cmd::TypeChar || c == cmd::Literal || c == cmd::NewLine || c == cmd::RestoreLine ||
         (c >= cmd::DeleteLeft && c <= cmd::ReformatText);
}

// Caller commands are not performed here. They end the loop like Exit, and their number goes back
// to the caller.
constexpr bool EndsLoop(EditorCommand c) {
  return c == cmd::Exit || (c >= cmd::FirstCallerCommand && c <= cmd::LastCallerCommand);
}

// Needs a column from 1 to the line's length, so callers test the column before they call it.
bool Blank(const LineText& l, int col) {
  return l[static_cast<std::size_t>(col - 1)] == ' ';
}

class EditLoop {
 public:
  EditLoop(MemoEditor& ed, MemoRecord& memo, StartCommandList start)
      : s_{ed, memo, {}, {}}, ed_(ed), m_(memo), start_(start) {}

  EditorCommand run(bool readOnly);

 private:
  int len() const { return static_cast<int>(s_.LineBuffer.size()); }
  // A reference into the memo, so assigning to it moves the cursor. The column may lie beyond the
  // end of the line.
  int& col() { return m_.CurrentColumn; }
  int height() const { return m_.Bottom - m_.Top; }  // H: the window's rows less one
  void setLine(const std::string& l) { s_.LineBuffer = l; }
  std::string line() const { return s_.LineBuffer.str(); }

  EditorCommand nextCommand(platform::KeyWord& key);
  void toggleInsertMode();
  void perform(EditorCommand c, std::uint8_t ch);
  void typeChar(std::uint8_t ch);
  void newLine();
  void pageUp();
  void pageDown();
  void wordLeft();
  void wordRight();
  void deleteLeft();
  void deleteLine();
  void deleteWordAtCursor();
  void pullUpNextLine();
  void tab();
  void moveToMouse();

  EditSession s_;
  MemoEditor& ed_;
  MemoRecord& m_;
  StartCommandList start_;
  std::size_t startAt_ = 0;
  bool literal_ = false;
};

EditorCommand EditLoop::run(bool readOnly) {
  Crt& crt = ed_.crt;
  const CursorState cursor = crt.SaveCursor();
  const bool breakCheck = crt.BreakCheck;
  crt.BreakCheck = false;
  m_.InsertOn = !m_.InsertOn;
  toggleInsertMode();
  m_.CacheLine = 1;
  m_.CachePos = 1;
  s_.ChangedBefore = m_.Modified;
  m_.ReadOnly = readOnly;
  const bool pointerShown = ed_.mouse.PointerShown();
  m_.CurrentLine = std::clamp(m_.CurrentLine, 1, m_.LineCount);
  LoadCurrentLine(s_, m_.CurrentLine, true);
  s_.RedrawWanted = true;
  CheckLineLimit(s_);

  EditorCommand command = cmd::Nothing;
  for (;;) {
    s_.StepOk = true;
    DisplayStep(s_);
    TrimLineBuffer(s_);
    m_.Modified = s_.ChangedBefore || !(s_.LineBuffer == s_.SavedLine);
    if (ed_.statusHook) {
      const int pending = len() - static_cast<int>(s_.SavedLine.size());
      m_.TextLength += pending;
      ed_.statusHook(ed_, m_);
      m_.TextLength -= pending;
    }
    const bool releaseWait = ed_.mouse.ReleaseWait;
    if (ed_.MouseKeysOn) ed_.mouse.ReleaseWait = true;
    platform::KeyWord key = 0;
    command = nextCommand(key);
    if (ed_.MouseKeysOn) ed_.mouse.ReleaseWait = releaseWait;
    std::uint8_t ch = kw::CharOf(key);

    if (m_.ReadOnly && IsReadOnlyCommand(command)) command = cmd::Nothing;
    if (command == cmd::Literal) {
      if (m_.ControlAttr == m_.TextAttr) {
        // A control character could not be told from a letter on the screen.
        command = cmd::Nothing;
      } else {
        crt.FullBlockCursor();
        ch = kw::CharOf(ed_.KeyReaderHook());
        if (m_.InsertOn) {
          crt.HalfBlockCursor();
        } else {
          crt.UnderlineCursor();
        }
        command = cmd::TypeChar;
      }
    }
    if (command == cmd::TypeChar) {
      if (ch == kCR) command = cmd::NewLine;
      if (ch == kLF || ch == kEndOfText) command = cmd::Nothing;
    }
    if (EndsLoop(command)) {
      StoreCurrentLine(s_, true);
      break;
    }
    perform(command, ch);
  }

  DrawWindow(s_);
  crt.BreakCheck = breakCheck;
  crt.RestoreCursor(cursor);
  ed_.mouse.RestoreMouse(pointerShown);
  return command;
}

// Serves the start list first and the keyboard once it is used up. A byte of 1 switches literal
// mode on or off, and bytes in between are typed as characters: 1, 'A', 'B', 1 gives Nothing,
// TypeChar with A, TypeChar with B, Nothing. A 0 byte ends the list even in literal mode, and
// whatever follows it is never read.
EditorCommand EditLoop::nextCommand(platform::KeyWord& key) {
  key = 0;
  auto next = [&]() -> std::uint8_t { return startAt_ < start_.size() ? start_[startAt_] : 0; };
  if (literal_ && next() != 0) {
    std::uint8_t b = start_[startAt_++];
    if (b == 1) {
      literal_ = false;
      return cmd::Nothing;
    }
    key = b;
    return cmd::TypeChar;
  }
  if (next() == 0) {
    literal_ = false;
    startAt_ = start_.size();
    return ReadEditorCommand(ed_.KeyTable, ed_.KeyReaderHook, key, ed_.MapSecondKey);
  }
  std::uint8_t b = start_[startAt_++];
  if (b == 1) {
    literal_ = true;
    return cmd::Nothing;
  }
  return b;
}

void EditLoop::toggleInsertMode() {
  m_.InsertOn = !m_.InsertOn;
  if (m_.InsertOn) {
    ed_.crt.HalfBlockCursor();
    ed_.crt.keyboardFlags = static_cast<std::uint8_t>(ed_.crt.keyboardFlags | kInsertActive);
  } else {
    ed_.crt.UnderlineCursor();
    ed_.crt.keyboardFlags = static_cast<std::uint8_t>(ed_.crt.keyboardFlags & ~kInsertActive);
  }
}

void EditLoop::perform(EditorCommand c, std::uint8_t ch) {
  // These three are the values before the command. Cases that scroll read m_.TopLine again
  // afterwards, as the top may have moved.
  const int n = m_.LineCount;
  const int cl = m_.CurrentLine;
  const int top = m_.TopLine;
  switch (c) {
    case cmd::TypeChar:
      typeChar(ch);
      break;
    case cmd::NewLine:
      newLine();
      break;
    case cmd::RestoreLine:
      s_.LineBuffer = s_.SavedLine;
      col() = s_.SavedColumn;
      break;
    case cmd::LineStart:
      col() = 1;
      break;
    case cmd::LineEnd:
      col() = len() + 1;
      break;
    case cmd::CursorLeft:
      if (col() > 1) --col();
      break;
    case cmd::CursorRight:
      // May go past the end of the line. No blanks are stored for the gap until a character is
      // typed there.
      ++col();
      break;
    case cmd::LineUp:
      if (cl > 1) MoveToLine(s_, cl - 1, true);
      break;
    case cmd::LineDown:
      if (cl < n) MoveToLine(s_, cl + 1, true);
      break;
    case cmd::ScrollDown:
      if (top > 1) {
        ScrollText(s_, -1);
        if (cl > m_.TopLine + height()) MoveToLine(s_, m_.TopLine + height(), true);
      }
      break;
    case cmd::ScrollUp:
      if (top < n) {
        ScrollText(s_, 1);
        if (cl < m_.TopLine) MoveToLine(s_, m_.TopLine, true);
      }
      break;
    case cmd::PageUp:
      pageUp();
      break;
    case cmd::PageDown:
      pageDown();
      break;
    case cmd::WindowTop:
      MoveToLine(s_, top, true);
      break;
    case cmd::WindowBottom:
      MoveToLine(s_, top + height(), true);
      break;
    case cmd::TextStart:
      GoToTextStart(s_);
      break;
    case cmd::TextEnd:
      if (cl < n - height()) SetTopLine(s_, n - height());
      MoveToLine(s_, n, true);
      col() = len() + 1;
      s_.SavedColumn = col();
      break;
    case cmd::WordLeft:
      wordLeft();
      break;
    case cmd::WordRight:
      wordRight();
      break;
    case cmd::DeleteLeft:
      deleteLeft();
      break;
    case cmd::DeleteChar:
      if (col() <= len()) {
        setLine(line().erase(static_cast<std::size_t>(col() - 1), 1));
      } else if (ed_.JoinOnDelete) {
        pullUpNextLine();
      }
      break;
    case cmd::DeleteToEnd:
      if (len() >= col()) {
        s_.LineBuffer.truncate(static_cast<std::size_t>(col() - 1));
        DropLineTail(s_);
      }
      break;
    case cmd::DeleteLine:
      deleteLine();
      break;
    case cmd::DeleteWord:
      if (col() <= len()) {
        deleteWordAtCursor();
      } else {
        pullUpNextLine();
      }
      break;
    case cmd::Tab:
      tab();
      break;
    case cmd::ToggleInsert:
      toggleInsertMode();
      break;
    case cmd::ToggleIndent:
      m_.IndentOn = !m_.IndentOn;
      break;
    case cmd::ToggleWrap:
      m_.WrapOn = !m_.WrapOn;
      break;
    case cmd::ReformatParagraph:
      ReformatParagraph(s_);
      CheckLineLimit(s_);
      break;
    case cmd::ReformatText:
      ReformatAll(s_);
      CheckLineLimit(s_);
      break;
    case cmd::Help:
      if (ed_.helpHook) ed_.helpHook(6, m_, m_.HelpIndex);
      break;
    case cmd::MouseMove:
      if (ed_.MouseKeysOn) moveToMouse();
      break;
    default:
      break;
  }
}

void EditLoop::typeChar(std::uint8_t ch) {
  if (col() > kMaxLineLength) return;
  const char c = static_cast<char>(ch);
  const int length = len();
  // Typed past the end of the line, a character is preceded by blanks.
  auto extended = [&] { return line() + RepeatChar(' ', col() - length - 1) + c; };
  if (!m_.InsertOn) {
    if (col() <= length) {
      s_.LineBuffer[static_cast<std::size_t>(col() - 1)] = c;
    } else if (c != ' ' && HasRoom(s_, col() - length)) {
      // The room asked for covers the blanks and the character: with length 5 and column 9, three
      // blanks and one character make 9 - 5 = 4.
      setLine(extended());
    }
    ++col();
  } else if (length < kMaxLineLength) {  // a full line drops the character
    if (col() > length) {
      // A blank typed past the end only moves the cursor, so the line gains no trailing blanks.
      if (c == ' ') {
        ++col();
      } else if (HasRoom(s_, col() - length)) {
        setLine(extended());
        ++col();
      }
    } else if (HasRoom(s_, 1)) {
      setLine(line().insert(static_cast<std::size_t>(col() - 1), 1, c));
      ++col();
    }
  }
  // Both tests are needed. A cursor moved past the margin on a short line has nothing to wrap, and
  // typing near the start of an overlong line does not wrap it.
  if (m_.WrapOn && col() > m_.WrapMargin && len() > m_.WrapMargin) {
    WrapCurrentLine(s_, true);
    s_.RedrawWanted = true;
  }
}

void EditLoop::newLine() {
  // Counted before the line is changed, because it also sets the cursor column on the next line.
  const int ind = CountLeadingBlanks(s_.LineBuffer.view());
  // Only insert mode breaks the line; in overwrite mode the key just moves to the start of the
  // next one.
  if (m_.InsertOn) {
    if (m_.IndentOn && col() <= len() && ind > 0) {
      // A line that stayed longer than the line buffer (no room for its own break) takes
      // no blanks: the buffer would cut its end off.
      if (len() + ind > kLineBufferSize) {
        ReportEditorError(s_, EditorError::BufferFull);
        return;
      }
      if (!HasRoom(s_, ind)) return;
      // The indent goes in at the cursor so that the part after the break starts with it. With an
      // indent of 2 and the cursor at column 5, "  abcd" becomes "  ab  cd", and the break at
      // column 5 leaves "  cd" for the next line.
      setLine(
          line().insert(static_cast<std::size_t>(col() - 1), static_cast<std::size_t>(ind), ' '));
    }
    StoreCurrentLine(s_, true);
    // With the cursor beyond the end, the break is made at the end of the line.
    if (col() > len()) col() = len() + 1;
    BreakLine(s_, m_.CurrentLine, col());
  }
  // run() sets StepOk at the start of each pass. If it has been cleared since, the cursor stays on
  // its line.
  if (s_.StepOk) {
    MoveToLine(s_, m_.CurrentLine + 1, true);
    col() = m_.IndentOn && m_.InsertOn ? ind + 1 : 1;
    s_.SavedColumn = col();
    if (m_.InsertOn) s_.RedrawWanted = true;
  }
}

void EditLoop::pageUp() {
  const int h = height();
  const int cl = m_.CurrentLine;
  const int top = m_.TopLine;
  if (top > 1) {
    if (cl < h) {
      SetTopLine(s_, 1);
      MoveToLine(s_, 1, true);
    } else {
      const int d = cl - top;
      SetTopLine(s_, top - h);
      MoveToLine(s_, m_.TopLine + d, true);
    }
  } else {
    MoveToLine(s_, 1, true);
  }
}

void EditLoop::pageDown() {
  const int rows = height() + 1;
  const int n = m_.LineCount;
  const int top = m_.TopLine;
  // A read-only text that fits the window has nothing more to show, so it stays put. An editable
  // one goes on to its last line, placed in the top row.
  if (n <= rows && m_.ReadOnly) return;
  if (top >= n) return;
  if (n <= rows) {
    SetTopLine(s_, n);
    MoveToLine(s_, n, true);
  } else {
    const int d = m_.CurrentLine - top;
    // The old bottom line becomes the new top: 20 rows and top 1 give top 20.
    SetTopLine(s_, top + rows - 1);
    MoveToLine(s_, m_.TopLine + d, true);
  }
}

void EditLoop::wordLeft() {
  if (col() >= 2) {
    --col();
    while (col() >= 1 && (col() > len() || Blank(s_.LineBuffer, col()))) --col();
    while (col() >= 1 && !Blank(s_.LineBuffer, col())) --col();
    // The scan stops on the blank before the word, or on 0 at the start of the line, so one step
    // right lands on the word's first character. In "ab cd" from column 4, it goes to 2, then to
    // 0, and ends on 1.
    ++col();
  } else if (m_.CurrentLine > 1) {
    MoveToLine(s_, m_.CurrentLine - 1, true);
    col() = len() + 1;
    s_.SavedColumn = col();
  }
}

void EditLoop::wordRight() {
  if (col() <= len()) {
    ++col();
    while (col() <= len() && !Blank(s_.LineBuffer, col())) ++col();
    while (col() <= len() && Blank(s_.LineBuffer, col())) ++col();
  } else if (m_.CurrentLine < m_.LineCount) {
    MoveToLine(s_, m_.CurrentLine + 1, true);
    col() = 1;
    s_.SavedColumn = 1;
  }
}

void EditLoop::deleteLeft() {
  if (col() > 1) {
    --col();
    // Past the end of the line there is nothing to erase, and only the cursor moves.
    if (col() <= len()) setLine(line().erase(static_cast<std::size_t>(col() - 1), 1));
  } else if (m_.CurrentLine > 1) {
    MoveToLine(s_, m_.CurrentLine - 1, true);
    // Set before the join, so the cursor ends up at the seam. CurrentLine is now the upper line,
    // which makes CurrentLine + 1 the one the cursor came from.
    col() = len() + 1;
    JoinToPrevious(s_, m_.CurrentLine + 1);
    LoadCurrentLine(s_, m_.CurrentLine, true);
    s_.RedrawWanted = true;
    s_.SavedColumn = col();
  }
}

void EditLoop::deleteLine() {
  col() = 1;
  // The last line is emptied rather than removed, so deleting never takes away the memo's only
  // line.
  if (m_.CurrentLine == m_.LineCount) {
    s_.LineBuffer.clear();
    DropLineTail(s_);
    StoreCurrentLine(s_, true);
  } else {
    RemoveLine(s_, m_.CurrentLine);
    LoadCurrentLine(s_, m_.CurrentLine, true);
    s_.RedrawWanted = true;
  }
}

void EditLoop::deleteWordAtCursor() {
  int e = col();
  if (!Blank(s_.LineBuffer, col())) {
    while (e <= len() && !Blank(s_.LineBuffer, e)) ++e;
  }
  while (e <= len() && Blank(s_.LineBuffer, e)) ++e;
  // Takes the rest of the word and the blanks behind it; on a blank, just the run of blanks. In
  // "ab cd ef" at column 4, e stops at 7 and three characters go, leaving "ab ef".
  setLine(line().erase(static_cast<std::size_t>(col() - 1), static_cast<std::size_t>(e - col())));
}

void EditLoop::pullUpNextLine() {
  if (m_.CurrentLine >= m_.LineCount || !HasRoom(s_, col() - len())) return;
  // Pads the line up to the cursor so that the next line is attached there. Both callers come here
  // only with the cursor past the end, so the count is not negative.
  setLine(line() + RepeatChar(' ', col() - 1 - len()));
  const int column = col();
  StoreCurrentLine(s_, false);
  JoinToPrevious(s_, m_.CurrentLine + 1);
  LoadCurrentLine(s_, m_.CurrentLine, true);
  col() = column;
  s_.RedrawWanted = true;
  s_.SavedColumn = col();
}

void EditLoop::tab() {
  // The next stop strictly to the right: with TabSize 8 the stops are 9, 17 and so on, so columns
  // 9 and 10 both lead to 17. TabSize must not be 0.
  const int stop = m_.TabSize * ((col() - 1) / m_.TabSize + 1) + 1;
  const int width = stop - col();
  if (m_.InsertOn && col() <= len()) {
    // Blanks go in only while the line stays within the margin (a longer line takes none).
    if (HasRoom(s_, width) && m_.WrapMargin - len() > width) {
      setLine(
          line().insert(static_cast<std::size_t>(col() - 1), static_cast<std::size_t>(width), ' '));
      col() = stop;
    }
  } else {
    col() = stop;
  }
}

void EditLoop::moveToMouse() {
  const int x = ed_.mouse.ClickColumn;
  const int y = ed_.mouse.ClickRow;
  if (x < m_.Left || x > m_.Right || y < m_.Top || y > m_.Bottom) return;
  const int target = y - m_.Top + m_.TopLine;
  if (target > m_.LineCount) return;
  col() = x - m_.Left + 1 + m_.ScrollColumn;
  MoveToLine(s_, target, true);
}

}  // namespace

// The loop object lasts for one call. Cursor position and the insert, indent and wrap modes stay
// in memo, so the next session carries on from them.
EditorCommand RunEditLoop(MemoEditor& ed, MemoRecord& memo, bool readOnly,
                          StartCommandList startCommands) {
  EditLoop loop(ed, memo, startCommands);
  return loop.run(readOnly);
}

}  // namespace brixel::editor
