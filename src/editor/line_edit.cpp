#include "editor/line_edit.h"

#include <algorithm>
#include <cstring>

#include "editor/memo_display.h"
#include "editor/text_buffer.h"

namespace brixel::editor {
namespace {

void MarkChanged(EditSession& s) {
  s.memo.Modified = true;
  s.ChangedBefore = true;
}

// Moves the bytes from..TextLength (the ^Z included) to start at to.
void MoveTail(MemoRecord& m, int from, int to) {
  std::memmove(&m.at(to), &m.at(from), static_cast<std::size_t>(m.TextLength - from + 1));
}

// A line start that stays valid after a change at or after the current line.
void RememberTopLine(MemoRecord& m, int changedLine) {
  if (m.TopLine <= changedLine) {
    m.CacheLine = m.TopLine;
    m.CachePos = m.TopLinePos;
  } else {
    m.CacheLine = 1;
    m.CachePos = 1;
  }
}

}  // namespace

void ReportEditorError(EditSession& s, EditorError code) {
  if (s.ed.errorHook) s.ed.errorHook(s.ed, s.memo, static_cast<int>(code));
}

bool HasRoom(EditSession& s, int n) {
  const long need =
      static_cast<long>(s.memo.TextLength) + 2 +
      (static_cast<long>(s.LineBuffer.size()) - static_cast<long>(s.SavedLine.size())) + n;
  if (need <= s.memo.BufferSize) return true;
  ReportEditorError(s, EditorError::BufferFull);
  return false;
}

void TrimLineBuffer(EditSession& s) {
  std::size_t n = s.LineBuffer.size();
  while (n > 0 && s.LineBuffer[n - 1] == ' ') --n;
  s.LineBuffer.truncate(n);
}

void StoreCurrentLine(EditSession& s, bool trim) {
  if (trim) TrimLineBuffer(s);
  if (s.LineBuffer == s.SavedLine) return;
  MemoRecord& m = s.memo;
  const int p = m.CurrentLinePos;
  // The saved line is what stands there; a stored line longer than the line buffer keeps
  // the bytes past it.
  const int old = static_cast<int>(s.SavedLine.size());
  const int len = static_cast<int>(s.LineBuffer.size());
  const int d = len - old;
  if (p + old > m.TextLength || m.TextLength + d > m.BufferSize) {
    ReportEditorError(s, EditorError::BufferFull);
    return;
  }
  MoveTail(m, p + old, p + len);
  std::memcpy(&m.at(p), s.LineBuffer.view().data(), static_cast<std::size_t>(len));
  m.TextLength += d;
  // The window can scroll past the current line before it is written back (scrolling the
  // text up): its first line then moves with the change.
  if (m.CurrentLine < m.TopLine) m.TopLinePos += d;
  RememberTopLine(m, m.CurrentLine);
  s.SavedLine = s.LineBuffer;
  MarkChanged(s);
}

void DropLineTail(EditSession& s) {
  MemoRecord& m = s.memo;
  if (GetLineLength(m, m.CurrentLine) <= static_cast<int>(s.SavedLine.size())) return;
  StoreCurrentLine(s, true);
  if (!(s.LineBuffer == s.SavedLine)) return;  // not written back
  const int end = m.CurrentLinePos + static_cast<int>(s.LineBuffer.size());
  const int tail = GetLineLength(m, m.CurrentLine) - static_cast<int>(s.LineBuffer.size());
  if (tail <= 0) return;
  MoveTail(m, end + tail, end);
  m.TextLength -= tail;
  MarkChanged(s);
}

void LoadCurrentLine(EditSession& s, int line, bool strict) {
  MemoRecord& m = s.memo;
  // Pending changes of the line buffer are not part of the text any more.
  s.LineBuffer = s.SavedLine;
  m.CurrentLinePos = FindLineStart(m, line);
  m.CurrentLine = line;
  int len = GetLineLength(m, line);
  const int limit = strict ? kMaxLineLength : kLineBufferSize;
  if (len > limit) {
    int k = limit;
    for (int c = limit; c >= 2; --c) {
      if (m.at(m.CurrentLinePos + c - 1) == ' ') {
        k = c;
        break;
      }
    }
    // The line limit never refuses this break; without room the line stays as it is.
    if (BreakLine(s, line, k, false)) {
      ReportEditorError(s, EditorError::LineTooLong);
      s.RedrawWanted = true;
      len = GetLineLength(m, line);
    }
  }
  m.CurrentLinePos = FindLineStart(m, line);
  s.LineBuffer.assign(std::string_view(reinterpret_cast<const char*>(&m.at(m.CurrentLinePos)),
                                       static_cast<std::size_t>(std::min(len, kLineBufferSize))));
  s.SavedLine = s.LineBuffer;
  s.SavedColumn = m.CurrentColumn;
  m.Modified = s.ChangedBefore;
}

bool BreakLine(EditSession& s, int line, int column, bool checkLineLimit) {
  if (checkLineLimit && LineLimitReached(s)) return false;
  MemoRecord& m = s.memo;
  const int brk = std::min(FindLineStart(m, line) + column - 1, m.TextLength);
  int t = brk;
  while (t - 1 >= 1 && m.at(t - 1) == ' ') --t;
  const int n = 2 - (brk - t);
  s.StepOk = HasRoom(s, n);
  if (!s.StepOk) return false;
  MoveTail(m, brk, t + 2);
  m.at(t) = kCR;
  m.at(t + 1) = kLF;
  ++m.LineCount;
  m.TextLength += n;
  MarkChanged(s);
  return true;
}

void RemoveLine(EditSession& s, int line) {
  MemoRecord& m = s.memo;
  if (line >= m.LineCount) return;
  const int p = FindLineStart(m, line);
  const int len = GetLineLength(m, line) + 2;
  if (p + len > m.TextLength || m.at(p + len - 1) != kLF) return;
  MoveTail(m, p + len, p);
  --m.LineCount;
  m.TextLength -= len;
  MarkChanged(s);
}

void JoinToPrevious(EditSession& s, int line) {
  MemoRecord& m = s.memo;
  if (line < 2 || line > m.LineCount) return;
  const int p = FindLineStart(m, line);
  if (p < 3 || m.at(p - 1) != kLF || m.at(p - 2) != kCR) return;
  MoveTail(m, p, p - 2);
  --m.LineCount;
  m.TextLength -= 2;
  RememberTopLine(m, line - 1);
  MarkChanged(s);
}

bool LineLimitReached(EditSession& s) {
  if (s.memo.LineCount < s.memo.MaxLines) return false;
  ReportEditorError(s, EditorError::LineLimitReached);
  s.StepOk = false;
  return true;
}

void CheckLineLimit(EditSession& s) {
  if (s.memo.LineCount <= s.memo.MaxLines) return;
  DrawWindow(s);
  ReportEditorError(s, EditorError::LineLimitExceeded);
}

}  // namespace brixel::editor
