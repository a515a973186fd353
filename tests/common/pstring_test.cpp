/*
 * Checks that fixed-capacity strings cut what does not fit, and that the built-in configuration
 * block yields the expected texts and numbers.
 */
#include "common/pstring.h"

#include <gtest/gtest.h>

#include "common/config_block.h"

namespace brixel {
namespace {

TEST(PString, LongerTextIsCut) {
  PString<5> s = "ABCDEFG";
  EXPECT_EQ(s, "ABCDE");
  s = "AB";
  // Two of five places are taken, so only CDE of the added text fits.
  s += "CDEFG";
  EXPECT_EQ(s.view(), "ABCDE");
  // A copy into a smaller string is cut as well, to three characters.
  PString<3> t = s;
  EXPECT_EQ(t, "ABC");
}

TEST(ConfigurationBlock, ShippedValues) {
  EXPECT_EQ(config::Text(config::offset::BlockMarker, 7), "@CBASE@");
  EXPECT_EQ(config::Word(config::offset::DefaultColumns), 4);
  EXPECT_EQ(config::Word(config::offset::BoxStyle), 2);
  EXPECT_EQ(config::Word(config::offset::BarBackground), 3);
  EXPECT_EQ(config::FieldCaption(1), "File Name");
  EXPECT_EQ(config::FieldCaption(12), "Misc. Notes");
  EXPECT_EQ(config::LoadDirectory(), "CURRENT");
  EXPECT_EQ(config::KeyLabelF1(), "F1");
  EXPECT_EQ(config::KeyLabelAlt(8), "Alt-D");
  EXPECT_LE(config::CompanyName().size(), 22u);
  EXPECT_EQ(config::SaveDataDefault(), 0);
}

}  // namespace
}  // namespace brixel
