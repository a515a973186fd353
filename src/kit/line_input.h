#pragma once
// The line-input kit: one-line prompts with an edit field, the Y/N question, a choice of
// words and an in-place field editor. Each restores the cursor, not the screen under it.
//
// Colours (the kit's own): frame 15 on 1, prompt 14 on 1, field 0 on 7 on a colour screen;
// frame and prompt 15 on 0, field 0 on 7 on a monochrome one. ChooseWord: prompt 15 on 0,
// words 7 on 0, the highlighted word 0 on 7.
//
// Editing: the field opens with the cursor after the text, in insert mode (underline
// cursor; overwrite shows a block). Backspace, Del, Left, Right, Home, End edit and move;
// mouse left/right move like Left/Right, mouse up/down like Home/End; Alt-D empties the field;
// Ins toggles insert and overwrite. A key of kit().lineInputTerminators stores the text, Esc
// keeps the old value; the prompts return the key that ended them. Other keys beep (500 Hz,
// 50 ms).
#include <cstddef>
#include <string>
#include <string_view>

#include "common/attr.h"
#include "common/geometry.h"
#include "common/keycodes.h"
#include "common/pstring.h"

namespace brixel::kit {

// Prompt at (x, y) and a field of length characters after it; typed letters upper-cased.
// frame != 0: a box in that style on rows y-1..y+1 around prompt and field, moved left when
// it would pass column 80 (and right when it would pass column 1). A prompt beginning with
// "^" goes into the top border instead and the field starts at x + 1.
KeyCode PromptUpperLine(int x, int y, int length, std::string_view prompt, int frame,
                        std::string& value);
// As PromptUpperLine, case kept.
KeyCode PromptLine(int x, int y, int length, std::string_view prompt, int frame,
                   std::string& value);
// As PromptUpperLine with a one-character field showing Y or N: Y or N answers at once, a
// terminator keeps the shown answer, Esc leaves answer unchanged; other keys beep.
KeyCode ReadYesNo(int x, int y, std::string_view prompt, int frame, bool& answer);
// Prompt at (x, y), then the blank-separated words ("_" shows as a blank) on the same row,
// or one below the other from row y when words begins with "^". The highlight starts on word
// choice (the first when out of range); Down, Right, Space and mouse down/right move it on,
// Up, Left and mouse up/left back (both wrap), Home/End to the ends; Enter, the left button
// and Esc take it. Returns the word's number, also left in choice.
int ChooseWord(int x, int y, std::string_view prompt, std::string_view words, int& choice);
// Edits value in place in a field of length cells at at, any printable character, case kept.
// Enter or the left button store it (escaped := 0); Esc keeps the old value (escaped := 1).
void EditFieldText(Point at, int length, Colours colours, std::string& value, int& escaped);

// The same for fixed-length texts.
template <std::size_t N>
KeyCode PromptUpperLine(int x, int y, int length, std::string_view prompt, int frame,
                        PString<N>& value) {
  std::string s = value.str();
  const KeyCode k = PromptUpperLine(x, y, length, prompt, frame, s);
  value = s;
  return k;
}
template <std::size_t N>
KeyCode PromptLine(int x, int y, int length, std::string_view prompt, int frame,
                   PString<N>& value) {
  std::string s = value.str();
  const KeyCode k = PromptLine(x, y, length, prompt, frame, s);
  value = s;
  return k;
}
template <std::size_t N>
void EditFieldText(Point at, int length, Colours colours, PString<N>& value, int& escaped) {
  std::string s = value.str();
  EditFieldText(at, length, colours, s, escaped);
  value = s;
}

}  // namespace brixel::kit
