/*
 * Follows a drawing's set-up from the menu texts through the scale arithmetic to the recorded
 * pick. A units code and a letter lead to a listed scale, whose factor yields both the DIMSCALE
 * text and, multiplied by the sheet's sides, the drawing limits. A user scale reaches its factor
 * from two typed numbers instead. The pick handler is run on one state through a whole series of
 * codes, so its checks depend on the order of the picks.
 */
#include <gtest/gtest.h>

#include "newdrawing/drawing_setup.h"
#include "newdrawing/number_text.h"
#include "newdrawing/setup_tables.h"
#include "support/fake_backend.h"

namespace brixel::newdrawing {
namespace {

TEST(SetupTables, TopicTextsKeepTheirWidths) {
  for (const auto& t : kDecimalScaleTopics) EXPECT_EQ(t.text.size(), 13u) << t.text;
  for (const auto& t : kEngineeringScaleTopics) EXPECT_EQ(t.text.size(), 10u) << t.text;
  for (std::size_t i = 0; i < kArchitecturalScaleTopics.size(); ++i) {
    // The first two and last two architectural topics are one character shorter than those between
    // them, so a topic added at either end shifts which rows must have 16.
    const bool edge = i < 2 || i >= kArchitecturalScaleTopics.size() - 2;
    EXPECT_EQ(kArchitecturalScaleTopics[i].text.size(), edge ? 16u : 17u) << i;
  }
  for (const auto& t : kSheetSizeTopics) EXPECT_EQ(t.text.size(), 15u) << t.text;
  for (const auto& t : kUnitsTopics) EXPECT_EQ(t.text.size(), 14u) << t.text;
}

// The listed scales and standard sheets, through the texts the title block shows.
TEST(SetupComputation, ListedScalesOnStandardSheets) {
  struct Case {
    const char* units;
    char letter;
    double width, height;
    const char* dimScale;
    const char* scaleText;
    const char* limits;
  };
  // For 1/4" = 1' the factor is 12 / 0.25 = 48, and 36 x 24 becomes 1728 x 1152. The 7/8" scale
  // uses 13.714286, rounded to six decimals, and the rounding shows in the limits: 42 times it is
  // 576.000012, where the exact 12 / 0.875 would give 576.
  const Case cases[] = {
      {"2", 'C', 8.5, 11, "1.00000000", "1.0 = 1.0", "8.50000000,11.00000000"},
      {"2", 'E', 8.5, 11, "0.25000000", "1.0 = 4.0", "2.12500000,2.75000000"},
      {"4", 'D', 36, 24, "48.00000000", "1/4\" = 1' - 0\"", "1728.00000000,1152.00000000"},
      {"3", 'G', 42, 36, "960.00000000", "1\" = 80' - 0", "40320.00000000,34560.00000000"},
      {"3", 'H', 8.5, 11, "1200.00000000", "1\" = 100' - 0", "10200.00000000,13200.00000000"},
      {"4", 'J', 42, 36, "13.71428600", "7/8\" = 1' - 0\"", "576.00001200,493.71429600"},
      {"4", 'O', 17, 11, "1.00000000", "1\" = 1\"", "17.00000000,11.00000000"},
  };
  for (const auto& c : cases) {
    auto scale = FindScale(c.units, c.letter);
    // The scale is dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(scale) << c.units << c.letter;
    EXPECT_EQ(NumberText(scale->factor), c.dimScale);
    EXPECT_EQ(scale->text, c.scaleText);
    EXPECT_EQ(SheetLimits(c.width, c.height, scale->factor), c.limits);
  }
  // Letters are looked up within their units: D and G exist for other units, but F is none of the
  // scales for 2.
  EXPECT_FALSE(FindScale("2", 'F'));
  EXPECT_FALSE(FindScale("", 'A'));
  EXPECT_EQ(UnitsTypeName("3"), "Engineering");
  EXPECT_EQ(UnitsTypeName(""), "");
}

TEST(SetupComputation, UserScaleNumbersFactorsAndTexts) {
  struct Num {
    const char* text;
    double value;
  };
  // A number may lack digits on one side of the point and may have an exponent. Text that is no
  // number, such as "1-2" or "E", gives 0, the same as a typed "0.0", so the result alone does not
  // tell a caller which it was.
  const Num nums[] = {{"", 0},      {"4", 4},   {".5", 0.5}, {"-.5", -0.5}, {"5.", 5},
                      {"1E2", 100}, {"1-2", 0}, {"E", 0},    {"-", 0},      {"0.0", 0}};
  for (const auto& n : nums) EXPECT_DOUBLE_EQ(ReadScaleNumber(n.text), n.value) << n.text;

  // For units 2 the factor is the first number over the second, 4 / 1. For 3 the second is in
  // feet, so 1 and 10 give 10 x 12 = 120. For 4 the two numbers form a fraction of an inch to the
  // foot: 12 / (1/4) = 48.
  EXPECT_EQ(NumberText(UserScaleFactor("2", 4, 1)), "4.00000000");
  EXPECT_EQ(NumberText(UserScaleFactor("3", 1, 10)), "120.00000000");
  EXPECT_EQ(NumberText(UserScaleFactor("4", 1, 4)), "48.00000000");
  EXPECT_EQ(NumberText(UserScaleFactor("4", 999, 999)), "12.00000000");

  EXPECT_EQ(UserScaleText("2", "4", "1"), "4 = 1");
  EXPECT_EQ(UserScaleText("3", "1", "10"), "1\" = 10'");
  EXPECT_EQ(UserScaleText("4", "1", "4"), "1/4\" = 1' - 0\"");
  // With three digits in both numbers the text is 999/999" = 1' - 0", which is 18 characters and
  // must not be cut.
  EXPECT_EQ(UserScaleText("4", "999", "999").size(), 18u);
}

TEST(DespatchSetupPick, RecordsThePickAndClosesTheMenus) {
  // The tone count at the end takes for granted that no click was recorded before the first pick.
  testing::UseFakeBackend();
  DrawingSetupState s;
  // The kit passes an action other than Stay, so a procedure that answers Stay to an unknown
  // code (rather than leaving the action alone) is caught.
  auto pick = [&](int code) {
    auto c = static_cast<std::int16_t>(code);
    auto action = kit::MenuAction::RedrawTopic;
    DespatchSetupPick(s, c, action);
    return action;
  };
  EXPECT_EQ(pick(2004), kit::MenuAction::CloseAll);
  EXPECT_EQ(s.SetupPickText, "4");
  pick(2010);
  EXPECT_EQ(s.SetupPickText, "A");
  // Scale letters run on from 2010 as A, so 2029 is 19 further and gives T.
  pick(2029);
  EXPECT_EQ(s.SetupLetter, 'T');
  pick(2030);
  EXPECT_EQ(s.SetupPickText, "USER");
  EXPECT_EQ(s.SetupLetter, 'U');
  pick(2053);
  EXPECT_EQ(s.SetupPickText, "SHTD");
  // The sheet's sides have a value only once a sheet was picked, so reading them relies on the
  // 2053 pick just before.
  EXPECT_EQ(*s.SheetWidth, 36);
  EXPECT_EQ(*s.SheetHeight, 24);
  pick(2031);
  EXPECT_EQ(s.SetupPickText, "ZZZZ");
  EXPECT_EQ(s.SetupLetter, 'Z');
  EXPECT_EQ(*s.SheetWidth, 36);  // a user size keeps the last sheet

  // These codes lie outside the handled ones, 2032 directly after the user size 2031. Getting
  // RedrawTopic back proves that the action was not written.
  for (int unknown : {2000, 2032, 2049, 2055, 999}) {
    EXPECT_EQ(pick(unknown), kit::MenuAction::RedrawTopic) << unknown;
  }
  // The last handled pick is still recorded, so an unknown code leaves the state alone too.
  EXPECT_EQ(s.SetupPickText, "ZZZZ");
  // Each handled pick clicks once; the unknown codes stay silent.
  ASSERT_EQ(platform::pc().tones.size(), 6u);
  EXPECT_EQ(platform::pc().tones[0].hz, 1000);
  EXPECT_EQ(platform::pc().tones[0].ms, 2);
}

}  // namespace
}  // namespace brixel::newdrawing
