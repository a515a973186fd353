#pragma once
// Word wrap while typing and the paragraph reformat.
#include <string_view>

#include "editor/memo_editor.h"

namespace brixel::editor {

// Blanks at the start of s once its closing blanks are cut (0 for a line of blanks).
int CountLeadingBlanks(std::string_view s);
// Splits the current line at the wrap margin; the part past it moves to a new line with the
// cursor. Refused (StepOk false) by the line limit or the room.
void WrapCurrentLine(EditSession& s, bool strict);
// Joins the lines from the current one to the next empty line and splits them again at the
// margin; the cursor goes to the line after the paragraph. False when a wrap was refused
// for want of room (the paragraph is then partly reformatted).
bool ReformatParagraph(EditSession& s);
void ReformatAll(EditSession& s);
// The first line of the text at column 1, the window at its top.
void GoToTextStart(EditSession& s);

}  // namespace brixel::editor
