#pragma once
// Drives the memo editor on a screen of its own with scripted keys: no terminal, no platform
// instance. Errors are recorded instead of shown, unless a test installs the real routine.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/crt.h"
#include "editor/edit_loop.h"
#include "editor/memo_editor.h"
#include "editor/mouse_unit.h"
#include "editor/text_buffer.h"
#include "platform/mouse.h"
#include "platform/screen.h"

namespace brixel::editor::test {

using platform::KeyWord;

// A key or a run of typed characters.
struct KeySpec {
  KeySpec(KeyWord w) : words{w} {}  // NOLINT
  KeySpec(const char* typed) {      // NOLINT
    for (const char* p = typed; *p; ++p) words.push_back(static_cast<std::uint8_t>(*p));
  }
  std::vector<KeyWord> words;
};

inline std::vector<KeyWord> Keys(std::initializer_list<KeySpec> specs) {
  std::vector<KeyWord> out;
  for (const auto& s : specs) out.insert(out.end(), s.words.begin(), s.words.end());
  return out;
}

struct EditorOptions {
  int bufferSize = 4096;
  int wrapMargin = 78;
  int maxLines = 32767;
  bool insertOn = true;
  bool indentOn = true;
  bool wrapOn = true;
  Attr textAttr = 0x1B;
  Attr controlAttr = 0x1C;
  int columns = 80;  // the screen's width
};

class EditorHarness {
 public:
  explicit EditorHarness(std::string_view text, EditorOptions o = {}) : options_(o) {
    crt.ScreenColumns = o.columns;
    buffer_.assign(static_cast<std::size_t>(o.bufferSize), 0);
    std::copy(text.begin(), text.end(), buffer_.begin());
    buffer_[text.size()] = 26;
    InitMemoEditor(memo, {{1, 3, crt.ScreenColumns, crt.ScreenLines}, o.textAttr, o.controlAttr},
                   {o.insertOn, o.indentOn, o.wrapOn, 3, 0, o.wrapMargin, o.maxLines}, buffer_);
    ed.KeyReaderHook = [this] { return nextKey(); };
    ed.KeyWaitingHook = [this] { return typedAhead_ > 0 && !keys_.empty(); };
    ed.errorHook = [this](MemoEditor&, MemoRecord&, int code) { errors.push_back(code); };
  }

  // Keys after the last are Esc, which ends the loop.
  EditorCommand run(const std::vector<KeyWord>& keys, bool readOnly = false,
                    StartCommandList start = {}) {
    keys_.assign(keys.begin(), keys.end());
    return RunEditLoop(ed, memo, readOnly, start);
  }
  // The next n keys count as typed ahead of whatever reads them.
  void typeAhead(int n) { typedAhead_ = n; }
  // Where the next click lands.
  void clickAt(int column, int row) {
    clickColumn_ = column;
    clickRow_ = row;
  }

  // The text without its closing ^Z.
  std::string text() const {
    return std::string(buffer_.begin(), buffer_.begin() + (memo.TextLength - 1));
  }
  bool endsWithOneEof() const {
    return buffer_[static_cast<std::size_t>(memo.TextLength - 1)] == 26 &&
           std::count(buffer_.begin(), buffer_.begin() + memo.TextLength, 26) == 1;
  }
  // Characters and attributes of one screen row.
  std::string row(int r) const {
    std::string s;
    for (int c = 1; c <= platform::TextScreen::columns(); ++c) {
      s.push_back(static_cast<char>(screen.at(c, r).ch));
    }
    return s;
  }
  Attr attr(int column, int r) const { return screen.at(column, r).attr; }
  std::span<std::uint8_t> buffer() { return buffer_; }

  platform::TextScreen screen;
  std::uint8_t keyboardFlags = 0;
  platform::MouseDriver driver;
  Crt crt{screen, keyboardFlags};
  MouseUnit mouse{driver, screen};
  MemoEditor ed{crt, mouse};
  MemoRecord memo;
  std::vector<int> errors;
  int keysRead = 0;
  // The message line as each key was read.
  std::vector<std::string> messageAtRead;
  // The cursor (column, row) as each key was read.
  std::vector<std::pair<int, int>> cursorAtRead;

 private:
  KeyWord nextKey() {
    ++keysRead;
    messageAtRead.push_back(row(1));
    cursorAtRead.emplace_back(screen.cursorColumn, screen.cursorRow);
    if (typedAhead_ > 0) --typedAhead_;
    if (keys_.empty()) {
      if (++extraReads_ > 50) throw std::runtime_error("the editor keeps reading past the script");
      return kw::Esc;
    }
    KeyWord w = keys_.front();
    keys_.pop_front();
    if (kw::IsClick(w)) {
      mouse.ClickColumn = clickColumn_;
      mouse.ClickRow = clickRow_;
    }
    return w;
  }

  EditorOptions options_;
  std::vector<std::uint8_t> buffer_;
  std::deque<KeyWord> keys_;
  int typedAhead_ = 0;
  int extraReads_ = 0;
  int clickColumn_ = 1;
  int clickRow_ = 1;
};

}  // namespace brixel::editor::test
