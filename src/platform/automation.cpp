/*
 * Plays a key script as the program's input and writes screens as text. ParseKeyScript turns the
 * script into ScriptItems, which AutomationBackend hands out one by one through next. The index
 * next_ is the only reading state; it can start past the beginning, so another backend can go on
 * where one stopped. Snaps and finish both go through dump, so the file holds the screens in the
 * order they were taken.
 */
#include "platform/automation.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <string_view>

#include "common/key_words.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/runtime.h"

namespace brixel::platform {
namespace {

InputEvent MouseEvent(MouseReport::Kind kind, MouseButton b = MouseButton::Left) {
  MouseReport r;
  r.kind = kind;
  r.button = b;
  r.relative = true;
  return InputEvent::Mouse(r);
}

InputEvent MouseMove(int dc, int dr) {
  MouseReport r;
  r.kind = MouseReport::Kind::Move;
  r.relative = true;
  r.deltaColumns = dc;
  r.deltaRows = dr;
  return InputEvent::Mouse(r);
}

void AddClick(std::vector<ScriptItem>& items, MouseButton b) {
  items.push_back({false, MouseEvent(MouseReport::Kind::Press, b)});
  items.push_back({false, MouseEvent(MouseReport::Kind::Release, b)});
}

// "Click(col,row)" exactly: two plain decimal numbers on the screen, nothing around them.
bool ParseClick(std::string_view tok, int& col, int& row) {
  constexpr std::string_view kOpen = "Click(";
  if (tok.substr(0, kOpen.size()) != kOpen) return false;
  tok.remove_prefix(kOpen.size());
  // Each call eats its number and the end character: "12,5)" gives 12 and leaves "5)", the next
  // gives 5 and leaves nothing. The digit test is needed because from_chars would take a minus
  // sign; a number too large for int fails by r.ec.
  auto number = [&tok](int& out, char end) {
    if (tok.empty() || !std::isdigit(static_cast<unsigned char>(tok.front()))) return false;
    auto r = std::from_chars(tok.data(), tok.data() + tok.size(), out);
    if (r.ec != std::errc() || r.ptr == tok.data() + tok.size() || *r.ptr != end) return false;
    tok.remove_prefix(static_cast<std::size_t>(r.ptr - tok.data()) + 1);
    return true;
  };
  // The calls must run left to right, as the second number starts where the first call stopped.
  return number(col, ',') && number(row, ')') && tok.empty() && col >= 1 &&
         col <= TextScreen::columns() && row >= 1 && row <= TextScreen::rows();
}

// Moves far enough for a mouse-movement key whatever the threshold the program set.
constexpr int kFar = 80;

}  // namespace

// Items are appended, and those read before an error stay in items. A bare token runs to the next
// white space, so a quote or # inside one starts no text or comment; after a closing quote the
// next token may follow at once.
bool ParseKeyScript(const std::string& text, std::vector<ScriptItem>& items, std::string& error) {
  std::size_t i = 0;
  int line = 1;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
      continue;
    }
    if (c == '"') {
      ++i;
      std::string typed;
      bool closed = false;
      while (i < text.size()) {
        char d = text[i++];
        // A backslash escapes only a quote or another backslash; before other characters it is
        // typed itself, so "C:\DWG" needs no doubling.
        if (d == '\\' && i < text.size() && (text[i] == '"' || text[i] == '\\')) {
          typed.push_back(text[i++]);
        } else if (d == '"') {
          closed = true;
          break;
        } else {
          // A line end inside quotes is typed too, and counted to keep later messages on the right
          // line.
          if (d == '\n') ++line;
          typed.push_back(d);
        }
      }
      if (!closed) {
        error = "unterminated quoted text at line " + std::to_string(line);
        return false;
      }
      // Quoted text is UTF-8; the program gets code page 437 bytes (no glyph: dropped).
      for (unsigned char b : Utf8ToCp437(typed)) {
        items.push_back({false, InputEvent::Key(kw::Typed(b))});
      }
      continue;
    }
    std::size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    std::string tok = text.substr(start, i - start);
    int col = 0, row = 0;
    if (tok == "snap") {
      items.push_back({true, {}});
    } else if (auto w = KeyWordByName(tok)) {
      items.push_back({false, InputEvent::Key(*w)});
    } else if (tok == "ButtonLeft") {
      AddClick(items, MouseButton::Left);
    } else if (tok == "ButtonRight") {
      AddClick(items, MouseButton::Right);
    } else if (tok == "ButtonMiddle") {
      AddClick(items, MouseButton::Middle);
    } else if (tok == "MouseUp") {
      items.push_back({false, MouseMove(0, -kFar)});
    } else if (tok == "MouseDown") {
      items.push_back({false, MouseMove(0, kFar)});
    } else if (tok == "MouseLeft") {
      items.push_back({false, MouseMove(-kFar, 0)});
    } else if (tok == "MouseRight") {
      items.push_back({false, MouseMove(kFar, 0)});
    } else if (tok == "WheelUp" || tok == "WheelDown") {
      InputEvent e = MouseEvent(MouseReport::Kind::Wheel);
      e.mouse.wheel = tok == "WheelUp" ? -1 : 1;
      items.push_back({false, e});
    } else if (ParseClick(tok, col, row)) {
      // One report is reused, so move, press and release carry the same cell; the move comes first
      // to bring the pointer there.
      MouseReport r;
      r.kind = MouseReport::Kind::Move;
      r.column = col;
      r.row = row;
      items.push_back({false, InputEvent::Mouse(r)});
      r.kind = MouseReport::Kind::Press;
      items.push_back({false, InputEvent::Mouse(r)});
      r.kind = MouseReport::Kind::Release;
      items.push_back({false, InputEvent::Mouse(r)});
    } else {
      error = "unknown token '" + tok + "' at line " + std::to_string(line);
      return false;
    }
  }
  return true;
}

std::string ScreenDump(const TextScreen& screen, bool withAttributes) {
  std::string out;
  for (int row = 1; row <= TextScreen::rows(); ++row) {
    for (int col = 1; col <= TextScreen::columns(); ++col) {
      out += Cp437ToUtf8(screen.at(col, row).ch);
    }
    out += '\n';
  }
  if (withAttributes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (int row = 1; row <= TextScreen::rows(); ++row) {
      for (int col = 1; col <= TextScreen::columns(); ++col) {
        std::uint8_t a = screen.at(col, row).attr;
        // High half first: attribute 0x1F gives 1F, so a row of 80 cells takes 160 digits.
        out += kHex[a >> 4];
        out += kHex[a & 15];
      }
      out += '\n';
    }
  }
  out += "--\n";
  return out;
}

AutomationBackend::AutomationBackend(std::vector<ScriptItem> items, std::string dumpPath,
                                     bool withAttributes, std::size_t startAt)
    : items_(std::move(items)),
      next_(startAt),
      dumpPath_(std::move(dumpPath)),
      withAttributes_(withAttributes) {}

void AutomationBackend::dump(const TextScreen& screen) {
  // Without a path snaps are still consumed; they just leave no dump.
  if (dumpPath_.empty()) return;
  // Each dump opens the file anew, so append mode is what keeps the earlier screens.
  std::ofstream out(dumpPath_, std::ios::app | std::ios::binary);
  out << ScreenDump(screen, withAttributes_);
}

// No call waits: with a timeout of 0 or more, a snap or the script's end gives std::nullopt at
// once, and the snap stays unread. For the items snap, Enter, a poll gets nothing; a blocking call
// dumps the screen, steps past the snap and returns Enter.
std::optional<InputEvent> AutomationBackend::next(const TextScreen& screen, int timeoutMs) {
  bool blocking = timeoutMs < 0;
  for (;;) {
    if (next_ >= items_.size()) {
      if (!blocking) return std::nullopt;
      // The script ran out while the program waits for a key.
      throw ProgramExit{125, {}, false};
    }
    const ScriptItem& item = items_[next_];
    if (item.snap) {
      // The keys behind a snap are typed only after the screen is taken.
      if (!blocking) return std::nullopt;
      dump(screen);
      ++next_;
      continue;
    }
    ++next_;
    return item.event;
  }
}

void AutomationBackend::finish(const TextScreen& screen) {
  // A second call must not dump the last screen again.
  if (finished_) return;
  finished_ = true;
  dump(screen);
}

}  // namespace brixel::platform
