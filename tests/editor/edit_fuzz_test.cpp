// Random key runs on random texts (fixed seeds): the text keeps its shape after every run (one
// ^Z at the end, line count, room, line starts, no lone CR or LF), the window shows the text,
// and keys that delete nothing lose no character. Tight buffers and lines longer than the
// line buffer are where the faults hid.
#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>
#include <vector>

#include "editor/text_buffer.h"
#include "editor_harness.h"

namespace brixel::editor::test {
namespace {

constexpr unsigned kSeeds = 300;

int Pick(std::mt19937& rng, int low, int high) {
  return std::uniform_int_distribution<>(low, high)(rng);
}

std::string RandomText(std::mt19937& rng) {
  std::string text;
  const int lines = Pick(rng, 1, 40);
  for (int i = 0; i < lines; ++i) {
    const int kind = Pick(rng, 0, 4);
    const int len = kind == 0 ? 0 : kind == 1 ? Pick(rng, 70, 400) : Pick(rng, 1, 60);
    for (int c = 0; c < len; ++c) {
      const int r = Pick(rng, 0, 5);
      text.push_back(r == 0 ? ' ' : static_cast<char>('a' + r));
    }
    if (i + 1 < lines) text += "\r\n";
  }
  return text;
}

EditorOptions RandomOptions(std::mt19937& rng, const std::string& text) {
  EditorOptions o;
  const int size = static_cast<int>(text.size());
  o.bufferSize = Pick(rng, 0, 2) == 0 ? size + Pick(rng, 3, 40) : size + 4096;
  o.wrapMargin = Pick(rng, 1, 127);
  o.insertOn = Pick(rng, 0, 3) != 0;
  o.maxLines = Pick(rng, 0, 1) == 0 ? Pick(rng, 1, 50) : 32767;
  return o;
}

using KeyPool = std::vector<std::vector<KeyWord>>;

std::vector<KeyWord> RandomKeys(std::mt19937& rng, const KeyPool& pool, int count) {
  std::vector<KeyWord> keys;
  for (int i = 0; i < count; ++i) {
    const auto& ks =
        pool[static_cast<std::size_t>(Pick(rng, 0, static_cast<int>(pool.size()) - 1))];
    keys.insert(keys.end(), ks.begin(), ks.end());
  }
  return keys;
}

// Start of line from a scan of the bytes, not through the editor's remembered line start.
int ScannedLineStart(std::span<const std::uint8_t> b, int textLength, int line) {
  int pos = 1;
  for (int l = 1; l < line; ++l) {
    while (pos < textLength && !(b[static_cast<std::size_t>(pos - 1)] == '\r' &&
                                 b[static_cast<std::size_t>(pos)] == '\n')) {
      ++pos;
    }
    pos += 2;
  }
  return pos;
}

// Keys that keep every character (deleting, overwriting and ^Y are left out).
const KeyPool kKeepingKeys = {{'a'},
                              {'x'},
                              {' '},
                              {' '},
                              {kw::Enter},
                              {kw::Tab},
                              {kw::Up},
                              {kw::Down},
                              {kw::Left},
                              {kw::Right},
                              {kw::PgUp},
                              {kw::PgDn},
                              {kw::Home},
                              {kw::End},
                              {kw::Ctrl('B')},
                              {kw::AltR},
                              {kw::Ctrl('O'), 'w'},
                              {kw::Ctrl('O'), 'i'},
                              {kw::Ctrl('Z')},
                              {kw::Ctrl('W')},
                              {kw::CtrlPgUp},
                              {kw::CtrlPgDn},
                              {kw::CtrlHome},
                              {kw::CtrlEnd},
                              {kw::Ctrl('Q'), 'l'},
                              {kw::CtrlLeft},
                              {kw::CtrlRight}};

KeyPool AllKeys() {
  KeyPool pool = kKeepingKeys;
  pool.insert(pool.end(), {{kw::BkSp},
                           {kw::Del},
                           {kw::Ctrl('T')},
                           {kw::Ctrl('Y')},
                           {kw::Ins},
                           {kw::Ctrl('Q'), 'y'},
                           {kw::Ctrl('P'), kw::Ctrl('A')},
                           {'b'}});
  return pool;
}

TEST(EditFuzz, TextAndWindowStayConsistent) {
  const KeyPool pool = AllKeys();
  for (unsigned seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const std::string text = RandomText(rng);
    EditorHarness h(text, RandomOptions(rng, text));
    h.ed.statusHook = [&](MemoEditor&, MemoRecord& m) {
      // Before every key: the room kept (the hook sees the line buffer's pending change),
      // the window's and the cursor line's starts, the cursor inside the window.
      ASSERT_LE(m.TextLength + 2, m.BufferSize);
      ASSERT_EQ(m.TopLinePos, ScannedLineStart(h.buffer(), m.TextLength, m.TopLine));
      ASSERT_EQ(m.CurrentLinePos, ScannedLineStart(h.buffer(), m.TextLength, m.CurrentLine));
      ASSERT_GE(m.CurrentLine, m.TopLine);
      ASSERT_LE(m.CurrentLine, std::min(m.TopLine + (m.Bottom - m.Top), m.LineCount));
    };
    h.run(RandomKeys(rng, pool, 150));

    ASSERT_TRUE(h.endsWithOneEof());
    const std::string t = h.text();
    int pairs = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (t[i] == '\r') {
        ASSERT_TRUE(i + 1 < t.size() && t[i + 1] == '\n') << "lone CR at " << i;
        ++pairs;
      } else if (t[i] == '\n') {
        ASSERT_TRUE(i > 0 && t[i - 1] == '\r') << "lone LF at " << i;
      }
    }
    ASSERT_EQ(h.memo.LineCount, pairs + 1);
    for (int r = h.memo.Top; r <= h.memo.Bottom; ++r) {
      std::string want = FetchLine(h.memo, h.memo.TopLine + r - h.memo.Top).str();
      want.erase(0, std::min(want.size(), static_cast<std::size_t>(h.memo.ScrollColumn)));
      for (char& c : want) {
        if (static_cast<unsigned char>(c) < 32) c = static_cast<char>(c + 64);
      }
      want.resize(80, ' ');
      ASSERT_EQ(h.row(r), want) << "row " << r;
    }
  }
}

std::string Letters(const std::string& t) {
  std::string out;
  for (char c : t) {
    if (c != ' ' && c != '\r' && c != '\n') out.push_back(c);
  }
  return out;
}

bool IsSubsequence(const std::string& part, const std::string& whole) {
  std::size_t at = 0;
  for (char c : whole) {
    if (at < part.size() && part[at] == c) ++at;
  }
  return at == part.size();
}

TEST(EditFuzz, KeepingKeysLoseNoCharacter) {
  for (unsigned seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const std::string text = RandomText(rng);
    EditorOptions o = RandomOptions(rng, text);
    o.insertOn = true;  // overwriting replaces characters
    EditorHarness h(text, o);
    h.run(RandomKeys(rng, kKeepingKeys, 200));
    ASSERT_TRUE(IsSubsequence(Letters(text), Letters(h.text())));
  }
}

}  // namespace
}  // namespace brixel::editor::test
