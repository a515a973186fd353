#pragma once
// The primitives that change the stored text during an edit loop: writing the line buffer
// back, making a line current, breaking, removing and joining lines, and the room and
// line-limit tests.
#include "editor/memo_editor.h"

namespace brixel::editor {

// True when the text can grow by n bytes (counting the line buffer's pending change) and
// still keep 2 bytes spare; otherwise error 1.
bool HasRoom(EditSession& s, int n);
void TrimLineBuffer(EditSession& s);
// Writes the line buffer over the current line when it differs from the saved line.
void StoreCurrentLine(EditSession& s, bool trim);
// A line that found no room for its break can stay longer than the line buffer, which
// then holds its start. This writes the line buffer back and drops the rest of the stored
// line too, for the commands that empty the line from the cursor on.
void DropLineTail(EditSession& s);
// Makes line current. A line longer than 127 (strict) or 255 characters is broken first
// (error 2), before its last blank within the limit.
void LoadCurrentLine(EditSession& s, int line, bool strict);
// Puts a CR LF before column of line, dropping the blanks in front of it. False (and
// StepOk false) when the line limit or the room refuses it.
bool BreakLine(EditSession& s, int line, int column, bool checkLineLimit = true);
// Removes a line that is not the last, with its CR LF.
void RemoveLine(EditSession& s, int line);
// Joins line (after the first) to the end of the line before it.
void JoinToPrevious(EditSession& s, int line);
// LineCount has reached MaxLines: error 3, StepOk false.
bool LineLimitReached(EditSession& s);
// LineCount is above MaxLines: the window is drawn, then error 4.
void CheckLineLimit(EditSession& s);
void ReportEditorError(EditSession& s, EditorError code);

}  // namespace brixel::editor
