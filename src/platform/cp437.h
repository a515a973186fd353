#pragma once
// Code page 437: every byte is a glyph on the PC screen (video memory has no control
// characters; 0 shows as a blank, 127 is the house, U+2302), and the way back for typed text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brixel::platform {

// The Unicode code point of a screen byte.
char32_t Cp437ToUnicode(std::uint8_t byte);
// The byte of a code point: ASCII stands for itself, other characters for the glyph that
// shows them; std::nullopt when the code page has none.
std::optional<std::uint8_t> UnicodeToCp437(char32_t cp);

// Screen bytes as the UTF-8 of their glyphs.
std::string Cp437ToUtf8(std::uint8_t byte);
std::string Cp437ToUtf8(std::string_view bytes);
// UTF-8 text to bytes; characters without a glyph in the code page and broken sequences
// are dropped, control characters stand for themselves.
std::string Utf8ToCp437(std::string_view utf8);

// Appends a code point as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace brixel::platform
