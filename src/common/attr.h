#pragma once
// Text attribute: background * 16 + foreground; a background of 8 or more blinks.
#include <cstdint>

namespace brixel {

using Attr = std::uint8_t;

constexpr Attr MakeAttr(int fg, int bg) {
  return static_cast<Attr>((bg * 16 + fg) & 0xFF);
}
constexpr int Foreground(Attr a) {
  return a & 0x0F;
}
constexpr int Background(Attr a) {
  return (a >> 4) & 0x0F;
}

}  // namespace brixel
