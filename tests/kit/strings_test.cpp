/*
 * Checks padding, cutting, number text and upper case with fixed inputs, including the ends of the
 * 32-bit range and characters outside a to z.
 */
#include "kit/strings.h"

#include <gtest/gtest.h>

#include <climits>

namespace brixel::kit {
namespace {

TEST(StringsTest, Justification) {
  EXPECT_EQ(JustifyLeft("AB", 5, '.'), "AB...");
  EXPECT_EQ(JustifyLeft("ABCDEF", 3, '.'), "ABC");
  EXPECT_EQ(JustifyLeft("", 2), "  ");
  EXPECT_EQ(JustifyRight("42", 6, ' '), "    42");
  // Text too long for the width loses its end here too, not its start: right justifying keeps ABC.
  EXPECT_EQ(JustifyRight("ABCDEF", 3, '0'), "ABC");
  EXPECT_EQ(JustifyRight("ABC", 3, '0'), "ABC");
  EXPECT_EQ(JustifyLeft("AB", 0), "");
}

TEST(StringsTest, NumbersAndUpperCase) {
  EXPECT_EQ(LongToText(0), "0");
  EXPECT_EQ(LongToText(-1234), "-1234");
  EXPECT_EQ(LongToText(INT32_MAX), "2147483647");
  EXPECT_EQ(LongToText(INT32_MIN), "-2147483648");
  EXPECT_EQ(UpperCaseText("ab.Dwg z{\x82"), "AB.DWG Z{\x82");  // accents stay
  EXPECT_EQ(UpperCaseKey('q'), 'Q');
  EXPECT_EQ(UpperCaseKey(key::Down), key::Down);
  EXPECT_EQ(UpperCaseKey('{'), '{');
}

}  // namespace
}  // namespace brixel::kit
