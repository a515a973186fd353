/*
 * Checks that console output wraps and scrolls on the shared screen, and that queued keys are read
 * back as character codes.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include "platform/machine.h"
#include "support/fake_backend.h"

namespace brixel::platform {
namespace {

using brixel::testing::QueueKey;
using brixel::testing::RowText;
using brixel::testing::UseFakeBackend;

TEST(Console, LinesWrapAndScrollInTheConsoleColours) {
  UseFakeBackend();
  Console& c = pc().console;
  c.colours = 0x07;
  c.clearScreen();
  pc().screen.cursorRow = 25;
  c.writeLine("last");
  EXPECT_EQ(RowText(24, 1, 4), "last");
  EXPECT_EQ(pc().screen.cursorRow, 25);
  EXPECT_EQ(pc().screen.cursorColumn, 1);
  // 80 characters fill row 25 and the 81st wraps, scrolling once more: "last" moves to row 23 and
  // a single x is left below.
  c.write(std::string(81, 'x'));
  EXPECT_EQ(RowText(23, 1, 4), "last");
  EXPECT_EQ(RowText(25, 1, 2), "x ");
}

// F1 takes two reads, 0 and then 0x3B, before Esc is reached.
TEST(Console, ExtendedKeyLeavesItsScanCodeForTheNextRead) {
  auto& b = UseFakeBackend();
  QueueKey(b, "F1");
  QueueKey(b, "Esc");
  Console& c = pc().console;
  EXPECT_EQ(c.readKey(), 0);
  EXPECT_EQ(c.readKey(), 0x3B);
  EXPECT_EQ(c.readKey(), 27);
}

}  // namespace
}  // namespace brixel::platform
