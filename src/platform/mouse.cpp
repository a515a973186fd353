/*
 * Turns backend reports into a pointer in mouse units, held buttons and press counts: apply moves
 * the pointer first, then handles the button or wheel, and last records the cell, which so
 * includes the wheel's own move.
 */
#include "platform/mouse.h"

#include <algorithm>

namespace brixel::platform {
namespace {
constexpr int kMaxX = 639;
constexpr int kMaxY = 199;
constexpr int bit(MouseButton b) {
  return 1 << static_cast<int>(b);
}
}  // namespace

void MouseDriver::setPosition(int x, int y) {
  x_ = std::clamp(x, 0, kMaxX);
  y_ = std::clamp(y, 0, kMaxY);
  // From now on the real pointer's moves count relative to where it stands.
  following_ = false;
}

int MouseDriver::takePresses(MouseButton b) {
  int i = static_cast<int>(b);
  int n = presses_[i];
  presses_[i] = 0;
  return n;
}

// The real pointer's last known cell is kept, but following makes the next absolute report set the
// position outright.
void MouseDriver::reset() {
  x_ = 319;
  y_ = 103;
  buttons_ = 0;
  presses_ = {};
  following_ = true;
}

void MouseDriver::moveByCells(int dc, int dr) {
  x_ = std::clamp(x_ + dc * 8, 0, kMaxX);
  y_ = std::clamp(y_ + dr * 8, 0, kMaxY);
}

void MouseDriver::apply(const MouseReport& r) {
  if (r.relative) {
    moveByCells(r.deltaColumns, r.deltaRows);
  } else if (r.column > 0 && r.row > 0) {
    // When the program has placed the pointer and no real cell is known yet, the first report only
    // gives a base and moves nothing.
    if (following_ || !realCell_) {
      if (following_) {
        x_ = std::clamp((r.column - 1) * 8, 0, kMaxX);
        y_ = std::clamp((r.row - 1) * 8, 0, kMaxY);
      }
    } else {
      // Only the difference counts: from real column 10 to 12, an x of 100 becomes 116.
      moveByCells(r.column - realCell_->first, r.row - realCell_->second);
    }
    realCell_ = std::make_pair(r.column, r.row);
  }
  switch (r.kind) {
    case MouseReport::Kind::Press:
      buttons_ = static_cast<std::uint8_t>(buttons_ | bit(r.button));
      ++presses_[static_cast<int>(r.button)];
      break;
    case MouseReport::Kind::Release:
      buttons_ = static_cast<std::uint8_t>(buttons_ & ~bit(r.button));
      break;
    case MouseReport::Kind::Wheel:
      // Far enough for one mouse-up or mouse-down key from the resting place.
      moveByCells(0, r.wheel < 0 ? -3 : 3);
      break;
    case MouseReport::Kind::Move:
      break;
  }
  eventColumn_ = x_ / 8 + 1;
  eventRow_ = y_ / 8 + 1;
}

}  // namespace brixel::platform
