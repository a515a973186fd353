// The drawing setup driven through its menus with queued keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/menu.h"
#include "kit/toolkit.h"
#include "newdrawing/drawing_setup.h"
#include "support/fake_backend.h"

namespace brixel::newdrawing {
namespace {

// Tokens separated by blanks; 'text' is typed as characters.
std::vector<std::string> Split(const std::string& keys) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < keys.size()) {
    std::size_t end = keys.find(' ', at);
    if (end == std::string::npos) end = keys.size();
    if (end > at) out.push_back(keys.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

class SetupFlowTest : public ::testing::Test {
 protected:
  kit::Toolkit toolkit;  // fresh for each test
  void SetUp() override { backend = &testing::UseFakeBackend(); }
  DrawingSetupResult Run(const std::string& keys) {
    for (const auto& token : Split(keys)) {
      if (token.size() > 2 && token.front() == '\'') {
        testing::QueueText(*backend, token.substr(1, token.size() - 2));
      } else {
        testing::QueueKey(*backend, token);
      }
    }
    DrawingSetupResult r;
    RunDrawingSetup(std::make_shared<DrawingSetupState>(), r);
    EXPECT_TRUE(backend->events.empty()) << keys;
    return r;
  }

  testing::FakeBackend* backend = nullptr;
};

// Units: Architectural, Decimal, Engineering. Sheets: A..E, User Size.
TEST_F(SetupFlowTest, ListedScalesOnStandardSheets) {
  struct Case {
    const char* keys;
    DrawingSetupResult expected;
  };
  const Case cases[] = {
      {"Down Enter Down Down Enter Enter",
       {"2", "1.00000000", "1.0 = 1.0", "8.50000000,11.00000000", "SHTA"}},
      {"Enter Down Down Down Enter Down Down Down Enter",
       {"4", "48.00000000", "1/4\" = 1' - 0\"", "1728.00000000,1152.00000000", "SHTD"}},
      {"Enter End Up Up Up Up Up Up Enter End Up Enter",  // 7/8" is the 10th of 16; sheet E
       {"4", "13.71428600", "7/8\" = 1' - 0\"", "576.00001200,493.71429600", "SHTE"}},
      {"Down Down Enter Down Down Down Down Down Down Enter End Up Enter",
       {"3", "960.00000000", "1\" = 80' - 0", "40320.00000000,34560.00000000", "SHTE"}},
      {"Enter End Up Enter Enter",
       {"4", "1.00000000", "1\" = 1\"", "8.50000000,11.00000000", "SHTA"}},
  };
  for (const auto& c : cases) {
    const auto r = Run(c.keys);
    EXPECT_EQ(r.units, c.expected.units) << c.keys;
    EXPECT_EQ(r.dimScale, c.expected.dimScale) << c.keys;
    EXPECT_EQ(r.scaleText, c.expected.scaleText) << c.keys;
    EXPECT_EQ(r.limits, c.expected.limits) << c.keys;
    EXPECT_EQ(r.prototype, c.expected.prototype) << c.keys;
  }
}

TEST_F(SetupFlowTest, UserScaleAndUserSize) {
  struct Case {
    const char* keys;
    DrawingSetupResult expected;
  };
  const Case cases[] = {
      // Decimal 4 = 1 is four times, like the listed "4 Times".
      {"Down Enter End Enter '4' Tab '1' F10 Enter",
       {"2", "4.00000000", "4 = 1", "34.00000000,44.00000000", "SHTA"}},
      {"Down Down Enter End Enter '1' Tab '10' F10 Enter",
       {"3", "120.00000000", "1\" = 10'", "1020.00000000,1320.00000000", "SHTA"}},
      {"Enter End Enter '999' Tab '999' F10 Enter",
       {"4", "12.00000000", "999/999\" = 1' - 0\"", "102.00000000,132.00000000", "SHTA"}},
      // Esc ends the form too; the field left before it keeps its text.
      {"Enter End Enter '1' Tab '4' Tab Esc Enter",
       {"4", "48.00000000", "1/4\" = 1' - 0\"", "408.00000000,528.00000000", "SHTA"}},
      // A zero brings the form back until both numbers differ from 0.
      {"Down Enter End Enter '0' Tab '1' F10 Alt-D '2' F10 Enter",
       {"2", "2.00000000", "2 = 1", "17.00000000,22.00000000", "SHTA"}},
      {"Down Enter End Enter F10 '3' Tab '.5' F10 Enter",
       {"2", "6.00000000", "3 = .5", "51.00000000,66.00000000", "SHTA"}},
      // A user size is taken as typed, without the scale factor.
      {"Down Enter Down Enter End Enter '36' Tab '24' Tab Alt-D 'myproto' F10",
       {"2", "2.00000000", "2.0 = 1.0", "36,24", "MYPROTO"}},
      {"Down Enter Down Enter End Enter F10", {"2", "2.00000000", "2.0 = 1.0", ",", "PROTODWG"}},
  };
  for (const auto& c : cases) {
    const auto r = Run(c.keys);
    EXPECT_EQ(r.units, c.expected.units) << c.keys;
    EXPECT_EQ(r.dimScale, c.expected.dimScale) << c.keys;
    EXPECT_EQ(r.scaleText, c.expected.scaleText) << c.keys;
    EXPECT_EQ(r.limits, c.expected.limits) << c.keys;
    EXPECT_EQ(r.prototype, c.expected.prototype) << c.keys;
  }
}

TEST_F(SetupFlowTest, UserScaleFormLayout) {
  for (const char* k : {"Down", "Enter", "End", "Enter"}) testing::QueueKey(*backend, k);
  // The form is left on the screen when the script of keys runs out inside it.
  EXPECT_THROW(
      {
        DrawingSetupResult r;
        RunDrawingSetup(std::make_shared<DrawingSetupState>(), r);
      },
      platform::ProgramExit);
  EXPECT_EQ(testing::RowText(8, 34, 45), " User Scale ");
  EXPECT_EQ(platform::pc().screen.at(4, 8).ch, 201);  // double-line box from (4, 8)
  EXPECT_EQ(platform::pc().screen.at(76, 14).ch, 188);
  EXPECT_EQ(testing::RowText(10, 9, 20), "Enter Scale:");
  EXPECT_EQ(testing::RowText(10, 23, 30), "\xFA\xFA\xFA/ \xFA\xFA\xFA");
  EXPECT_EQ(testing::RowText(14, 21, 58), "Press F10 to SAVE input <Esc> to Abort");
}

TEST_F(SetupFlowTest, EscLeavesUnsetResultsEmpty) {
  // Esc in the units menu: no scale menu; the sheet still names its prototype, no limits.
  auto r = Run("Esc Down Enter");
  EXPECT_EQ(r.units, "");
  EXPECT_EQ(r.dimScale, "");
  EXPECT_EQ(r.scaleText, "");
  EXPECT_EQ(r.prototype, "SHTB");
  EXPECT_EQ(r.limits, "");

  // Esc in the scale menu, then sheet C.
  r = Run("Down Enter Esc Down Down Enter");
  EXPECT_EQ(r.units, "2");
  EXPECT_EQ(r.dimScale, "");
  EXPECT_EQ(r.scaleText, "");
  EXPECT_EQ(r.prototype, "SHTC");
  EXPECT_EQ(r.limits, "");

  // A scale, then Esc in the sheet menu.
  r = Run("Down Enter Enter Esc");
  EXPECT_EQ(r.dimScale, "4.00000000");
  EXPECT_EQ(r.prototype, "");
  EXPECT_EQ(r.limits, "");
}

TEST_F(SetupFlowTest, MenusOpenAtTheRightEdgeWithTheirTitles) {
  // Each menu is left on the screen when the keys run out in it. A menu spans the columns
  // 77 - width to 80 from row 1, its width being its widest topic or its title.
  struct Case {
    const char* keys;
    int left;
    int bottom;
    const char* title;
  };
  const Case cases[] = {
      {"", 63, 5, "Drawing Units"},
      {"Enter", 58, 18, "Architectural Scale"},
      {"Down Down Enter", 60, 11, "Engineering Scale"},
      {"Esc", 62, 8, "Sheet Size"},
  };
  const auto& screen = platform::pc().screen;
  for (const auto& c : cases) {
    backend = &testing::UseFakeBackend();
    for (const auto& k : Split(c.keys)) testing::QueueKey(*backend, k);
    DrawingSetupResult r;
    EXPECT_THROW(RunDrawingSetup(std::make_shared<DrawingSetupState>(), r), platform::ProgramExit);
    EXPECT_EQ(screen.at(c.left - 1, 1).ch, ' ') << c.keys;
    EXPECT_EQ(screen.at(c.left, 1).ch, 0xDA) << c.keys;
    EXPECT_EQ(screen.at(80, 1).ch, 0xBF) << c.keys;
    EXPECT_EQ(screen.at(c.left, c.bottom).ch, 0xC0) << c.keys;
    EXPECT_EQ(screen.at(80, c.bottom).ch, 0xD9) << c.keys;
    EXPECT_NE(testing::RowText(1, c.left, 80).find(c.title), std::string::npos) << c.keys;
    EXPECT_FALSE(kit::CurrentMenuOptions().OpenFromLeft);
  }
  EXPECT_EQ(testing::RowText(2, 62, 80), "\xB3 A 8.5  x 11.0   \xB3");

  testing::QueueKey(*backend, "Esc");
  testing::QueueKey(*backend, "Esc");
  DrawingSetupResult r;
  auto state = std::make_shared<DrawingSetupState>();
  RunDrawingSetup(state, r);
  EXPECT_EQ(state->Menus[0].Title, "Drawing Units");
  EXPECT_EQ(state->Menus[0].TopicCount(), 3);
  EXPECT_EQ(state->Menus[3].TopicCount(), 16);
  EXPECT_EQ(state->Menus[3].Topics[9].Code, 2019);
}

}  // namespace
}  // namespace brixel::newdrawing
