// The string routines the editor relies on.
#include "editor/string_unit.h"

#include <gtest/gtest.h>

#include "editor/word_wrap.h"

namespace brixel::editor {
namespace {

// Checks the editor's string routines on fixed inputs, above all at the edges: empty text, a word
// longer than the margin, a dot in a directory name, a number wider than its field. A Split row
// holds a text, a margin and the two parts expected; one loop runs the rows and names text and
// margin when one fails. The tests share no state, so cases can be added in any order.
struct Split {
  const char* s;
  int margin;
  const char* first;
  const char* rest;
};

TEST(SplitAtMargin, Cases) {
  // At margin 5 the cut would fall inside "bbb", so it moves back to the blank before it, and that
  // blank is dropped. At margin 7 "bbb" just fits. A word with no blank before the margin is cut
  // at the margin itself.
  const Split cases[] = {
      {"aaa bbb ccc", 5, "aaa", "bbb ccc"},
      {"aaa bbb ccc", 7, "aaa bbb", "ccc"},
      {"abcdefghij", 5, "abcde", "fghij"},
      {"     x", 3, "", "x"},
      {"abc", 5, "abc", ""},
      {"abc  ", 3, "abc", ""},
      {"ab   cd", 4, "ab", "cd"},
      {"ab cdefgh ij", 5, "ab", "cdefgh ij"},
      {"", 5, "", ""},
  };
  for (const Split& c : cases) {
    std::string first;
    std::string rest;
    SplitAtMargin(c.s, first, rest, c.margin, false);
    EXPECT_EQ(first, c.first) << c.s << " / " << c.margin;
    EXPECT_EQ(rest, c.rest) << c.s << " / " << c.margin;
  }
  std::string first;
  std::string rest;
  SplitAtMargin("aaa bbb", first, rest, 5, true);
  // The last argument pads the first part to the margin: "aaa" gets two blanks to reach 5.
  EXPECT_EQ(first, "aaa  ");
}

TEST(CountLeadingBlanks, IgnoresBlankLines) {
  EXPECT_EQ(CountLeadingBlanks("  ab  "), 2);
  // A line of blanks only counts as having no indent: 0, not 5.
  EXPECT_EQ(CountLeadingBlanks("     "), 0);
  EXPECT_EQ(CountLeadingBlanks("ab"), 0);
  EXPECT_EQ(CountLeadingBlanks(""), 0);
}

TEST(ReplaceExtension, Cases) {
  EXPECT_EQ(ReplaceExtension("FOO.LSP", "BAK"), "FOO.BAK");
  EXPECT_EQ(ReplaceExtension("FOO", "BAK"), "FOO.BAK");
  EXPECT_EQ(ReplaceExtension("FOO.", "BAK"), "FOO.BAK");
  // Only a dot after the last backslash or slash starts an extension.
  EXPECT_EQ(ReplaceExtension("C:\\A.B\\FOO", "BAK"), "C:\\A.B\\FOO.BAK");
  EXPECT_EQ(ReplaceExtension("C:\\A.B\\FOO.LSP", "BAK"), "C:\\A.B\\FOO.BAK");
  EXPECT_EQ(ReplaceExtension("A.B/FOO", "BAK"), "A.B/FOO.BAK");
  EXPECT_EQ(ReplaceExtension("..\\FOO", "BAK"), "..\\FOO.BAK");
}

TEST(StringUnit, PaddingNumbersCaseAndSearch) {
  EXPECT_EQ(PadText("ab", 4), "ab  ");
  // Text longer than the width is kept whole, as is 1234 in a field of 3 below.
  EXPECT_EQ(PadText("abcdef", 4), "abcdef");
  EXPECT_EQ(RepeatChar('x', 3), "xxx");
  EXPECT_EQ(RepeatChar('x', 0), "");
  EXPECT_EQ(NumberText(-42), "-42");
  EXPECT_EQ(RealText(7, 3, 0), "  7");
  EXPECT_EQ(RealText(100, 3, 0), "100");
  EXPECT_EQ(RealText(1234, 3, 0), "1234");
  EXPECT_EQ(UpperCaseChar('q'), 'Q');
  // Above 127 the distance to the capital varies (here 10, then 25, then 1), so subtracting 32
  // would not do.
  EXPECT_EQ(UpperCaseChar(0x84), 0x8E);
  EXPECT_EQ(UpperCaseChar(0x81), 0x9A);
  EXPECT_EQ(UpperCaseChar(0xA4), 0xA5);
  EXPECT_EQ(UpperCaseChar('1'), '1');
  const std::uint8_t hay[] = {1, 2, 13, 10, 3, 13, 10};
  const std::uint8_t crlf[] = {13, 10};
  EXPECT_EQ(FindBytes(hay, 7, crlf, 2), 2);
  EXPECT_EQ(FindBytes(hay + 3, 4, crlf, 2), 2);
  // The first 3 bytes end between CR and LF, and half a match counts as none.
  EXPECT_EQ(FindBytes(hay, 3, crlf, 2), -1);
}

}  // namespace
}  // namespace brixel::editor
