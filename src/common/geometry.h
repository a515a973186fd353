#pragma once
// Screen positions and boxes in text cells, counted from column 1, row 1.

namespace brixel {

struct Point {
  int x = 1;
  int y = 1;
  friend bool operator==(const Point&, const Point&) = default;
};

// From (left, top) to (right, bottom), both corners inside.
struct Rect {
  int left = 1;
  int top = 1;
  int right = 1;
  int bottom = 1;
  friend bool operator==(const Rect&, const Rect&) = default;

  // The cells inside the frame drawn on this rectangle's edge.
  constexpr Rect Inner() const { return {left + 1, top + 1, right - 1, bottom - 1}; }
};

}  // namespace brixel
