/*
 * Pads or cuts text to a fixed width, with a negative width taken as 0, and converts numbers and
 * letter case.
 */
#include "kit/strings.h"

#include <algorithm>

namespace brixel::kit {

std::string JustifyLeft(std::string_view text, int width, char fill) {
  auto w = static_cast<std::size_t>(std::max(width, 0));
  std::string s(text.substr(0, std::min(text.size(), w)));
  s.resize(w, fill);
  return s;
}

std::string JustifyRight(std::string_view text, int width, char fill) {
  auto w = static_cast<std::size_t>(std::max(width, 0));
  // A number that is too long loses its last digits: 12345 in width 3 gives 123.
  if (text.size() >= w) return std::string(text.substr(0, w));
  return std::string(w - text.size(), fill) + std::string(text);
}

std::string LongToText(std::int32_t value) {
  return std::to_string(value);
}

std::string UpperCaseText(std::string_view text) {
  std::string s(text);
  std::transform(s.begin(), s.end(), s.begin(), UpperCaseChar);
  return s;
}

}  // namespace brixel::kit
