/*
 * Feeds hand-made reports to a MouseDriver and checks the position, buttons and press counts it
 * keeps. Reports count cells from 1, while positions are in units of 8 to a cell.
 */
#include "platform/mouse.h"

#include <gtest/gtest.h>

namespace brixel::platform {
namespace {

MouseReport At(int col, int row, MouseReport::Kind kind = MouseReport::Kind::Move) {
  MouseReport r;
  r.kind = kind;
  r.column = col;
  r.row = row;
  return r;
}

TEST(MouseDriver, FollowsTheRealPointerUntilAProgramPlacesIt) {
  MouseDriver m;
  m.apply(At(10, 5));
  // Column 10 gives (10 - 1) * 8 = 72, and row 5 gives 32.
  EXPECT_EQ(m.x(), 72);
  EXPECT_EQ(m.y(), 32);
  EXPECT_EQ(m.eventColumn(), 10);
  EXPECT_EQ(m.eventRow(), 5);
}

TEST(MouseDriver, AfterPlacingMovesByTheCellsTheRealPointerMoves) {
  MouseDriver m;
  m.apply(At(10, 5));
  m.setPosition(319, 103);
  m.apply(At(10, 5));  // the real pointer has not moved
  EXPECT_EQ(m.x(), 319);
  EXPECT_EQ(m.y(), 103);
  // Three columns right and two rows up from the last report give +24 and -16.
  m.apply(At(13, 3));
  EXPECT_EQ(m.x(), 319 + 24);
  EXPECT_EQ(m.y(), 103 - 16);
  m.apply(At(80, 25));  // clamped to the screen
  EXPECT_EQ(m.x(), 639);
  EXPECT_EQ(m.y(), 199);
}

TEST(MouseDriver, RecordsPressesUntilRead) {
  MouseDriver m;
  MouseReport p = At(1, 1, MouseReport::Kind::Press);
  p.button = MouseButton::Right;
  m.apply(p);
  EXPECT_EQ(m.buttons(), 2);
  p.kind = MouseReport::Kind::Release;
  m.apply(p);
  EXPECT_EQ(m.buttons(), 0);
  // Reading clears the count, so the second call gives 0; the release before it did not.
  EXPECT_EQ(m.takePresses(MouseButton::Right), 1);
  EXPECT_EQ(m.takePresses(MouseButton::Right), 0);
  EXPECT_EQ(m.takePresses(MouseButton::Left), 0);
}

TEST(MouseDriver, WheelMovesFarEnoughForOneRowKey) {
  MouseDriver m;
  m.setPosition(319, 103);
  MouseReport w;
  w.kind = MouseReport::Kind::Wheel;
  w.relative = true;
  w.wheel = -1;
  m.apply(w);
  EXPECT_EQ(m.y() / 8, 9);  // 13 - 9 > 1: a mouse-up key from rest
  // Placed again so that both wheel directions start from the same row.
  m.setPosition(319, 103);
  w.wheel = 1;
  m.apply(w);
  EXPECT_EQ(m.y() / 8, 15);  // 15 - 13 > 1: a mouse-down key from rest
}

}  // namespace
}  // namespace brixel::platform
