#pragma once
// Code page 437: every byte is a glyph on the PC screen (127 is the house, U+2302).
#include <cstdint>
#include <string>
#include <string_view>

namespace brixel::platform {

// The Unicode code point of a screen byte.
char32_t Cp437ToUnicode(std::uint8_t byte);
// The same as UTF-8.
std::string Cp437ToUtf8(std::uint8_t byte);
// UTF-8 text to screen bytes; characters without a glyph in the code page are dropped.
std::string Utf8ToCp437(std::string_view utf8);
// The byte of a code point, or -1 when the code page has none.
int UnicodeToCp437(char32_t cp);

}  // namespace brixel::platform
