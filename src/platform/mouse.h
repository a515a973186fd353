#pragma once
// The mouse driver model: a pointer in mouse units (8 per cell), the buttons held, the
// presses recorded since they were last read, and the cell of the last event.
// A terminal cannot move the real pointer: when a program places the pointer, the model
// keeps where the real one stands and moves its own pointer by the cells the real one moves.
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/input.h"

namespace brixel::platform {

class MouseDriver {
 public:
  bool present = false;

  int x() const { return x_; }
  int y() const { return y_; }
  // Places the pointer (mouse units, clamped to the screen: 0..639, 0..199).
  void setPosition(int x, int y);
  // Button bits as the driver reports them: 1 left, 2 right, 4 middle.
  std::uint8_t buttons() const { return buttons_; }
  // Presses of a button since the last call for it; the count is cleared.
  int takePresses(MouseButton b);
  // Cell (1-based) of the pointer at the last event.
  int eventColumn() const { return eventColumn_; }
  int eventRow() const { return eventRow_; }

  // Feeds one report from a backend.
  void apply(const MouseReport& report);
  void reset();

 private:
  void moveByCells(int dc, int dr);

  int x_ = 319;
  int y_ = 103;
  std::uint8_t buttons_ = 0;
  std::array<int, 3> presses_{};
  // Until a program places the pointer it follows the real one cell for cell.
  bool following_ = true;
  std::optional<std::pair<int, int>> realCell_;
  int eventColumn_ = 40;
  int eventRow_ = 13;
};

}  // namespace brixel::platform
