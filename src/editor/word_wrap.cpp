#include "editor/word_wrap.h"

#include <string>

#include "editor/line_edit.h"
#include "editor/memo_display.h"
#include "editor/string_unit.h"
#include "editor/text_buffer.h"

namespace brixel::editor {

int CountLeadingBlanks(std::string_view s) {
  auto last = s.find_last_not_of(' ');
  if (last == std::string_view::npos) return 0;
  return static_cast<int>(s.find_first_not_of(' '));
}

void WrapCurrentLine(EditSession& s, bool strict) {
  if (LineLimitReached(s)) return;
  MemoRecord& m = s.memo;
  // A line that found no room for its own break is longer than the line buffer; wrapping
  // the buffer would drop the rest of the line, and there is no room for it anyway.
  if (GetLineLength(m, m.CurrentLine) > static_cast<int>(s.SavedLine.size())) {
    ReportEditorError(s, EditorError::BufferFull);
    s.StepOk = false;
    return;
  }
  const std::string whole = s.LineBuffer.str();
  std::string first;
  std::string rest;
  SplitAtMargin(whole, first, rest, m.WrapMargin, false);
  s.LineBuffer = first;
  if (m.IndentOn) {
    int k = CountLeadingBlanks(s.LineBuffer.view());
    if (k > 0) rest = RepeatChar(' ', k) + rest;
  }
  if (!HasRoom(s, 2 + static_cast<int>(rest.size()))) {
    s.LineBuffer = whole;
    s.StepOk = false;
    return;
  }
  // The cursor keeps its distance from the end of the text it stood in.
  int newColumn =
      static_cast<int>(rest.size()) - (static_cast<int>(whole.size()) - m.CurrentColumn);
  if (newColumn < 1) newColumn = 1;
  StoreCurrentLine(s, true);
  DrawCurrentLine(s);
  BreakLine(s, m.CurrentLine, static_cast<int>(s.LineBuffer.size()) + 1);
  if (s.StepOk) {
    MoveToLine(s, m.CurrentLine + 1, strict);
    s.LineBuffer = rest;
    StoreCurrentLine(s, true);
    m.ScrollColumn = 0;
    m.CurrentColumn = newColumn;
    s.SavedColumn = newColumn;
  } else {
    s.LineBuffer = whole;
    StoreCurrentLine(s, true);
  }
}

bool ReformatParagraph(EditSession& s) {
  MemoRecord& m = s.memo;
  StoreCurrentLine(s, true);
  if (s.LineBuffer.empty()) {
    MoveToLine(s, m.CurrentLine + 1, true);
    return true;
  }
  const int maxLines = m.MaxLines;
  m.MaxLines = kMaxLinesLimit;
  bool refused = false;
  auto wrapWhileLong = [&] {
    while (static_cast<int>(s.LineBuffer.size()) > m.WrapMargin && s.StepOk) {
      WrapCurrentLine(s, false);
    }
    if (!s.StepOk) refused = true;
  };
  while (m.CurrentLine < m.LineCount && s.StepOk) {
    wrapWhileLong();
    if (s.StepOk) s.StepOk = GetLineLength(m, m.CurrentLine + 1) > 0;
    if (s.StepOk && s.ed.IndentEndsParagraph) {
      s.StepOk = FetchLine(m, m.CurrentLine + 1)[0] != ' ';
    }
    if (s.StepOk) {
      // The joined texts are separated by exactly one blank.
      s.LineBuffer += ' ';
      const std::size_t j = s.LineBuffer.size() + 1;
      StoreCurrentLine(s, false);
      JoinToPrevious(s, m.CurrentLine + 1);
      LoadCurrentLine(s, m.CurrentLine, false);
      std::string l = s.LineBuffer.str();
      std::size_t blanks = 0;
      while (l.size() > j + blanks && l[j - 1 + blanks] == ' ') ++blanks;
      if (blanks > 0) {
        l.erase(j - 1, blanks);
        s.LineBuffer = l;
      }
      TrimLineBuffer(s);
    }
  }
  s.StepOk = true;
  wrapWhileLong();
  DrawWindow(s);
  MoveToLine(s, m.CurrentLine + 1, true);
  m.CurrentColumn = m.CurrentLine == m.LineCount ? static_cast<int>(s.LineBuffer.size()) + 1 : 1;
  s.SavedColumn = m.CurrentColumn;
  m.MaxLines = maxLines;
  return !refused;
}

void ReformatAll(EditSession& s) {
  if (s.memo.TextLength == 1) return;
  GoToTextStart(s);
  // After a refused wrap the joined line can be broken again where it was, and the next
  // paragraph would be the same one: the reformat stops there.
  while (s.memo.CurrentLine < s.memo.LineCount) {
    if (!ReformatParagraph(s)) break;
  }
}

void GoToTextStart(EditSession& s) {
  SetTopLine(s, 1);
  MoveToLine(s, 1, true);
  s.memo.CurrentColumn = 1;
  s.SavedColumn = 1;
  DrawWindow(s);
}

}  // namespace brixel::editor
