/*
 * Checks the conversions between code page 437 bytes, Unicode characters and UTF-8 text in both
 * directions. Chosen glyphs are compared with a table, then codes 1 to 255 are sent to Unicode and
 * back. The remaining tests cover input that has no code or is broken UTF-8, which the string
 * conversion drops while keeping the characters around it.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace brixel::platform {
namespace {

TEST(Cp437, GlyphsOfTheControlRangeAndTheUpperHalf) {
  struct Case {
    int code;
    char32_t glyph;
  };
  constexpr Case kCases[] = {
      {0x00, U' '},      {0x01, U'\u263A'}, {0x04, U'\u2666'}, {0x07, U'\u2022'}, {0x0D, U'\u266A'},
      {0x10, U'\u25BA'}, {0x11, U'\u25C4'}, {0x1B, U'\u2190'}, {0x1F, U'\u25BC'}, {0x20, U' '},
      {0x41, U'A'},      {0x7E, U'~'},      {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0x9E, U'\u20A7'},
      {0xB0, U'\u2591'}, {0xB3, U'\u2502'}, {0xC4, U'\u2500'}, {0xC9, U'\u2554'}, {0xD9, U'\u2518'},
      {0xDB, U'\u2588'}, {0xDF, U'\u2580'}, {0xE1, U'\u00DF'}, {0xE6, U'\u00B5'}, {0xF9, U'\u2219'},
      {0xFA, U'\u00B7'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(c.code)), c.glyph) << "code " << c.code;
  }
}

TEST(Cp437, EveryCodeIsAPrintableGlyphAndComesBack) {
  std::set<char32_t> seen;
  // Starts at 1 because code 0 shows as a blank, the glyph of 0x20, and would count as a repeat.
  for (int code = 1; code < 256; ++code) {
    char32_t g = Cp437ToUnicode(static_cast<std::uint8_t>(code));
    EXPECT_FALSE(g < 0x20 || (g >= 0x7F && g < 0xA0)) << "code " << code << " is a control";
    EXPECT_TRUE(seen.insert(g).second) << "code " << code << " repeats a glyph";
    EXPECT_EQ(UnicodeToCp437(g), code) << "code " << code;
  }
}

TEST(Cp437, TypedCharactersWithoutAGlyphHaveNoCode) {
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), std::nullopt);  // euro sign
  EXPECT_EQ(UnicodeToCp437(U'\u4E00'), std::nullopt);
  EXPECT_EQ(UnicodeToCp437(U'\U0001F600'), std::nullopt);
  EXPECT_EQ(UnicodeToCp437(U'\u00C0'), std::nullopt);  // A grave: not on the PC
  // The way back is not one to one: 0xE1 itself gives U+00DF, yet beta is accepted for it as well.
  EXPECT_EQ(UnicodeToCp437(U'\u03B2'), 0xE1);          // beta typed for sharp s
  EXPECT_EQ(Utf8ToCp437("a\u20ACb\u00E9\u2554"), "ab\x82\xC9");
}

TEST(Cp437, BrokenUtf8IsDroppedNotMisread) {
  // The literal is split because b is a hex digit and would otherwise be read as part of the \x80
  // escape.
  EXPECT_EQ(Utf8ToCp437("a\x80"
                        "b"),
            "ab");                           // stray continuation byte
  // The z is no continuation byte, so only the lead byte is lost.
  EXPECT_EQ(Utf8ToCp437("a\xC3z"), "az");    // lead byte without its continuation
  EXPECT_EQ(Utf8ToCp437("x\xE2\x95"), "x");  // cut short at the end
  EXPECT_EQ(Utf8ToCp437("\t\r"), "\t\r");    // controls stand for themselves
}

TEST(Cp437, BytesBecomeUtf8) {
  EXPECT_EQ(Cp437ToUtf8(0xC9), "\u2554");
  EXPECT_EQ(Cp437ToUtf8(0x00), " ");
  EXPECT_EQ(Cp437ToUtf8(0x7F), "\u2302");
  EXPECT_EQ(Cp437ToUtf8(0xFF), "\u00A0");
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB"), "\u2554\u2550\u2557");
  // The length is given because the text holds a zero byte, where a plain C string would end.
  EXPECT_EQ(Cp437ToUtf8(std::string_view("A\x00\x7F", 3)), "A \u2302");
  std::string out;
  AppendUtf8(out, U'\U0001F600');
  EXPECT_EQ(out, "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace brixel::platform
