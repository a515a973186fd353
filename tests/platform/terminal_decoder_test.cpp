/*
 * Feeds byte strings as terminals send them to a TerminalDecoder and compares the key and mouse
 * events that come out. feed returns the events that are complete and keeps an unfinished tail,
 * pending tells whether there is one, and flush stands for the Esc delay running out. The key
 * tables go through ExpectKeys, which takes a new decoder for each row; other tests reuse one
 * decoder, so whatever it still holds from earlier bytes is under test too. Expected words are
 * looked up by name or written as numbers.
 */
#include "platform/terminal_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"

namespace brixel::platform {
namespace {

// An unknown name fails the test but does not end it: the 0xFFFF returned lets the comparison go
// on and print its own message.
KeyWord Named(const std::string& name) {
  auto w = KeyWordByName(name);
  EXPECT_TRUE(w.has_value()) << "no key named " << name;
  return w.value_or(0xFFFF);
}

// Key words of the events, or 0xFFFF for a mouse report.
std::vector<KeyWord> Words(const std::vector<InputEvent>& events) {
  // A mouse report keeps its place in the list, so a stray one among keys shows up as a mismatch
  // and is not lost.
  std::vector<KeyWord> out;
  for (const auto& e : events) out.push_back(e.type == InputEvent::Type::Key ? e.key : 0xFFFF);
  return out;
}

// Everything the bytes give, the Esc delay included.
std::vector<InputEvent> DecodeAll(TerminalDecoder& d, std::string_view bytes) {
  // feed has to run first: its events come from the earlier bytes, and flush then adds what the
  // held tail amounts to, which keeps typing order.
  auto events = d.feed(bytes);
  auto rest = d.flush();
  events.insert(events.end(), rest.begin(), rest.end());
  return events;
}

// One row of a key table. The terminal name only labels a failure; the decoder is never told it,
// so the rows of all tables must decode under the same rules. An empty key list means the bytes
// are swallowed without an event.
struct KeyCase {
  const char* terminal;
  std::string bytes;
  std::vector<std::string> keys;
};

// Makes bytes readable in failure messages: Esc becomes \e and other bytes outside printable ASCII
// become hex, so Esc [ Z prints as \e[Z and byte 0xC3 as \xC3.
std::string Printable(const std::string& s) {
  std::string out;
  // Unsigned matters: where char is signed, 0xC3 would reach the format as a negative int and
  // print as FFFFFFC3, cut off by the small buffer.
  for (unsigned char c : s) {
    if (c == 0x1B) {
      out += "\\e";
    } else if (c < 0x20 || c >= 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Decodes each row to its end, flush included, and compares the whole list of words, so an extra
// event fails as surely as a missing one.
void ExpectKeys(const std::vector<KeyCase>& cases) {
  for (const auto& c : cases) {
    std::vector<KeyWord> expected;
    for (const auto& k : c.keys) expected.push_back(Named(k));
    // A decoder per row keeps a tail left by one failing row from spoiling the next.
    TerminalDecoder d;
    EXPECT_EQ(Words(DecodeAll(d, c.bytes)), expected) << c.terminal << ": " << Printable(c.bytes);
    EXPECT_FALSE(d.pending());
  }
}

TEST(TerminalDecoder, XtermKeys) {
  // The second parameter is one plus the modifier bits (Shift 1, Alt 2, Ctrl 4, Meta 8): 1;3P is
  // Alt-F1, 1;5Q is Ctrl-F2, and 1;9P gives Alt again. The literal before the digit 1 is split
  // because a hex escape takes in every hex digit that follows it.
  ExpectKeys({
      {"xterm", "\x1bOP", {"F1"}},
      {"xterm", "\x1bOQ", {"F2"}},
      {"xterm", "\x1bOR", {"F3"}},
      {"xterm", "\x1bOS", {"F4"}},
      {"xterm", "\x1b[15~", {"F5"}},
      {"xterm", "\x1b[17~", {"F6"}},
      {"xterm", "\x1b[18~", {"F7"}},
      {"xterm", "\x1b[21~", {"F10"}},
      {"xterm", "\x1b[23~", {"F11"}},
      {"xterm", "\x1b[24~", {"F12"}},
      {"xterm", "\x1b[1;3P", {"Alt-F1"}},
      {"xterm", "\x1b[1;3Q", {"Alt-F2"}},
      {"xterm", "\x1b[18;3~", {"Alt-F7"}},
      {"xterm", "\x1b[1;2P", {"Shift-F1"}},
      {"xterm", "\x1b[1;5Q", {"Ctrl-F2"}},
      {"xterm", "\x1b[21;5~", {"Ctrl-F10"}},
      {"xterm", "\x1b[1;9P", {"Alt-F1"}},  // Meta reported as such
      {"xterm", "\x1b[1;5H", {"Ctrl-Home"}},
      {"xterm", "\x1b[1;5F", {"Ctrl-End"}},
      {"xterm", "\x1b[1;5D", {"Ctrl-Left"}},
      {"xterm", "\x1b[1;5C", {"Ctrl-Right"}},
      {"xterm", "\x1b[5;5~", {"Ctrl-PgUp"}},
      {"xterm", "\x1b[6;5~", {"Ctrl-PgDn"}},
      {"xterm", "\x1b[Z", {"Shift-Tab"}},
      {"xterm", "\x1b[A\x1b[B\x1b[C\x1b[D", {"Up", "Down", "Right", "Left"}},
      {"xterm", "\x1bOA\x1bOB\x1bOC\x1bOD", {"Up", "Down", "Right", "Left"}},
      {"xterm", "\x1b[H\x1bOH\x1b[F\x1bOF", {"Home", "Home", "End", "End"}},
      {"xterm", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {"Ins", "Del", "PgUp", "PgDn"}},
      {"xterm", "\x1b[1;2A", {"Up"}},  // the PC's shifted arrow is the arrow
      {"xterm",
       "\x1bx\x1bX\x1b"
       "1",
       {"Alt-X", "Alt-X", "Alt-1"}},
  });
}

TEST(TerminalDecoder, TmuxAndScreenKeys) {
  // In the rows with two Escs the second one starts a sequence and the first turns its key into
  // the Alt form, so no Esc key may come out: Esc Esc [20~ is F9 with Alt.
  ExpectKeys({
      {"tmux", "\x1bOP", {"F1"}},
      {"tmux", "\x1b[21~", {"F10"}},
      {"tmux", "\x1b[1~\x1b[4~", {"Home", "End"}},
      {"tmux", "\x1b[1;3P\x1b[1;3Q\x1b[18;3~", {"Alt-F1", "Alt-F2", "Alt-F7"}},
      {"tmux", "\x1b[1;5H\x1b[1;5F", {"Ctrl-Home", "Ctrl-End"}},
      {"tmux", "\x1b[1;2P", {"Shift-F1"}},
      {"tmux", "\x1b[Z", {"Shift-Tab"}},
      {"tmux",
       "\x1b"
       "a",
       {"Alt-A"}},
      // Older tmux and putty put Esc before the plain key for Alt.
      {"tmux", "\x1b\x1b[20~", {"Alt-F9"}},
      {"tmux", "\x1b\x1bOP", {"Alt-F1"}},
      {"tmux", "\x1b\x1b[1~", {"Alt-Home"}},
      {"screen", "\x1bOP\x1bOQ", {"F1", "F2"}},
      {"screen", "\x1b[1~\x1b[4~\x1b[2~\x1b[3~", {"Home", "End", "Ins", "Del"}},
      {"screen", "\x1bOA\x1bOD", {"Up", "Left"}},
      {"screen", "\x1b[5~\x1b[6~", {"PgUp", "PgDn"}},
      {"screen", "\x1b[1;3P", {"Alt-F1"}},  // passed through from the outer terminal
  });
}

TEST(TerminalDecoder, LinuxConsoleAndRxvtKeys) {
  // Here the modifier can sit in the final byte: ^ is Ctrl and $ is Shift, so 7~ is Home and 7^ is
  // Ctrl-Home. A lower-case arrow letter is Ctrl after Esc O but the plain arrow after Esc [. The
  // Linux F1 to F5 have a second bracket, which must not be taken for the final byte.
  ExpectKeys({
      {"linux", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {"F1", "F2", "F3", "F4", "F5"}},
      {"linux", "\x1b[17~\x1b[21~", {"F6", "F10"}},
      {"linux", "\x1b[1~\x1b[4~\x1b[2~\x1b[3~", {"Home", "End", "Ins", "Del"}},
      {"linux", "\x1b[5~\x1b[6~\x1b[A", {"PgUp", "PgDn", "Up"}},
      {"linux", "\x1b[25~\x1b[34~", {"Shift-F3", "Shift-F10"}},
      {"linux", "\x1b[G", {}},  // keypad 5: no word
      {"rxvt", "\x1b[11~\x1b[12~", {"F1", "F2"}},
      {"rxvt", "\x1b[7~\x1b[8~", {"Home", "End"}},
      {"rxvt", "\x1b[7^\x1b[8^", {"Ctrl-Home", "Ctrl-End"}},
      {"rxvt", "\x1bOd\x1bOc", {"Ctrl-Left", "Ctrl-Right"}},
      {"rxvt", "\x1b[d", {"Left"}},
      {"rxvt", "\x1b[5^\x1b[11^", {"Ctrl-PgUp", "Ctrl-F1"}},
      {"rxvt", "\x1b[23$", {"Shift-F11"}},
      {"rxvt", "\x1b\x1b[11~", {"Alt-F1"}},
  });
}

TEST(TerminalDecoder, ControlCharactersAndText) {
  // No flush is called in this test: each feed must hand over its keys at once. In the UTF-8 line
  // é gives 0x82, the double-line corner 0xC9 and the smiling face 0x01, while the euro sign
  // between them gives nothing.
  TerminalDecoder d;
  EXPECT_EQ(Words(d.feed("\x01\x1a\x03\x7f\x08\t\r")),
            (std::vector<KeyWord>{kw::CtrlA, kw::CtrlZ, kw::CtrlC, kw::BkSp, kw::BkSp, kw::Tab,
                                  kw::Enter}));
  // A word has the scan code in its high byte and the character in its low one: a and A share the
  // key 0x1E and differ in 0x61 and 0x41.
  EXPECT_EQ(Words(d.feed("aA 9")), (std::vector<KeyWord>{0x1E61, 0x1E41, kw::Space, 0x0A39}));
  // UTF-8 typed text becomes code page 437; what the PC cannot show is dropped.
  EXPECT_EQ(Words(d.feed("\xc3\xa9\xe2\x95\x94\xe2\x82\xac\xe2\x98\xba")),
            (std::vector<KeyWord>{0x0082, 0x00C9, 0x0001}));
  // Alt with keys the PC has no Alt word for.
  EXPECT_EQ(Words(d.feed("\x1b=\x1b-")), (std::vector<KeyWord>{kw::AltEquals, kw::AltMinus}));
  // The z shows that each dropped Alt key takes exactly its own bytes: é after Esc is two bytes
  // long, and neither may turn up as a key.
  EXPECT_EQ(Words(d.feed("\x1b\r\x1b;\x1b\x7f\x1b\xc3\xa9z")), (std::vector<KeyWord>{0x2C7A}));
  EXPECT_FALSE(d.pending());
}

TEST(TerminalDecoder, LoneEscWaitsForTheDelay) {
  TerminalDecoder d;
  // Nothing may come out yet, since Esc can also be the first byte of a sequence or of an Alt key.
  EXPECT_TRUE(d.feed("\x1b").empty());
  EXPECT_TRUE(d.pending());
  EXPECT_EQ(Words(d.flush()), (std::vector<KeyWord>{Named("Esc")}));
  EXPECT_FALSE(d.pending());

  // A byte within the delay makes it Alt and that key.
  EXPECT_TRUE(d.feed("\x1b").empty());
  EXPECT_EQ(Words(d.feed("x")), (std::vector<KeyWord>{Named("Alt-X")}));

  struct Case {
    std::string bytes;
    std::vector<KeyWord> keys;
  };
  // Each row ends in the middle of something, and the keys are what the tail is worth once no more
  // bytes come.
  const std::vector<Case> kHeld = {
      {"\x1b\x1b", {Named("Esc"), Named("Esc")}},
      {"\x1bO", {Named("Alt-O")}},  // Alt and capital O typed
      {"\x1b[", {}},                // Alt-[: no word on the PC
      {"\x1b[1;", {}},              // cut short: dropped
      {"\xe2\x95", {}},             // half a character
      {"ab\x1b", {0x1E61, 0x3062, Named("Esc")}},
  };
  for (const auto& c : kHeld) {
    // The one decoder serves all rows, so each must leave it empty for the next. In the last row a
    // and b come from feed and only the Esc from flush.
    auto events = d.feed(c.bytes);
    EXPECT_TRUE(d.pending()) << Printable(c.bytes);
    auto rest = d.flush();
    events.insert(events.end(), rest.begin(), rest.end());
    EXPECT_EQ(Words(events), c.keys) << Printable(c.bytes);
    EXPECT_FALSE(d.pending());
  }
}

TEST(TerminalDecoder, SequencesSplitAcrossReads) {
  TerminalDecoder d;
  EXPECT_TRUE(d.feed("\x1b[").empty());
  EXPECT_TRUE(d.feed("1;3").empty());
  EXPECT_TRUE(d.pending());
  // P completes Alt-F1, and the q in the same read must still come out as a key of its own.
  EXPECT_EQ(Words(d.feed("Pq")), (std::vector<KeyWord>{Named("Alt-F1"), 0x1071}));

  // The cut falls inside a number: the column is 1 and then 0, thus 10.
  EXPECT_TRUE(d.feed("\x1b[<0;1").empty());
  auto m = d.feed("0;5M");
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].type, InputEvent::Type::Mouse);

  EXPECT_TRUE(d.feed("\xe2\x95").empty());
  EXPECT_EQ(Words(d.feed("\x94")), (std::vector<KeyWord>{0x00C9}));

  EXPECT_TRUE(d.feed("\x1b[M ").empty());  // X10 report waits for its three bytes
  // The three bytes are each 32 above their value: space is button 0, * is column 10 and % is row
  // 5. Two of them are not enough for an event.
  EXPECT_TRUE(d.feed("*").empty());
  EXPECT_EQ(d.feed("%").size(), 1u);
  EXPECT_FALSE(d.pending());
}

TEST(TerminalDecoder, UnknownSequencesAreDroppedWhole) {
  // The last sequence is broken off by the control byte 0x01: the begun CSI is lost, but the byte
  // itself still counts and is the one key left.
  TerminalDecoder d;
  // Focus reports, a cursor report, a paste mark, keypad 5, private replies, a broken CSI.
  EXPECT_EQ(Words(DecodeAll(d, "\x1b[I\x1b[O\x1b[200~\x1b[E\x1b[?1;2c\x1b[99~\x1b[1\x01")),
            (std::vector<KeyWord>{kw::CtrlA}));
}

struct MouseCase {
  std::string bytes;
  MouseReport::Kind kind;
  MouseButton button;
  int column, row, wheel;
};

// Checks that the bytes give exactly one mouse event. The decoder is the caller's, so buttons
// pressed in one call are still held in the next. A failed ASSERT leaves this helper only, and the
// caller goes on with its next case.
void ExpectMouse(TerminalDecoder& d, const MouseCase& c) {
  auto events = d.feed(c.bytes);
  ASSERT_EQ(events.size(), 1u) << Printable(c.bytes);
  ASSERT_EQ(events[0].type, InputEvent::Type::Mouse) << Printable(c.bytes);
  const MouseReport& m = events[0].mouse;
  EXPECT_EQ(m.kind, c.kind) << Printable(c.bytes);
  // For moves and wheel turns the button of the row is not compared.
  if (c.kind == MouseReport::Kind::Press || c.kind == MouseReport::Kind::Release) {
    EXPECT_EQ(m.button, c.button) << Printable(c.bytes);
  }
  EXPECT_EQ(m.column, c.column) << Printable(c.bytes);
  EXPECT_EQ(m.row, c.row) << Printable(c.bytes);
  EXPECT_EQ(m.wheel, c.wheel) << Printable(c.bytes);
  EXPECT_FALSE(m.relative);
}

TEST(TerminalDecoder, SgrMouse) {
  using K = MouseReport::Kind;
  using B = MouseButton;
  // The first number is a sum: the low two bits are the button, 16 is Ctrl, 32 is motion and 64
  // the wheel, so 35 is a move with no button down. The final M or m tells press from release.
  const std::vector<MouseCase> kCases = {
      {"\x1b[<0;10;5M", K::Press, B::Left, 10, 5, 0},
      {"\x1b[<0;10;5m", K::Release, B::Left, 10, 5, 0},
      {"\x1b[<2;1;1M", K::Press, B::Right, 1, 1, 0},
      {"\x1b[<2;1;1m", K::Release, B::Right, 1, 1, 0},
      {"\x1b[<1;3;4M", K::Press, B::Middle, 3, 4, 0},
      {"\x1b[<16;7;8M", K::Press, B::Left, 7, 8, 0},  // with Ctrl held
      {"\x1b[<32;11;5M", K::Move, B::Left, 11, 5, 0},
      {"\x1b[<35;20;7M", K::Move, B::Left, 20, 7, 0},
      {"\x1b[<64;5;6M", K::Wheel, B::Left, 5, 6, -1},
      {"\x1b[<65;5;6M", K::Wheel, B::Left, 5, 6, 1},
      {"\x1b[<0;200;90M", K::Press, B::Left, 80, 25, 0},  // outside the screen: clamped
  };
  TerminalDecoder d;
  for (const auto& c : kCases) ExpectMouse(d, c);
  // Horizontal wheel and extra buttons: the PC mouse has none.
  EXPECT_TRUE(d.feed("\x1b[<66;5;6M\x1b[<128;5;6M").empty());
}

TEST(TerminalDecoder, X10MouseReleasesTheButtonsItSawPressed) {
  using K = MouseReport::Kind;
  using B = MouseButton;
  // Builds a report with 32 added to each value: x10(2, 30, 12) ends in the bytes 34, 62 and 44.
  // Column 150 becomes 182, which is negative in a signed char, so the decoder has to read it as
  // unsigned.
  auto x10 = [](int b, int x, int y) {
    return std::string("\x1b[M") + static_cast<char>(b + 32) + static_cast<char>(x + 32) +
           static_cast<char>(y + 32);
  };
  // The order of these calls matters. Code 3 says only that a button went up, not which, so the
  // decoder must remember the press: Right here, and Left after the later press. The wheel turn
  // between them must not count as a button held.
  TerminalDecoder d;
  ExpectMouse(d, {x10(2, 30, 12), K::Press, B::Right, 30, 12, 0});
  ExpectMouse(d, {x10(34, 31, 12), K::Move, B::Right, 31, 12, 0});
  ExpectMouse(d, {x10(3, 31, 12), K::Release, B::Right, 31, 12, 0});
  ExpectMouse(d, {x10(64, 1, 1), K::Wheel, B::Left, 1, 1, -1});
  ExpectMouse(d, {x10(0, 150, 100), K::Press, B::Left, 80, 25, 0});
  // urxvt's decimal form of the same report.
  ExpectMouse(d, {"\x1b[35;40;10M", K::Release, B::Left, 40, 10, 0});
  EXPECT_TRUE(d.feed(x10(3, 1, 1)).empty());  // nothing held any more
}

TEST(TerminalDecoder, TerminfoStringsComeFirst) {
  // A console whose F-keys collide with the X10 mouse prefix.
  TerminalDecoder d({{"\x1b[M", Named("F1")}, {"\x1b[N", Named("F2")}, {"\x1b[@", Named("Ins")}});
  // Without the table Esc [ M would wait for three more bytes of a mouse report; with it F1 comes
  // at once. Esc [ A is not in the table and still decodes as Up.
  EXPECT_EQ(Words(DecodeAll(d, "\x1b[M\x1b[N\x1b[@\x1b[A")),
            (std::vector<KeyWord>{Named("F1"), Named("F2"), Named("Ins"), Named("Up")}));
  // All three strings of the table begin with these two bytes, so they are held until the next
  // byte decides.
  EXPECT_TRUE(d.feed("\x1b[").empty());
  EXPECT_TRUE(d.pending());
  EXPECT_EQ(Words(d.feed("N")), (std::vector<KeyWord>{Named("F2")}));
}

}  // namespace
}  // namespace brixel::platform
