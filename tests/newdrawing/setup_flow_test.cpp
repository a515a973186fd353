// The drawing setup driven through its menus with queued keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/kit_state.h"
#include "kit/menu.h"
#include "newdrawing/drawing_setup.h"
#include "support/fake_backend.h"

namespace brixel::newdrawing {
namespace {

class SetupFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = &testing::UseFakeBackend();
    kit::kit() = kit::KitState{};
  }
  // Key names separated by blanks.
  DrawingSetupResult Run(const std::string& keys) {
    std::size_t at = 0;
    while (at < keys.size()) {
      std::size_t end = keys.find(' ', at);
      if (end == std::string::npos) end = keys.size();
      if (end > at) testing::QueueKey(*backend, keys.substr(at, end - at));
      at = end + 1;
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
  // Snapshot of the units menu: it is anchored at the right edge of the screen.
  testing::QueueKey(*backend, "Esc");
  testing::QueueKey(*backend, "Esc");
  DrawingSetupResult r;
  auto state = std::make_shared<DrawingSetupState>();
  RunDrawingSetup(state, r);
  EXPECT_EQ(state->Menus[0].Title, "Drawing Units");
  EXPECT_EQ(state->Menus[0].TopicCount(), 3);
  EXPECT_EQ(state->Menus[3].TopicCount(), 16);
  EXPECT_EQ(state->Menus[3].Topics[9].Code, 2019);
  EXPECT_FALSE(kit::CurrentMenuOptions().OpenFromLeft);
}

}  // namespace
}  // namespace brixel::newdrawing
