/*
 * Draws one-line prompts and edits the text typed into them, key by key. PromptText serves both
 * line prompts: LayOut works out the columns, DrawPrompt paints frame and prompt, and EditField
 * loops on ReadKeyCode over a copy of the text, which is stored unless Esc ended the edit.
 * ReadYesNo shares the layout and drawing but has its own key loop, EditFieldText uses only the
 * editor, and ChooseWord stands apart with a highlighted list. Whichever of them moves the cursor
 * saves it first and restores it before returning.
 */
#include "kit/line_input.h"

#include <algorithm>
#include <vector>

#include "kit/keys.h"
#include "kit/kit_state.h"
#include "kit/screen_write.h"
#include "kit/strings.h"
#include "kit/windows.h"
#include "platform/machine.h"

namespace brixel::kit {
namespace {

struct PromptColours {
  Attr frame;
  Attr prompt;
  Attr field;
};
constexpr Attr kBlackOnGrey = MakeAttr({Colour::Black, Colour::LightGrey});
constexpr Attr kWhiteOnBlack = MakeAttr({Colour::White, Colour::Black});
constexpr PromptColours kColourPrompt{MakeAttr({Colour::White, Colour::Blue}),
                                      MakeAttr({Colour::Yellow, Colour::Blue}), kBlackOnGrey};
constexpr PromptColours kMonoPrompt{kWhiteOnBlack, kWhiteOnBlack, kBlackOnGrey};

constexpr Attr kChoicePrompt = kWhiteOnBlack;
constexpr Attr kChoiceWord = MakeAttr({Colour::LightGrey, Colour::Black});
constexpr Attr kChoiceHighlight = kBlackOnGrey;

const PromptColours& ScreenPromptColours() {
  return platform::pc().screen.monochromeAdapter() ? kMonoPrompt : kColourPrompt;
}

bool Printable(KeyCode k) {
  return k >= 32 && k <= 126;
}

// Where a prompt, its field and its frame go.
struct PromptLayout {
  bool titled = false;  // the prompt is the frame's title
  int promptX = 0;
  int fieldX = 0;
  int boxLeft = 0;
  int boxRight = 0;
  std::string_view text;  // prompt without its "^"
};

// Without a title, x is the prompt's first column: x 10, prompt "Name" and length 5 put the field
// at 14..18 and the box at 9..19. With "^Name" and a frame, x is the box's left edge: the field
// starts at 11 and the right edge is 11 + max(5, 4) = 16. Without a frame the "^" is merely
// dropped.
PromptLayout LayOut(int x, int length, std::string_view prompt, int frame) {
  PromptLayout l;
  const bool caret = !prompt.empty() && prompt.front() == '^';
  l.text = caret ? prompt.substr(1) : prompt;
  l.titled = caret && frame != 0;
  const int textLen = static_cast<int>(l.text.size());
  if (l.titled) {
    l.boxLeft = x;
    l.fieldX = x + 1;
    l.boxRight = x + 1 + std::max(length, textLen);
  } else {
    l.promptX = x;
    l.fieldX = x + textLen;
    l.boxLeft = x - 1;
    l.boxRight = l.fieldX + length;
  }
  if (frame != 0) {
    // The whole prompt moves so that its frame stays on the screen.
    int shift = 0;
    if (l.boxRight > platform::kScreenColumns) shift = platform::kScreenColumns - l.boxRight;
    // The left edge is tested second, on the shifted box, so it wins: a right edge of 84 first
    // gives a shift of -4, but a box too wide for the screen starts at column 1.
    if (l.boxLeft + shift < 1) shift = 1 - l.boxLeft;
    l.boxLeft += shift;
    l.boxRight += shift;
    l.fieldX += shift;
    l.promptX += shift;
  }
  return l;
}

void DrawPrompt(const PromptLayout& l, int y, int frame) {
  const PromptColours& c = ScreenPromptColours();
  if (frame != 0) {
    // The box is filled, so it has to be drawn before the title and prompt or it would cover them.
    DrawFilledBox({l.boxLeft, y - 1, l.boxRight, y + 1}, ColoursOf(c.frame), frame);
    if (l.titled) WriteWithAttr(l.boxLeft + 1, y - 1, c.prompt, l.text);
  }
  if (!l.titled) WriteWithAttr(l.promptX, y, c.prompt, l.text);
}

// Edits text in a field of length cells at at; returns the key that ended the edit (Esc, or
// one of terminators). The text is left as edited either way.
KeyCode EditField(Point at, int length, Attr attr, std::string& text, bool upper,
                  const KeySet& terminators) {
  const auto [x, y] = at;
  // A field has at least one cell, which keeps limit - 1 below from wrapping round to a huge
  // unsigned value.
  length = std::max(length, 1);
  if (text.size() > static_cast<std::size_t>(length)) text.resize(static_cast<std::size_t>(length));
  std::size_t pos = text.size();
  bool insert = true;
  const auto limit = static_cast<std::size_t>(length);
  for (;;) {
    WriteWithAttr(x, y, attr, JustifyLeft(text, length));
    // pos may equal the length of a full field; the cursor then stays on the last cell. In a field
    // of 5 holding 5 characters, pos 5 shows at x + 4.
    PlaceCursor(x + static_cast<int>(std::min(pos, limit - 1)), y);
    if (insert) {
      NormalCursor();
    } else {
      BlockCursor();
    }
    const KeyCode k = ReadKeyCode();
    // Tested before the switch, so a key in terminators ends the edit even if it would otherwise
    // edit, move or be typed as a character.
    if (k == key::Esc || terminators.contains(k)) return k;
    switch (k) {
      case key::Backspace:
        if (pos > 0) text.erase(--pos, 1);
        break;
      case key::Del:
        if (pos < text.size()) text.erase(pos, 1);
        break;
      case key::Left:
      case key::MouseLeft:
        if (pos > 0) --pos;
        break;
      case key::Right:
      case key::MouseRight:
        if (pos < text.size()) ++pos;
        break;
      case key::Home:
      case key::MouseUp:
        pos = 0;
        break;
      case key::End:
      case key::MouseDown:
        pos = text.size();
        break;
      case key::AltD:
        text.clear();
        pos = 0;
        break;
      case key::Ins:
        insert = !insert;
        break;
      default: {
        if (!Printable(k)) {
          Beep();
          break;
        }
        const char c = upper ? UpperCaseChar(static_cast<char>(k)) : static_cast<char>(k);
        // Overwriting leaves the length alone and so works in a full field; insert mode, or
        // overwrite at the end of the text, needs a free cell.
        if (!insert && pos < text.size()) {
          text[pos++] = c;
        } else if (text.size() < limit) {
          text.insert(pos++, 1, c);
        } else {
          Beep();
        }
      }
    }
  }
}

KeyCode PromptText(Point at, int length, std::string_view prompt, int frame, std::string& value,
                   bool upper) {
  const CursorState cursor = ReadCursor();
  const PromptLayout l = LayOut(at.x, length, prompt, frame);
  DrawPrompt(l, at.y, frame);
  // Editing works on a copy because EditField changes its text even when Esc ends it.
  std::string text = value;
  const KeyCode k = EditField({l.fieldX, at.y}, length, ScreenPromptColours().field, text, upper,
                              kit().lineInputTerminators);
  if (k != key::Esc) value = text;
  RestoreCursor(cursor);
  return k;
}

struct Word {
  std::string text;
  int x = 0;
  int y = 0;
};

}  // namespace

KeyCode PromptUpperLine(int x, int y, int length, std::string_view prompt, int frame,
                        std::string& value) {
  return PromptText({x, y}, length, prompt, frame, value, true);
}

KeyCode PromptLine(int x, int y, int length, std::string_view prompt, int frame,
                   std::string& value) {
  return PromptText({x, y}, length, prompt, frame, value, false);
}

KeyCode ReadYesNo(int x, int y, std::string_view prompt, int frame, bool& answer) {
  const CursorState cursor = ReadCursor();
  const PromptLayout l = LayOut(x, 1, prompt, frame);
  DrawPrompt(l, y, frame);
  const Attr field = ScreenPromptColours().field;
  for (;;) {
    WriteWithAttr(l.fieldX, y, field, answer ? "Y" : "N");
    PlaceCursor(l.fieldX, y);
    NormalCursor();
    const KeyCode k = ReadKeyCode();
    // Only the test uses the upper-case code; the caller gets the key as it was typed, so a small
    // y is returned as such.
    const KeyCode up = UpperCaseKey(k);
    if (up == 'Y' || up == 'N') {
      answer = up == 'Y';
      WriteWithAttr(l.fieldX, y, field, answer ? "Y" : "N");
    } else if (k != key::Esc && !kit().lineInputTerminators.contains(k)) {
      Beep();
      continue;
    }
    RestoreCursor(cursor);
    return k;
  }
}

int ChooseWord(int x, int y, std::string_view prompt, std::string_view words, int& choice) {
  const bool stacked = !words.empty() && words.front() == '^';
  if (stacked) words.remove_prefix(1);
  const int startX = x + static_cast<int>(prompt.size());
  std::vector<Word> list;
  int col = startX;
  std::size_t i = 0;
  while (i < words.size()) {
    if (words[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t end = words.find(' ', i);
    if (end == std::string_view::npos) end = words.size();
    Word w{std::string(words.substr(i, end - i)), 0, 0};
    // Underscores become blanks only after the cut, so "Save_as Quit" gives two words, "Save as"
    // and "Quit".
    std::replace(w.text.begin(), w.text.end(), '_', ' ');
    if (stacked) {
      w.x = startX;
      w.y = y + static_cast<int>(list.size());
    } else {
      w.x = col;
      w.y = y;
      // One blank column separates the words: from column 20, "Yes" takes 20..22 and the next word
      // starts at 24.
      col += static_cast<int>(w.text.size()) + 1;
    }
    list.push_back(std::move(w));
    i = end;
  }
  // With no word there is nothing to choose: 0 is returned before the cursor or screen is touched,
  // and choice keeps its value.
  if (list.empty()) return 0;

  const CursorState cursor = ReadCursor();
  HideCursor();
  WriteWithAttr(x, y, kChoicePrompt, prompt);
  const int n = static_cast<int>(list.size());
  int current = (choice >= 1 && choice <= n) ? choice : 1;
  for (;;) {
    for (int j = 0; j < n; ++j) {
      const Word& w = list[static_cast<std::size_t>(j)];
      WriteWithAttr(w.x, w.y, j + 1 == current ? kChoiceHighlight : kChoiceWord, w.text);
    }
    const KeyCode k = ReadKeyCode();
    switch (k) {
      case key::Enter:
      case key::LeftButton:
      case key::Esc:
        RestoreCursor(cursor);
        choice = current;
        return current;
      case key::Down:
      case key::Right:
      case key::Space:
      case key::MouseDown:
      case key::MouseRight:
        // current counts from 1, so with n = 3 a current of 2 gives 2 % 3 + 1 = 3, and 3 gives 3 %
        // 3 + 1 = 1.
        current = current % n + 1;
        break;
      case key::Up:
      case key::Left:
      case key::MouseUp:
      case key::MouseLeft:
        current = current == 1 ? n : current - 1;
        break;
      case key::Home:
        current = 1;
        break;
      case key::End:
        current = n;
        break;
      default:
        Beep();
    }
  }
}

void EditFieldText(Point at, int length, Colours colours, std::string& value, int& escaped) {
  const CursorState cursor = ReadCursor();
  std::string text = value;
  // The ending keys are fixed here, so changes to kit().lineInputTerminators do not reach this
  // editor.
  const KeyCode k =
      EditField(at, length, MakeAttr(colours), text, false, KeySet{key::Enter, key::LeftButton});
  if (k == key::Esc) {
    escaped = 1;
  } else {
    value = text;
    escaped = 0;
  }
  RestoreCursor(cursor);
}

}  // namespace brixel::kit
