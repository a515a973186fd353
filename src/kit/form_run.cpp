// The form's key loop: one field current at a time, its text edited in a buffer and stored
// into its variable when the cursor leaves the field or F10 ends the form.
#include <algorithm>
#include <array>
#include <optional>

#include "kit/form.h"
#include "kit/form_error.h"
#include "kit/keys.h"
#include "kit/screen_write.h"
#include "kit/windows.h"
#include "platform/machine.h"

namespace brixel::kit {
namespace {

// Refuse stands for a key that kFormKeys does not list. run() handles StoreAndEnd itself, and
// EndAtOnce too when escEnds is set; otherwise act() answers it with a beep.
enum class FormAction : std::uint8_t {
  Refuse,
  Backspace,
  Delete,
  CursorLeft,
  CursorRight,
  FirstChar,
  LastChar,
  ToggleInsert,
  ToRightLink,
  ToLeftLink,
  ToUpLink,
  ToDownLink,
  EmptyField,
  EraseAll,
  StoreAndEnd,
  EndAtOnce,
};

struct KeyAction {
  KeyCode key;
  FormAction action;
};

// ActionFor searches this from the top. Codes 32 to 126 never get that far, since run() takes them
// as typed characters first, so an entry for a printable character would have no effect.
constexpr std::array<KeyAction, 24> kFormKeys{{
    {key::Backspace, FormAction::Backspace},    {key::Del, FormAction::Delete},
    {key::Left, FormAction::CursorLeft},        {key::Right, FormAction::CursorRight},
    {key::Home, FormAction::FirstChar},         {key::End, FormAction::LastChar},
    {key::Ins, FormAction::ToggleInsert},       {key::Tab, FormAction::ToRightLink},
    {key::Enter, FormAction::ToRightLink},      {key::CtrlRight, FormAction::ToRightLink},
    {key::MouseRight, FormAction::ToRightLink}, {key::LeftButton, FormAction::ToRightLink},
    {key::ShiftTab, FormAction::ToLeftLink},    {key::CtrlLeft, FormAction::ToLeftLink},
    {key::MouseLeft, FormAction::ToLeftLink},   {key::Up, FormAction::ToUpLink},
    {key::MouseUp, FormAction::ToUpLink},       {key::Down, FormAction::ToDownLink},
    {key::MouseDown, FormAction::ToDownLink},   {key::AltD, FormAction::EmptyField},
    {key::AltE, FormAction::EraseAll},          {key::F10, FormAction::StoreAndEnd},
    {key::Esc, FormAction::EndAtOnce},          {key::RightButton, FormAction::EndAtOnce},
}};

std::optional<FormAction> ActionFor(KeyCode k) {
  for (const KeyAction& a : kFormKeys) {
    if (a.key == k) return a.action;
  }
  return std::nullopt;
}

// Holds one run of the form. text_ is the working copy of the current field's text and pos_ the
// insertion point in it, from 0 to length(). Editing keys change only these two, and the variable
// gets the text through moveTo() or StoreAndEnd; eraseAll() is the exception, as it stores
// straight into the variables.
class FormRun {
 public:
  // Ins changes only insert_, so the setting still decides the mode in which the next run starts.
  explicit FormRun(FormTable& t) : t_(t), s_(t.settings), insert_(s_.insertAtStart) {}

  void run(int startId) {
    // The whole form is drawn only until the table is marked shown; a later run relies on what is
    // still on the screen.
    if (!t_.shown) {
      for (int id = 1; id <= count(); ++id) draw(id, field(id).read(), s_.otherFields);
      t_.shown = true;
    }
    enter(startId >= 1 && startId <= count() ? startId : 1);
    for (;;) {
      draw(current_, text_, s_.currentField);
      placeCursor();
      const KeyCode k = ReadKeyCode();
      if (k >= 32 && k <= 126) {
        type(static_cast<char>(k));
        continue;
      }
      const FormAction a = ActionFor(k).value_or(FormAction::Refuse);
      if (a == FormAction::StoreAndEnd) {
        field(current_).store(text_);
        draw(current_, text_, s_.otherFields);
        return;
      }
      // Text typed in the current field is dropped by redrawing from its variable; fields left
      // earlier have already been stored and keep their new text.
      if (a == FormAction::EndAtOnce && s_.escEnds) {
        draw(current_, field(current_).read(), s_.otherFields);
        return;
      }
      act(a);
    }
  }

 private:
  int count() const { return static_cast<int>(t_.fields.size()); }
  FormField& field(int id) { return t_.fields[static_cast<std::size_t>(id - 1)]; }
  int length() const { return static_cast<int>(text_.size()); }

  void beep() { platform::pc().tone(s_.beepHz, s_.beepMs); }

  void draw(int id, const std::string& text, Attr attr) {
    FormField& f = field(id);
    WriteWithAttr(f.at.x, f.at.y, attr, f.picture.render(text, static_cast<char>(s_.fill)));
  }

  void placeCursor() {
    const FormField& f = field(current_);
    PlaceCursor(f.at.x + f.picture.cursorOffset(pos_, length()), f.at.y);
    if (insert_) {
      NormalCursor();
    } else {
      BlockCursor();
    }
  }

  // Makes a field current with its variable's text, the cursor at its end.
  void enter(int id) {
    current_ = id;
    const FormField& f = field(id);
    text_ = f.read().substr(0, static_cast<std::size_t>(f.picture.capacity()));
    pos_ = length();
  }

  // The order matters: text_ and current_ belong to the old field until enter() replaces both, so
  // storing and redrawing come first. A link back to the same field just stores and reloads it.
  void moveTo(int id) {
    field(current_).store(text_);
    draw(current_, text_, s_.otherFields);
    enter(id);
  }

  void type(char c) {
    const FieldPicture& pic = field(current_).picture;
    const int n = length();
    if (pic.capacity() == 1) {
      // A single position takes the new character in place of the old.
      if (auto ok = AcceptedChar(pic.kindFor(0, 1), c)) {
        text_.assign(1, *ok);
        pos_ = 1;
      } else {
        beep();
      }
      return;
    }
    // Overwrite replaces a character only while the cursor stands on one; at the end of the text
    // it appends, as insert mode does, and then the capacity limits it.
    const bool replace = !insert_ && pos_ < n;
    if (!replace && n >= pic.capacity()) {
      beep();
      return;
    }
    // The text is right-aligned, so the position a character lands on depends on the resulting
    // length. With four input positions and two characters, inserting at pos_ 1 asks for index 1
    // of 3, the third position; overwriting there asks for index 1 of 2, the fourth.
    const auto ok = AcceptedChar(pic.kindFor(pos_, replace ? n : n + 1), c);
    if (!ok) {
      beep();
      return;
    }
    if (replace) {
      text_[static_cast<std::size_t>(pos_)] = *ok;
    } else {
      text_.insert(static_cast<std::size_t>(pos_), 1, *ok);
    }
    ++pos_;
  }

  void eraseAll() {
    beep();
    platform::TextScreen& screen = platform::pc().screen;
    std::array<platform::Cell, platform::kScreenColumns> row{};
    // The cells under the question are kept so that the row can be put back whatever the answer
    // is.
    for (int x = 1; x <= platform::kScreenColumns; ++x) row[x - 1] = screen.at(x, s_.questionRow);
    WriteCentred(s_.questionRow, s_.questionColours, kEraseAllQuestion);
    const KeyCode answer = ReadKeyCode();
    for (int x = 1; x <= platform::kScreenColumns; ++x) screen.at(x, s_.questionRow) = row[x - 1];
    if (answer != 'Y' && answer != 'y') return;
    for (int id = 1; id <= count(); ++id) {
      field(id).store("");
      draw(id, "", s_.otherFields);
    }
    // Reloads field 1, which also drops text_; without this the old text would be stored again on
    // leaving the field.
    enter(1);
  }

  void act(FormAction a) {
    switch (a) {
      case FormAction::Backspace:
        if (pos_ > 0) text_.erase(static_cast<std::size_t>(--pos_), 1);
        break;
      case FormAction::Delete:
        if (pos_ < length()) text_.erase(static_cast<std::size_t>(pos_), 1);
        break;
      case FormAction::CursorLeft:
        if (pos_ > 0) --pos_;
        break;
      case FormAction::CursorRight:
        if (pos_ < length()) ++pos_;
        break;
      case FormAction::FirstChar:
        pos_ = 0;
        break;
      case FormAction::LastChar:
        pos_ = length();
        break;
      case FormAction::ToggleInsert:
        insert_ = !insert_;
        break;
      case FormAction::ToRightLink:
        moveTo(field(current_).links.right);
        break;
      case FormAction::ToLeftLink:
        moveTo(field(current_).links.left);
        break;
      case FormAction::ToUpLink:
        moveTo(field(current_).links.up);
        break;
      case FormAction::ToDownLink:
        moveTo(field(current_).links.down);
        break;
      case FormAction::EmptyField:
        text_.clear();
        pos_ = 0;
        break;
      case FormAction::EraseAll:
        eraseAll();
        break;
      case FormAction::Refuse:
      case FormAction::EndAtOnce:
      case FormAction::StoreAndEnd:
        beep();
        break;
    }
  }

  FormTable& t_;
  const FormSettings& s_;
  bool insert_;
  int current_ = 1;
  std::string text_;
  int pos_ = 0;
};

}  // namespace

void RunForm(int startId) {
  if (forms().tables.empty()) FormError(5, "Fields not created");
  FormTable& t = forms().tables[static_cast<std::size_t>(forms().current)];
  if (!t.hasFields) FormError(5, "Fields not created");
  // Each field is checked before the cursor is saved or anything is drawn, because run() may read
  // and draw any of them. The index is raised by 1 to give the field's id in the message.
  for (std::size_t i = 0; i < t.fields.size(); ++i) {
    if (!t.fields[i].placed || !t.fields[i].bound) {
      FormError(9, "Field " + std::to_string(i + 1) + " has no place or variable");
    }
  }
  const CursorState cursor = ReadCursor();
  FormRun(t).run(startId);
  RestoreCursor(cursor);
}

}  // namespace brixel::kit
