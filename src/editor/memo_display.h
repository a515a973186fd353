#pragma once
// What the memo editor shows: the text window with control characters as letters, its
// vertical and sideways scrolling, the status line and the error messages.
#include <string_view>

#include "editor/memo_editor.h"

namespace brixel::editor {

// Writes s from (column, row): characters below 32 show as the letter 64 above them in
// controlAttr.
void WriteWithControls(Crt& crt, std::string_view s, int row, int column, Attr textAttr,
                       Attr controlAttr);
// Draws s as the text of line in that line's window row.
void DrawTextLine(EditSession& s, std::string_view text, int line);
void DrawCurrentLine(EditSession& s);
void DrawWindow(EditSession& s);
// Moves the window down the text by count lines (up for a negative count).
void ScrollText(EditSession& s, int count);
void SetTopLine(EditSession& s, int line);
// Makes line current, scrolling when it lies outside the window. strict: the old line is
// written back without its closing blanks and the new one is held to 127 characters.
void MoveToLine(EditSession& s, int line, bool strict);
// Before every key: the column limit, sideways scroll, drawing, the cursor.
void DisplayStep(EditSession& s);

// The status line (installed by the program as the status hook).
void ShowEditorStatus(MemoEditor& ed, MemoRecord& memo);
// The error message on the message line, which waits for a key (the error hook).
void ShowEditorError(MemoEditor& ed, MemoRecord& memo, int code);
std::string_view EditorErrorText(int code);
// message + ". Press any key..." on the message line until one key, typed-ahead keys dropped.
void ShowEditorMessage(MemoEditor& ed, std::string_view message);

}  // namespace brixel::editor
