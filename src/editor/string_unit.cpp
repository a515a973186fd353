#include "editor/string_unit.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace brixel::editor {
namespace {

// Small accented letters of code page 437 and their capitals.
struct CasePair {
  std::uint8_t small;
  std::uint8_t capital;
};
constexpr std::array<CasePair, 7> kAccented{{
    {0x81, 0x9A},  // u diaeresis
    {0x82, 0x90},  // e acute
    {0x84, 0x8E},  // a diaeresis
    {0x86, 0x8F},  // a ring
    {0x87, 0x80},  // c cedilla
    {0x91, 0x92},  // ae
    {0x94, 0x99},  // o diaeresis
}};
constexpr std::uint8_t kSmallNTilde = 0xA4;
constexpr std::uint8_t kCapitalNTilde = 0xA5;

}  // namespace

std::string RepeatChar(char ch, int n) {
  return n > 0 ? std::string(static_cast<std::size_t>(n), ch) : std::string();
}

std::string PadText(std::string_view s, int width) {
  std::string out(s);
  if (static_cast<int>(out.size()) < width)
    out.append(static_cast<std::size_t>(width) - out.size(), ' ');
  return out;
}

std::string NumberText(std::int32_t n) {
  return std::to_string(n);
}

std::string RealText(double r, int width, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, r);
  return buf;
}

std::uint8_t UpperCaseChar(std::uint8_t ch) {
  if (ch >= 'a' && ch <= 'z') return static_cast<std::uint8_t>(ch - 32);
  for (const auto& p : kAccented) {
    if (p.small == ch) return p.capital;
  }
  if (ch == kSmallNTilde) return kCapitalNTilde;
  return ch;
}

int FindBytes(const std::uint8_t* p, int n, const std::uint8_t* pattern, int patternLength) {
  if (patternLength <= 0 || n < patternLength) return -1;
  for (int i = 0; i + patternLength <= n; ++i) {
    if (std::memcmp(p + i, pattern, static_cast<std::size_t>(patternLength)) == 0) return i;
  }
  return -1;
}

void SplitAtMargin(std::string_view s, std::string& first, std::string& rest, int margin,
                   bool pad) {
  if (margin < 1) margin = 1;
  const int len = static_cast<int>(s.size());
  auto blank = [&](int pos) { return s[static_cast<std::size_t>(pos - 1)] == ' '; };
  int p = len;
  if (len > margin) {
    // To the end of the word that reaches the margin, then back to its last character.
    p = margin;
    while (p <= len && !blank(p)) ++p;
    if (p > len) p = len;
    while (p > 0 && blank(p)) --p;
    if (p > margin) {
      // That word ends past the margin: end before it, or cut a word that begins s.
      while (p > 0 && !blank(p)) --p;
      if (p == 0) {
        p = margin;
      } else {
        while (p > 0 && blank(p)) --p;
      }
    }
  }
  first.assign(s.substr(0, static_cast<std::size_t>(p)));
  int q = p + 1;
  while (q <= len && blank(q)) ++q;
  rest.assign(q <= len ? s.substr(static_cast<std::size_t>(q - 1)) : std::string_view());
  if (pad && static_cast<int>(first.size()) < margin) first = PadText(first, margin);
}

std::string ReplaceExtension(std::string_view name, std::string_view ext) {
  // DOS takes '/' for '\' in paths, so both end a directory part.
  auto dot = name.rfind('.');
  if (dot != std::string_view::npos && name.find_first_of("\\/", dot) == std::string_view::npos) {
    return std::string(name.substr(0, dot + 1)) + std::string(ext);
  }
  return std::string(name) + "." + std::string(ext);
}

}  // namespace brixel::editor
