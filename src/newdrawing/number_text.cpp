/*
 * Writes a number as text with eight decimals, so 48 becomes 48.00000000.
 */
#include "newdrawing/number_text.h"

#include <cstdio>
#include <vector>

namespace brixel::newdrawing {

std::string NumberText(double value) {
  // This first call only measures; the buffer needs one character more for the closing zero that
  // snprintf writes.
  const int n = std::snprintf(nullptr, 0, "%.8f", value);
  if (n <= 0) return {};
  std::vector<char> buffer(static_cast<std::size_t>(n) + 1);
  std::snprintf(buffer.data(), buffer.size(), "%.8f", value);
  return std::string(buffer.data(), static_cast<std::size_t>(n));
}

}  // namespace brixel::newdrawing
