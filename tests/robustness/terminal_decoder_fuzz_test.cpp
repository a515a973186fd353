// Random bytes from a terminal, in random splits: the decoder never crashes or stalls, every
// event it gives is one a PC keyboard or mouse driver could deliver, and how the bytes were
// split up does not change what comes out.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "common/key_words.h"
#include "platform/screen.h"
#include "platform/terminal_decoder.h"

namespace brixel::platform {
namespace {

// Pieces that real sequences are made of, so that random strings often come close to a key
// or a mouse report and then break off, run on or nest.
constexpr const char* kPieces[] = {
    "\x1b",
    "\x1b[",
    "\x1bO",
    "[",
    "O",
    ";",
    "1",
    "5",
    "<",
    "M",
    "m",
    "~",
    "$",
    "^",
    "@",
    "A",
    "P",
    "Z",
    "H",
    "2",
    "9",
    "99999",
    "0;",
    "64;",
    "35;",
    "\x1b[M",
    "\x1b[<",
    "\x1b[1;3",
    "\x1b[24",
    "\xc3",
    "\xa9",
    "\xe2\x94",
    "\x80",
    "\xf0\x9f\x98",
    "\x7f",
    "\x08",
    "\x00",
    "\r",
    "a",
    " ",
    // Longer than any real sequence, so that the decoder has to give up on one.
    "1;1;1;1;1;1;1;1;1;1;",
};

// Something shaped like a sequence: an introducer, parameters (sometimes far too many) and a
// final byte that may or may not be one.
std::string SequenceLike(std::mt19937& rng) {
  constexpr const char* kStarts[] = {"\x1b[",     "\x1bO",     "\x1b[<",
                                     "\x1b\x1b[", "\x1b\x1bO", "\x1b[M"};
  constexpr const char* kParams[] = {"1", "5", ";", "0", "3", "64", "<", "=", "?", "65535", "12"};
  constexpr char kFinals[] = "~^@$ABCDHFPQRSZMmabcdpqxyjM\x7f\x01 !";
  std::string s =
      kStarts[std::uniform_int_distribution<std::size_t>(0, std::size(kStarts) - 1)(rng)];
  const int params = std::uniform_int_distribution<>(0, 3)(rng) == 0
                         ? std::uniform_int_distribution<>(10, 40)(rng)
                         : std::uniform_int_distribution<>(0, 6)(rng);
  for (int i = 0; i < params; ++i)
    s += kParams[std::uniform_int_distribution<std::size_t>(0, std::size(kParams) - 1)(rng)];
  s.push_back(kFinals[std::uniform_int_distribution<std::size_t>(0, sizeof kFinals - 2)(rng)]);
  return s;
}

std::string RandomBytes(std::mt19937& rng) {
  std::string s;
  const int parts = std::uniform_int_distribution<>(1, 40)(rng);
  for (int i = 0; i < parts; ++i) {
    const int kind = std::uniform_int_distribution<>(0, 5)(rng);
    if (kind == 0) {
      s += SequenceLike(rng);
    } else if (kind <= 2) {
      s.push_back(static_cast<char>(std::uniform_int_distribution<>(0, 255)(rng)));
    } else {
      const auto n = std::size(kPieces);
      const char* piece = kPieces[std::uniform_int_distribution<std::size_t>(0, n - 1)(rng)];
      // "\x00" is one byte, not an empty text.
      s += piece[0] == '\0' ? std::string(1, '\0') : std::string(piece);
    }
  }
  return s;
}

std::string Hex(const std::string& s) {
  std::string out;
  char buf[4];
  for (unsigned char c : s) {
    std::snprintf(buf, sizeof buf, "%02X ", c);
    out += buf;
  }
  return out;
}

// What the event says, for comparing two runs.
std::string Describe(const InputEvent& e) {
  char buf[96];
  if (e.type == InputEvent::Type::Key) {
    std::snprintf(buf, sizeof buf, "key %04X", e.key);
  } else {
    const MouseReport& m = e.mouse;
    std::snprintf(buf, sizeof buf, "mouse t%d k%d b%d %d,%d w%d r%d", static_cast<int>(e.type),
                  static_cast<int>(m.kind), static_cast<int>(m.button), m.column, m.row, m.wheel,
                  m.relative ? 1 : 0);
  }
  return buf;
}

// The event is one that the keyboard or the mouse driver could have given.
::testing::AssertionResult WellFormed(const InputEvent& e) {
  using Kind = MouseReport::Kind;
  switch (e.type) {
    case InputEvent::Type::Key:
      // A word of 0 is Ctrl-Break, which a terminal cannot send (Ctrl-C is the character 3).
      if (e.key == 0) return ::testing::AssertionFailure() << "key word 0";
      return ::testing::AssertionSuccess();
    case InputEvent::Type::Mouse: {
      const MouseReport& m = e.mouse;
      if (m.relative || m.deltaColumns != 0 || m.deltaRows != 0)
        return ::testing::AssertionFailure() << "relative report from a terminal";
      if (m.column < 1 || m.column > kScreenColumns || m.row < 1 || m.row > kScreenRows)
        return ::testing::AssertionFailure() << "cell off the screen: " << Describe(e);
      if (m.kind != Kind::Move && m.kind != Kind::Press && m.kind != Kind::Release &&
          m.kind != Kind::Wheel)
        return ::testing::AssertionFailure() << "no such report kind";
      if (m.button != MouseButton::Left && m.button != MouseButton::Right &&
          m.button != MouseButton::Middle)
        return ::testing::AssertionFailure() << "no such button";
      if ((m.kind == Kind::Wheel) != (m.wheel == -1 || m.wheel == 1) ||
          (m.kind != Kind::Wheel && m.wheel != 0))
        return ::testing::AssertionFailure() << "wheel step: " << Describe(e);
      return ::testing::AssertionSuccess();
    }
    case InputEvent::Type::Resize:
    case InputEvent::Type::Closed:
      break;
  }
  return ::testing::AssertionFailure() << "the decoder made a backend event";
}

// Every event of bytes fed in the given pieces, then the Esc delay running out.
std::vector<std::string> Decode(TerminalDecoder& d, const std::string& bytes,
                                const std::vector<std::size_t>& cuts) {
  std::vector<std::string> out;
  auto take = [&](const std::vector<InputEvent>& events) {
    for (const auto& e : events) {
      EXPECT_TRUE(WellFormed(e)) << "bytes " << Hex(bytes);
      out.push_back(Describe(e));
    }
  };
  std::size_t from = 0;
  for (std::size_t cut : cuts) {
    take(d.feed(std::string_view(bytes).substr(from, cut - from)));
    from = cut;
  }
  take(d.feed(std::string_view(bytes).substr(from)));
  take(d.flush());
  EXPECT_FALSE(d.pending()) << "bytes held after the flush: " << Hex(bytes);
  return out;
}

std::vector<KeyString> TerminfoLikeKeys() {
  // What a terminal's own key strings may look like, some of them clashing with the
  // built-in sequences or being prefixes of one another.
  return {{"\x1b[11~", kw::F1}, {"\x1bOw", kw::Home},      {"\x1b[[A", kw::F1},
          {"\x1b[2", kw::Ins},  {"\x1b[2;5", kw::CtrlIns}, {"\x1bO", kw::AltO}};
}

TEST(TerminalDecoderFuzz, RandomBytesInRandomPiecesGiveWellFormedEventsWhateverTheSplit) {
  constexpr int kIterations = 4000;
  std::mt19937 rng(20260501);
  for (int i = 0; i < kIterations; ++i) {
    const std::string bytes = RandomBytes(rng);
    const bool extra = i % 4 == 3;
    TerminalDecoder whole = extra ? TerminalDecoder(TerminfoLikeKeys()) : TerminalDecoder();
    TerminalDecoder pieces = extra ? TerminalDecoder(TerminfoLikeKeys()) : TerminalDecoder();
    TerminalDecoder bytewise = extra ? TerminalDecoder(TerminfoLikeKeys()) : TerminalDecoder();

    std::vector<std::size_t> cuts;
    for (std::size_t at = 1; at < bytes.size(); ++at) {
      if (std::uniform_int_distribution<>(0, 3)(rng) == 0) cuts.push_back(at);
    }
    std::vector<std::size_t> everyByte;
    for (std::size_t at = 1; at < bytes.size(); ++at) everyByte.push_back(at);

    const auto a = Decode(whole, bytes, {});
    const auto b = Decode(pieces, bytes, cuts);
    const auto c = Decode(bytewise, bytes, everyByte);
    ASSERT_EQ(a, b) << "bytes " << Hex(bytes);
    ASSERT_EQ(a, c) << "bytes " << Hex(bytes);
    // Nothing is made out of nothing: at most one event a byte (an X10 release can name
    // up to three buttons from its six bytes).
    ASSERT_LE(a.size(), bytes.size()) << "bytes " << Hex(bytes);
  }
}

// A decoder that lived through garbage decodes the next keys as a fresh one does: no state
// is left behind by broken sequences.
TEST(TerminalDecoderFuzz, AfterGarbageAndAFlushTheNextKeysDecodeAsFresh) {
  constexpr int kIterations = 1000;
  std::mt19937 rng(77);
  const std::string keys =
      "\x1b[A"
      "x"
      "\x1b[1;5H"
      "\x1bOP"
      "\x1b[<0;10;5M"
      "\x1b[<0;10;5m";
  TerminalDecoder fresh;
  std::vector<std::string> want;
  for (const auto& e : fresh.feed(keys)) want.push_back(Describe(e));
  ASSERT_EQ(want.size(), 6u);
  for (int i = 0; i < kIterations; ++i) {
    const std::string garbage = RandomBytes(rng);
    TerminalDecoder d;
    d.feed(garbage);
    d.flush();
    std::vector<std::string> got;
    for (const auto& e : d.feed(keys)) got.push_back(Describe(e));
    for (const auto& e : d.flush()) got.push_back(Describe(e));
    ASSERT_EQ(got, want) << "after " << Hex(garbage);
  }
}

// Very long runs that never finish a sequence are given up on, not held without end.
TEST(TerminalDecoderFuzz, EndlessParametersAreNotHeldForever) {
  const std::string starts[] = {"\x1b[", "\x1bO", "\x1b[<", "\x1b\x1b["};
  for (const auto& start : starts) {
    TerminalDecoder d;
    d.feed(start);
    for (int i = 0; i < 10000; ++i) d.feed(i % 2 ? ";" : "1");
    SCOPED_TRACE(Hex(start));
    // Whatever was held is bounded: the decoder answers at once, and a key after it comes out.
    auto events = d.feed("\x1b[A");
    auto rest = d.flush();
    events.insert(events.end(), rest.begin(), rest.end());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().type, InputEvent::Type::Key);
    EXPECT_EQ(events.back().key, kw::Up);
  }
}

}  // namespace
}  // namespace brixel::platform
