#pragma once
// The string unit: justification, number text and the a-z upper-casing the selectors use.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/keycodes.h"

namespace brixel::kit {

// text followed by fill up to width; a longer text is cut to its first width characters.
std::string JustifyLeft(std::string_view text, int width, char fill = ' ');
// fill followed by text, width characters in all; a longer text is cut to its first width.
std::string JustifyRight(std::string_view text, int width, char fill = ' ');
// Decimal digits of a signed 32-bit value, no fill.
std::string LongToText(std::int32_t value);

// a..z become A..Z; every other character (accented ones included) stays.
constexpr char UpperCaseChar(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
std::string UpperCaseText(std::string_view text);
// A key code with a..z upper-cased, as the key loops and menus read keys.
constexpr KeyCode UpperCaseKey(KeyCode k) {
  return (k >= 'a' && k <= 'z') ? static_cast<KeyCode>(k - 32) : k;
}

}  // namespace brixel::kit
