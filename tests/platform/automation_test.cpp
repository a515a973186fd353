/*
 * Checks the parser for key scripts, the text dump of a screen and the backend that plays script
 * items back. Parsing turns one text into a flat list of items, either input events or snaps, and
 * one token may give several. The backend then hands the events out in order through next(), where
 * -1 waits for input and 0 only polls.
 */
#include "platform/automation.h"

#include <gtest/gtest.h>

#include "common/key_words.h"
#include "platform/cp437.h"
#include "platform/runtime.h"

namespace brixel::platform {
namespace {

// A refused script is recorded as a failure but does not stop the caller, so tests assert the item
// count before they index.
std::vector<ScriptItem> Parse(const std::string& text) {
  std::vector<ScriptItem> items;
  std::string error;
  EXPECT_TRUE(ParseKeyScript(text, items, error)) << error;
  return items;
}

TEST(KeyScript, KeysTextCommentsAndSnaps) {
  auto items = Parse("# a comment Esc\nEnter \"a\\\"\\\\\" snap\n  Alt-X # trailing\n");
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0].event.key, kw::Enter);
  EXPECT_EQ(items[1].event.key & 0xFF, 'a');
  EXPECT_EQ(items[2].event.key & 0xFF, '"');
  EXPECT_EQ(items[3].event.key & 0xFF, '\\');
  EXPECT_TRUE(items[4].snap);
  EXPECT_EQ(items[5].event.key, kw::AltX);
}

TEST(KeyScript, MouseTokens) {
  auto items = Parse("ButtonLeft MouseUp Click(12,7) WheelDown");
  // Four tokens give seven items: ButtonLeft is a press and a release, Click takes items 3 to 5,
  // and the other two are one item each.
  ASSERT_EQ(items.size(), 7u);
  EXPECT_EQ(items[0].event.mouse.kind, MouseReport::Kind::Press);
  EXPECT_EQ(items[1].event.mouse.kind, MouseReport::Kind::Release);
  EXPECT_TRUE(items[2].event.mouse.relative);
  EXPECT_LT(items[2].event.mouse.deltaRows, -1);
  EXPECT_EQ(items[3].event.mouse.column, 12);
  EXPECT_EQ(items[3].event.mouse.row, 7);
  EXPECT_EQ(items[4].event.mouse.kind, MouseReport::Kind::Press);
  EXPECT_EQ(items[6].event.mouse.wheel, 1);
}

// Click positions count from 1 and end at column 80 and row 25. Token names are case-sensitive:
// "alt-x" is refused although Alt-X is a key.
TEST(KeyScript, UnknownTokensAndOpenQuotesAreRefused) {
  for (const char* bad : {"Enter Bogus", "\"open", "Click(0,1)", "Click(81,1)", "Click(1,26)",
                          "Click(1,2)x)", "Click(1,2))", "Click(+1,2)", "Click(1,)", "alt-x"}) {
    std::vector<ScriptItem> items;
    std::string error;
    EXPECT_FALSE(ParseKeyScript(bad, items, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

TEST(KeyScript, QuotedUnicodeIsTypedAsCodePage437) {
  // The letter is two bytes in UTF-8 but must arrive as a single key.
  auto items = Parse("\"é\"");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].event.key & 0xFF, 0x82);
}

TEST(ScreenDump, TwentyFiveLinesOfEightyGlyphsThenAttributes) {
  TextScreen s;
  s.at(1, 1) = Cell{0xC9, 0x1F};
  s.at(80, 25) = Cell{0x7F, 0x8A};
  std::string dump = ScreenDump(s, true);
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < dump.size()) {
    auto nl = dump.find('\n', pos);
    lines.push_back(dump.substr(pos, nl - pos));
    pos = nl + 1;
  }
  // 25 lines of glyphs, 25 lines of attributes and the closing "--" make 51.
  ASSERT_EQ(lines.size(), 51u);
  // Three bytes are compared because this one glyph takes three in UTF-8.
  EXPECT_EQ(lines[0].substr(0, 3), "\u2554");
  EXPECT_EQ(lines[24].substr(lines[24].size() - 3), "\u2302");
  // 1F is the cell set above; 07 is its untouched neighbour.
  EXPECT_EQ(lines[25].substr(0, 4), "1F07");
  // 80 cells at two hex digits each.
  EXPECT_EQ(lines[49].size(), 160u);
  EXPECT_EQ(lines[49].substr(158), "8A");
  EXPECT_EQ(lines[50], "--");
}

TEST(AutomationBackend, SnapWaitsForABlockingReadAndTheEndExits125) {
  std::vector<ScriptItem> items = {
      {false, InputEvent::Key(kw::Esc)}, {true, {}}, {false, InputEvent::Key(kw::Enter)}};
  AutomationBackend b(items, "", false, 0);
  TextScreen s;
  EXPECT_EQ(b.next(s, -1)->key, kw::Esc);
  EXPECT_FALSE(b.next(s, 0).has_value());  // a poll does not pass the snap
  // The blocking read goes past the snap and returns the key behind it in the same call.
  EXPECT_EQ(b.next(s, -1)->key, kw::Enter);
  // With the script used up, a poll still just finds nothing; only a blocking read ends the run.
  EXPECT_FALSE(b.next(s, 0).has_value());
  try {
    b.next(s, -1);
    FAIL() << "expected the run to end";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 125);
  }
}

}  // namespace
}  // namespace brixel::platform
