#include "platform/terminal_decoder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "common/key_words.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace brixel::platform {
namespace {

constexpr char kEsc = '\x1b';
// Longer than any key or mouse sequence: a run of parameters this long is noise.
constexpr std::size_t kMaxSequence = 32;

// xterm's modifier parameter is 1 + these bits.
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;
constexpr int kMeta = 8;

// One decoded item. Extended keys keep their name and modifiers so that an Esc prefix can
// still add Alt to them.
struct Token {
  enum class Kind { None, Word, Extended, Mouse, X10Mouse };
  Kind kind = Kind::None;
  KeyWord word = 0;
  std::string_view base;
  int modifiers = 0;  // kShift | kAlt | kCtrl
  MouseReport mouse{};
  int x10Button = 0;  // 0..2, 3 = released (X10 does not say which)
};

enum class Status { Done, NeedMore };
struct Step {
  Status status = Status::Done;
  std::size_t used = 0;
  Token token{};
};

Step NeedMore() {
  return Step{Status::NeedMore, 0, {}};
}
Step Dropped(std::size_t used) {
  return Step{Status::Done, used, {}};
}
Step Key(std::size_t used, KeyWord w) {
  Token t;
  t.kind = Token::Kind::Word;
  t.word = w;
  return Step{Status::Done, used, t};
}
Step Extended(std::size_t used, std::string_view base, int modifiers) {
  Token t;
  t.kind = Token::Kind::Extended;
  t.base = base;
  t.modifiers = modifiers;
  return Step{Status::Done, used, t};
}

// The xterm modifier parameter (1 + bits) as our bits; Meta counts as Alt.
int ModifierBits(int parameter) {
  if (parameter < 2) return 0;
  int bits = parameter - 1;
  if (bits & kMeta) bits |= kAlt;
  return bits & (kShift | kAlt | kCtrl);
}

// CSI n ~ keys: xterm, the Linux console, screen, tmux and rxvt (whose shifted F-keys from F3
// on are F13 and up, sent as 25~..34~; F1 and F2 shifted are F11 and F12 there).
struct TildeKey {
  int number;
  std::string_view base;
  int modifiers;
};
constexpr std::array<TildeKey, 28> kTildeKeys{{
    {1, "Home", 0},     {2, "Ins", 0},      {3, "Del", 0},      {4, "End", 0},
    {5, "PgUp", 0},     {6, "PgDn", 0},     {7, "Home", 0},     {8, "End", 0},
    {11, "F1", 0},      {12, "F2", 0},      {13, "F3", 0},      {14, "F4", 0},
    {15, "F5", 0},      {17, "F6", 0},      {18, "F7", 0},      {19, "F8", 0},
    {20, "F9", 0},      {21, "F10", 0},     {23, "F11", 0},     {24, "F12", 0},
    {25, "F3", kShift}, {26, "F4", kShift}, {28, "F5", kShift}, {29, "F6", kShift},
    {31, "F7", kShift}, {32, "F8", kShift}, {33, "F9", kShift}, {34, "F10", kShift},
}};

// Final letters of CSI and SS3 keys.
struct LetterKey {
  char final;
  std::string_view base;
  int modifiers;
};
constexpr std::array<LetterKey, 14> kLetterKeys{{
    {'A', "Up", 0},
    {'B', "Down", 0},
    {'C', "Right", 0},
    {'D', "Left", 0},
    {'H', "Home", 0},
    {'F', "End", 0},
    {'P', "F1", 0},
    {'Q', "F2", 0},
    {'R', "F3", 0},
    {'S', "F4", 0},
    // rxvt: shifted arrows as CSI a..d, control arrows as SS3 a..d (chosen by the caller).
    {'a', "Up", kShift},
    {'b', "Down", kShift},
    {'c', "Right", kShift},
    {'d', "Left", kShift},
}};

// The keypad in application mode (SS3 p..y and friends): the key words of the PC keypad
// with Num Lock on.
struct KeypadKey {
  char final;
  KeyWord word;
};
constexpr std::array<KeypadKey, 17> kKeypad{{
    {'p', kw::Pad0},
    {'q', kw::Pad1},
    {'r', kw::Pad2},
    {'s', kw::Pad3},
    {'t', kw::Pad4},
    {'u', kw::Pad5},
    {'v', kw::Pad6},
    {'w', kw::Pad7},
    {'x', kw::Pad8},
    {'y', kw::Pad9},
    {'n', kw::PadDot},
    {'M', kw::Enter},
    {'j', kw::PadStar},
    {'k', kw::PadPlus},
    {'m', kw::PadMinus},
    {'o', kw::Typed('/')},
    {'l', kw::Typed(',')},
}};

// Control characters the letters do not cover.
constexpr std::array<std::pair<unsigned char, KeyWord>, 7> kControls{{
    {0x00, kw::Ctrl2},
    {0x1C, kw::CtrlBackslash},
    {0x1D, kw::CtrlRightBracket},
    {0x1E, kw::Ctrl6},
    {0x1F, kw::CtrlMinus},
    {0x7F, kw::BkSp},  // the Backspace key of most terminals
    {0x08, kw::BkSp},
}};

std::vector<int> Numbers(std::string_view params) {
  std::vector<int> out;
  std::size_t start = 0;
  while (true) {
    std::size_t end = params.find(';', start);
    std::string_view part = params.substr(start, end == std::string_view::npos ? end : end - start);
    int value = 0;
    std::from_chars(part.data(), part.data() + part.size(), value);
    out.push_back(value);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

// The modifier of a lettered key: CSI 1;5H, or the old form without the key number, CSI 5H.
int ModifierParameter(const std::vector<int>& n) {
  if (n.size() >= 2) return n[1];
  if (n.size() == 1 && n[0] > 1) return n[0];
  return 1;
}

MouseButton ButtonOf(int b) {
  switch (b & 3) {
    case 1:
      return MouseButton::Middle;
    case 2:
      return MouseButton::Right;
    default:
      return MouseButton::Left;
  }
}

// The mouse report of SGR-style button bits at a 1-based cell; nothing for buttons the PC
// mouse does not have.
std::optional<MouseReport> MouseOf(int b, int column, int row, bool release) {
  MouseReport m;
  m.column = std::clamp(column, 1, kScreenColumns);
  m.row = std::clamp(row, 1, kScreenRows);
  if (b & 128) return std::nullopt;  // buttons 8 and up
  if (b & 64) {
    if (release || (b & 3) > 1) return std::nullopt;  // horizontal wheel
    m.kind = MouseReport::Kind::Wheel;
    m.wheel = (b & 3) == 0 ? -1 : 1;
    return m;
  }
  m.button = ButtonOf(b);
  if (b & 32) {
    m.kind = MouseReport::Kind::Move;
  } else {
    m.kind = release ? MouseReport::Kind::Release : MouseReport::Kind::Press;
  }
  return m;
}

Step MouseStep(std::size_t used, std::optional<MouseReport> m) {
  if (!m) return Dropped(used);
  Token t;
  t.kind = Token::Kind::Mouse;
  t.mouse = *m;
  return Step{Status::Done, used, t};
}

// X10 and urxvt reports: button bits + 32, release as button 3 without saying which.
Step X10Step(std::size_t used, int b, int column, int row) {
  if ((b & (64 | 128)) == 0 && (b & 3) == 3) {
    Token t;
    t.kind = Token::Kind::X10Mouse;
    t.x10Button = 3;
    t.mouse.column = std::clamp(column, 1, kScreenColumns);
    t.mouse.row = std::clamp(row, 1, kScreenRows);
    return Step{Status::Done, used, t};
  }
  auto m = MouseOf(b, column, row, false);
  if (!m) return Dropped(used);
  Token t;
  t.kind = Token::Kind::X10Mouse;
  t.mouse = *m;
  t.x10Button = m->kind == MouseReport::Kind::Press ? (b & 3) : -1;
  return Step{Status::Done, used, t};
}

Step LetterStep(std::size_t used, char final, int modifiers) {
  for (const auto& k : kLetterKeys) {
    if (k.final == final) return Extended(used, k.base, modifiers | k.modifiers);
  }
  return Dropped(used);
}

// s starts with ESC [.
Step ParseCsi(std::string_view s) {
  if (s.size() < 3) return NeedMore();
  if (s[2] == '[') {  // Linux console F1..F5: ESC [ [ A..E
    if (s.size() < 4) return NeedMore();
    constexpr std::string_view kNames[] = {"F1", "F2", "F3", "F4", "F5"};
    if (s[3] >= 'A' && s[3] <= 'E') return Extended(4, kNames[s[3] - 'A'], 0);
    return Dropped(4);
  }
  if (s[2] == 'M') {  // X10 mouse: ESC [ M b x y, each plus 32
    if (s.size() < 6) return NeedMore();
    auto v = [&](std::size_t i) { return static_cast<unsigned char>(s[i]) - 32; };
    return X10Step(6, v(3), v(4), v(5));
  }
  // Whether the final byte came within kMaxSequence bytes is decided at that length, not at
  // however much had arrived, so the split of the bytes does not change the result.
  const bool overlong = s.size() > kMaxSequence;
  s = s.substr(0, kMaxSequence);
  std::size_t i = 2;
  while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3F) ++i;
  std::string_view params = s.substr(2, i - 2);
  bool plainNumbers = params.find_first_not_of("0123456789;") == std::string_view::npos;
  // rxvt ends shifted keys with '$', which the grammar would take for an intermediate.
  if (i < s.size() && s[i] == '$' && plainNumbers) {
    auto n = Numbers(params);
    for (const auto& k : kTildeKeys) {
      if (k.number == n[0]) return Extended(i + 1, k.base, k.modifiers | kShift);
    }
    return Dropped(i + 1);
  }
  while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F) ++i;
  if (i >= s.size()) return overlong ? Dropped(kMaxSequence) : NeedMore();
  char final = s[i];
  std::size_t used = i + 1;
  if (final < 0x40 || final > 0x7E) return Dropped(i);  // broken off: drop what came so far
  if (i != 2 + params.size()) return Dropped(used);     // intermediates: not a key

  if (!params.empty() && params[0] == '<') {
    if (final != 'M' && final != 'm') return Dropped(used);
    auto n = Numbers(params.substr(1));
    if (n.size() != 3) return Dropped(used);
    return MouseStep(used, MouseOf(n[0], n[1], n[2], final == 'm'));
  }
  if (!plainNumbers) return Dropped(used);  // replies to queries, private forms
  auto n = Numbers(params);
  switch (final) {
    case '~':
    case '^':
    case '@': {
      int modifiers = ModifierBits(n.size() >= 2 ? n[1] : 1);
      if (final == '^') modifiers = kCtrl;           // rxvt control
      if (final == '@') modifiers = kCtrl | kShift;  // rxvt control and shift
      for (const auto& k : kTildeKeys) {
        if (k.number == n[0]) return Extended(used, k.base, modifiers | k.modifiers);
      }
      return Dropped(used);
    }
    case 'Z':
      return Key(used, kw::ShiftTab);
    case 'M':  // urxvt mouse: CSI b;x;y M, b plus 32
      if (n.size() == 3) return X10Step(used, n[0] - 32, n[1], n[2]);
      return Dropped(used);
    default:
      return LetterStep(used, final, ModifierBits(ModifierParameter(n)));
  }
}

// s starts with ESC O.
Step ParseSs3(std::string_view s) {
  const bool overlong = s.size() > kMaxSequence;
  s = s.substr(0, kMaxSequence);
  std::size_t i = 2;
  // Some terminals put the modifier in: ESC O 5 P, ESC O 1;5 P.
  while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) ++i;
  if (i >= s.size()) return overlong ? Dropped(kMaxSequence) : NeedMore();
  char final = s[i];
  std::size_t used = i + 1;
  int modifiers = 0;
  if (i > 2) {
    auto n = Numbers(s.substr(2, i - 2));
    modifiers = ModifierBits(n.back());
  }
  for (const auto& k : kKeypad) {
    if (k.final == final) return Key(used, k.word);
  }
  if (final >= 'a' && final <= 'd') {  // rxvt control arrows
    return LetterStep(used, static_cast<char>(final - 'a' + 'A'), modifiers | kCtrl);
  }
  if (final < 0x40 || final > 0x7E) return Dropped(i);
  return LetterStep(used, final, modifiers);
}

std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// A character typed as UTF-8: its code page 437 byte, typed as with Alt and the keypad.
Step ParseUtf8(std::string_view s) {
  std::size_t n = Utf8Length(static_cast<unsigned char>(s[0]));
  if (n == 0) return Dropped(1);
  for (std::size_t k = 1; k < n; ++k) {
    if (k >= s.size()) return NeedMore();
    if ((static_cast<unsigned char>(s[k]) & 0xC0) != 0x80) return Dropped(k);
  }
  char32_t cp = static_cast<unsigned char>(s[0]) & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) cp = cp << 6 | (static_cast<unsigned char>(s[k]) & 0x3F);
  auto b = UnicodeToCp437(cp);
  if (!b) return Dropped(n);
  return Key(n, kw::AltCode(*b));
}

Step ParsePlain(unsigned char c) {
  for (const auto& [ch, word] : kControls) {
    if (ch == c) return Key(1, word);
  }
  return Key(1, kw::Typed(c));
}

// s starts with ESC; final: no more bytes will come.
Step ParseEscape(std::string_view s, bool final) {
  if (s.size() < 2) return final ? Key(1, kw::Esc) : NeedMore();
  char c = s[1];
  Step step;
  if (c == '[') {
    step = ParseCsi(s);
  } else if (c == 'O') {
    step = ParseSs3(s);
  } else if (c == kEsc) {
    // Esc before a key sequence: Alt and that key (older tmux, putty, rxvt).
    if (s.size() < 3) return final ? Key(1, kw::Esc) : NeedMore();
    if (s[2] != '[' && s[2] != 'O') return Key(1, kw::Esc);
    Step inner = ParseEscape(s.substr(1), final);
    if (inner.status == Status::NeedMore) return final ? Key(1, kw::Esc) : NeedMore();
    if (inner.token.kind != Token::Kind::Extended) return Key(1, kw::Esc);
    inner.token.modifiers |= kAlt;
    inner.used += 1;
    return inner;
  } else {
    auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) {  // Alt and a character the PC has no Alt word for
      Step ch = ParseUtf8(s.substr(1));
      if (ch.status == Status::NeedMore) return final ? Dropped(s.size()) : NeedMore();
      return Dropped(ch.used + 1);
    }
    KeyWord alt = (u >= 0x20 && u < 0x7F) ? kw::Alt(c) : 0;
    return alt != 0 ? Key(2, alt) : Dropped(2);
  }
  if (step.status == Status::NeedMore && final) {
    // ESC [ or ESC O alone are Alt-[ and Alt-O typed; a sequence cut short is dropped.
    if (s.size() == 2) {
      KeyWord alt = kw::Alt(c);
      return alt != 0 ? Key(2, alt) : Dropped(2);
    }
    return Dropped(s.size());
  }
  return step;
}

// The terminal's own key strings: the longest that matches, or NeedMore while one may.
std::optional<Step> MatchExtra(const std::vector<KeyString>& extra, std::string_view s,
                               bool final) {
  const KeyString* best = nullptr;
  bool mayGrow = false;
  for (const auto& k : extra) {
    if (k.bytes.size() < 2) continue;
    if (s.substr(0, k.bytes.size()) == k.bytes) {
      if (!best || k.bytes.size() > best->bytes.size()) best = &k;
    } else if (s.size() < k.bytes.size() && std::string_view(k.bytes).substr(0, s.size()) == s) {
      mayGrow = true;
    }
  }
  // A longer string may still come: taking the shorter one now would make the result
  // depend on how the bytes were split up.
  if (mayGrow && !final) return NeedMore();
  if (best) return Key(best->bytes.size(), best->word);
  return std::nullopt;
}

}  // namespace

std::vector<InputEvent> TerminalDecoder::feed(std::string_view bytes) {
  held_.append(bytes);
  return decode(false);
}

std::vector<InputEvent> TerminalDecoder::flush() {
  return decode(true);
}

std::vector<InputEvent> TerminalDecoder::decode(bool final) {
  std::vector<InputEvent> out;
  std::size_t pos = 0;
  while (pos < held_.size()) {
    std::string_view s = std::string_view(held_).substr(pos);
    auto c = static_cast<unsigned char>(s[0]);
    Step step;
    if (auto match = MatchExtra(extra_, s, final)) {
      step = *match;
    } else if (c == kEsc) {
      step = ParseEscape(s, final);
    } else if (c >= 0x80) {
      step = ParseUtf8(s);
      if (step.status == Status::NeedMore && final) step = Dropped(s.size());
    } else {
      step = ParsePlain(c);
    }
    if (step.status == Status::NeedMore) break;
    pos += std::max<std::size_t>(step.used, 1);

    const Token& t = step.token;
    switch (t.kind) {
      case Token::Kind::None:
        break;
      case Token::Kind::Word:
        out.push_back(InputEvent::Key(t.word));
        break;
      case Token::Kind::Extended:
        if (KeyWord w = ModifiedKeyWord(t.base, t.modifiers + 1); w != 0) {
          out.push_back(InputEvent::Key(w));
        }
        break;
      case Token::Kind::Mouse:
        out.push_back(InputEvent::Mouse(t.mouse));
        break;
      case Token::Kind::X10Mouse:
        if (t.x10Button == 3) {
          for (int b = 0; b < 3; ++b) {
            if (!(x10Buttons_ & (1 << b))) continue;
            MouseReport m = t.mouse;
            m.kind = MouseReport::Kind::Release;
            m.button = ButtonOf(b);
            out.push_back(InputEvent::Mouse(m));
          }
          x10Buttons_ = 0;
        } else {
          if (t.x10Button >= 0) x10Buttons_ |= 1 << t.x10Button;
          out.push_back(InputEvent::Mouse(t.mouse));
        }
        break;
    }
  }
  held_.erase(0, pos);
  return out;
}

}  // namespace brixel::platform
