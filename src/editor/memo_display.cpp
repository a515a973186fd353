/*
 * Draws the memo window, status line and messages, and keeps the window's position in step with
 * the current line. DisplayStep settles the column and sideways scroll, then redraws either the
 * whole window or just the current line. MoveToLine and SetTopLine write the line buffer back
 * before the window moves, because the other lines are drawn from the stored text. Both window and
 * line drawing end in DrawTextLine, which maps a text line to its screen row.
 */
#include "editor/memo_display.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "editor/line_edit.h"
#include "editor/string_unit.h"
#include "editor/text_buffer.h"

namespace brixel::editor {
namespace {

// Indexed by error code; entry 0 answers for codes outside 1 to 4.
constexpr std::array<std::string_view, 5> kErrorTexts{
    "Unknown error",
    "Edit buffer is full",
    "Line too long, carriage return inserted",
    "Limit on number of lines has been reached",
    "Limit on number of lines has been exceeded",
};

// Hides the mouse pointer for the lifetime of a screen write.
class PointerHidden {
 public:
  explicit PointerHidden(MouseUnit& mouse) : mouse_(mouse) { mouse_.HideMouseSaving(wasShown_); }
  ~PointerHidden() { mouse_.RestoreMouse(wasShown_); }
  PointerHidden(const PointerHidden&) = delete;
  PointerHidden& operator=(const PointerHidden&) = delete;

 private:
  MouseUnit& mouse_;
  bool wasShown_ = false;
};

int WindowHeight(const MemoRecord& m) {
  return m.Bottom - m.Top + 1;
}

// The text is padded or cut to exactly width, so the template keeps its length and the later
// fields their columns. column counts from 1.
void PutField(std::string& tmpl, int column, std::string_view text, int width) {
  std::string t = PadText(text, width).substr(0, static_cast<std::size_t>(width));
  tmpl.replace(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(width), t);
}

std::string_view OnOff(bool on) {
  return on ? "On " : "Off";
}

}  // namespace

void WriteWithControls(Crt& crt, std::string_view s, int row, int column, Attr textAttr,
                       Attr controlAttr) {
  for (char c : s) {
    // Unsigned, so that bytes from 128 up are not negative and taken for control characters. A tab
    // (9) shows as I (73).
    auto ch = static_cast<std::uint8_t>(c);
    if (ch < 32) {
      crt.PutCell(column++, row, static_cast<std::uint8_t>(ch + 64), controlAttr);
    } else {
      crt.PutCell(column++, row, ch, textAttr);
    }
  }
}

// A line outside the window is skipped. Callers hide the mouse pointer first. Padding to the full
// width wipes what stood in the row before.
void DrawTextLine(EditSession& s, std::string_view text, int line) {
  const MemoRecord& m = s.memo;
  const int row = m.Top + line - m.TopLine;
  if (row < m.Top || row > m.Bottom) return;
  const auto width = static_cast<std::size_t>(m.Right - m.Left + 1);
  const auto skip = static_cast<std::size_t>(m.ScrollColumn);
  std::string shown(skip >= text.size() ? std::string_view() : text.substr(skip));
  shown.resize(width, ' ');
  if (m.ControlAttr == m.TextAttr) {
    s.ed.crt.WriteCells(shown, row, m.Left, m.TextAttr);
  } else {
    WriteWithControls(s.ed.crt, shown, row, m.Left, m.TextAttr, m.ControlAttr);
  }
}

void DrawCurrentLine(EditSession& s) {
  PointerHidden hidden(s.ed.mouse);
  DrawTextLine(s, s.LineBuffer.view(), s.memo.CurrentLine);
}

void DrawWindow(EditSession& s) {
  PointerHidden hidden(s.ed.mouse);
  MemoRecord& m = s.memo;
  for (int line = m.TopLine; line < m.TopLine + WindowHeight(m); ++line) {
    // The current line's edits may not be in the stored text yet, so it comes from the line
    // buffer.
    if (line == m.CurrentLine) {
      DrawTextLine(s, s.LineBuffer.view(), line);
    } else {
      DrawTextLine(s, FetchLine(m, line).view(), line);
    }
  }
  s.RedrawWanted = false;
}

void ScrollText(EditSession& s, int count) {
  if (count == 0) return;
  MemoRecord& m = s.memo;
  Crt& crt = s.ed.crt;
  // The fill attribute is borrowed so that the rows opened by the scroll match the text, and put
  // back at the end.
  const Attr fill = crt.FillAttr;
  crt.FillAttr = m.TextAttr;
  {
    PointerHidden hidden(s.ed.mouse);
    if (count < 0) {
      crt.ScrollRegionDown(m.Left, m.Top, m.Right, m.Bottom, -count);
    } else {
      crt.ScrollRegionUp(m.Left, m.Top, m.Right, m.Bottom, count);
    }
    m.TopLinePos = FindLineStart(m, m.TopLine + count);
    m.TopLine += count;
    const int last = m.TopLine + WindowHeight(m) - 1;
    // Only the uncovered lines are drawn. In a 20-line window, going from TopLine 1 by 3 gives
    // TopLine 4 and draws 21 to 23; going from 10 by -3 draws 7 to 9. The limits hold a larger
    // count to one window.
    const int from = count < 0 ? m.TopLine : std::max(m.TopLine, last - count + 1);
    const int to = count < 0 ? std::min(last, m.TopLine - count - 1) : last;
    for (int line = from; line <= to; ++line) DrawTextLine(s, FetchLine(m, line).view(), line);
  }
  crt.FillAttr = fill;
}

void SetTopLine(EditSession& s, int line) {
  MemoRecord& m = s.memo;
  line = std::clamp(line, 1, m.LineCount);
  // Writing back can change the length of the text, so it comes before the new top line's position
  // is looked up.
  StoreCurrentLine(s, true);
  m.TopLinePos = FindLineStart(m, line);
  m.TopLine = line;
  DrawWindow(s);
}

void MoveToLine(EditSession& s, int line, bool strict) {
  MemoRecord& m = s.memo;
  line = std::clamp(line, 1, m.LineCount);
  StoreCurrentLine(s, strict);
  const int last = m.TopLine + (m.Bottom - m.Top);
  if (line < m.TopLine) {
    ScrollText(s, line - m.TopLine);
  } else if (line > last) {
    ScrollText(s, line - last);
  }
  LoadCurrentLine(s, line, strict);
}

void DisplayStep(EditSession& s) {
  MemoRecord& m = s.memo;
  m.CurrentColumn = std::clamp(m.CurrentColumn, 1, kMaxLineLength + 1);
  const int width = m.Right - m.Left + 1;
  // With width 80 and no scroll, column 81 sets ScrollColumn to 1, which shows columns 2 to 81
  // with the cursor in the last cell.
  if (m.CurrentColumn > m.ScrollColumn + width) {
    m.ScrollColumn = m.CurrentColumn - width;
    DrawWindow(s);
  } else if (m.CurrentColumn < m.ScrollColumn + 1) {
    m.ScrollColumn = m.CurrentColumn - 1;
    DrawWindow(s);
  } else if (s.RedrawWanted) {
    DrawWindow(s);
  } else {
    DrawCurrentLine(s);
  }
  s.ed.crt.PlaceCursor(m.Left + m.CurrentColumn - 1 - m.ScrollColumn,
                       m.Top + m.CurrentLine - m.TopLine);
}

void ShowEditorStatus(MemoEditor& ed, MemoRecord& memo) {
  std::string& t = ed.StatusTemplate;
  PutField(t, 8, NumberText(memo.CurrentLine), 5);
  PutField(t, 23, NumberText(memo.CurrentColumn), 3);
  // HasRoom keeps 2 bytes spare, so they are left out of the capacity: 500 bytes in a buffer of
  // 1002 show as 50. The test also avoids dividing by zero.
  const double used =
      memo.BufferSize > 2 ? std::floor(memo.TextLength * 100.0 / (memo.BufferSize - 2)) : 100.0;
  PutField(t, 28, RealText(used, 3, 0), 3);
  PutField(t, 42, OnOff(memo.InsertOn), 3);
  PutField(t, 55, OnOff(memo.IndentOn), 3);
  PutField(t, 71, OnOff(memo.WrapOn), 3);
  PutField(t, 76, memo.Modified ? "SAVE" : "", 4);
  PointerHidden hidden(ed.mouse);
  // A screen narrower than the template shows what fits.
  ed.crt.WriteCells(t, ed.StatusRow, 1, ed.StatusAttr);
}

std::string_view EditorErrorText(int code) {
  if (code < 1 || code >= static_cast<int>(kErrorTexts.size())) return kErrorTexts[0];
  return kErrorTexts[static_cast<std::size_t>(code)];
}

void ShowEditorError(MemoEditor& ed, MemoRecord&, int code) {
  ShowEditorMessage(ed, EditorErrorText(code));
}

void ShowEditorMessage(MemoEditor& ed, std::string_view message) {
  std::string text = std::string(message) + ". Press any key...";
  text.resize(std::min<std::size_t>(text.size(), 80));
  {
    // The block ends before the wait, so the pointer is back while the message stands.
    PointerHidden hidden(ed.mouse);
    ed.crt.WriteCells(PadText(text, ed.crt.ScreenColumns), ed.MessageRow, 1, ed.MessageAttr);
  }
  // Keys typed ahead are dropped, and the key that answers is consumed.
  while (ed.KeyWaitingHook && ed.KeyWaitingHook()) ed.KeyReaderHook();
  ed.KeyReaderHook();
  ed.crt.WriteCells(RepeatChar(' ', ed.crt.ScreenColumns), ed.MessageRow, 1, ed.MessageAttr);
}

}  // namespace brixel::editor
