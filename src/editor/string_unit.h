#pragma once
// The editor's string routines: padding, numbers, upper case of code page 437, byte search,
// the word split of word wrap, and the extension rule of the backup name.
#include <cstdint>
#include <string>
#include <string_view>

namespace brixel::editor {

std::string RepeatChar(char ch, int n);
// s followed by blanks up to width; a longer s is returned unchanged.
std::string PadText(std::string_view s, int width);
std::string NumberText(std::int32_t n);
// Fixed notation, right-aligned in width (a longer number in full).
std::string RealText(double r, int width, int decimals);
// Upper case of a to z and of the accented small letters of code page 437.
std::uint8_t UpperCaseChar(std::uint8_t ch);
// Offset from p of the first place the pattern stands within the n bytes at p, or -1.
int FindBytes(const std::uint8_t* p, int n, const std::uint8_t* pattern, int patternLength);

// Splits s for a right margin: first ends with the word that ends at or before the margin
// (a word longer than the margin that begins s is cut at the margin); rest starts with the
// next word. The blanks between them belong to neither. With pad, first is filled with
// blanks to margin characters.
void SplitAtMargin(std::string_view s, std::string& first, std::string& rest, int margin, bool pad);

// name with its extension replaced by ext; a dot in a directory part is not an extension's.
std::string ReplaceExtension(std::string_view name, std::string_view ext);

}  // namespace brixel::editor
