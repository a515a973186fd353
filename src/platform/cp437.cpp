/*
 * Converts between screen bytes, Unicode code points and UTF-8. Bytes go out through Glyph(),
 * which picks from two tables, and AppendUtf8(), which encodes the result. The way back decodes
 * UTF-8 and searches kReverse, which is computed from the same glyphs at compile time, so a
 * changed glyph changes both directions. Byte 0 does not survive the round trip: it shows as a
 * blank and comes back as 32.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace brixel::platform {
namespace {

// Glyphs of codes 0..31 and 127..255; 32..126 are ASCII.
constexpr std::array<char32_t, 32> kLow{
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};

// The index is the code less 127, so an entry added or dropped in the middle would shift the
// glyphs of all later codes.
constexpr std::array<char32_t, 129> kHigh{
    U'\u2302',  // 127
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};

// Expects 0..255, as there is no range check of its own. Code E1h (225) takes index 225 - 127 = 98
// of kHigh, which is U+00DF.
constexpr char32_t Glyph(int code) {
  if (code < 32) return kLow[static_cast<std::size_t>(code)];
  if (code < 127) return static_cast<char32_t>(code);
  return kHigh[static_cast<std::size_t>(code - 127)];
}

// Characters people type for a glyph that Unicode also has under another code.
constexpr std::array<std::pair<char32_t, std::uint8_t>, 6> kAliases{{
    {U'\u03B2', 0xE1},  // beta for sharp s
    {U'\u03BC', 0xE6},  // Greek mu for micro sign
    {U'\u2126', 0xEA},  // ohm sign
    {U'\u2205', 0xED},  // empty set
    {U'\u2208', 0xEE},  // element of
    {U'\u2211', 0xE4},  // n-ary summation
}};

struct Reverse {
  char32_t unicode;
  std::uint8_t code;
};

// Every glyph above ASCII, sorted by Unicode for lookups.
constexpr std::array<Reverse, 160 + kAliases.size()> MakeReverse() {
  // The 160 are the 31 glyphs of codes 1..31 and the 129 of codes 127..255; the aliases come on
  // top.
  std::array<Reverse, 160 + kAliases.size()> r{};
  std::size_t n = 0;
  // Code 0 is left out because its glyph is the plain blank, which UnicodeToCp437() answers before
  // it searches.
  for (int code = 1; code < 256; ++code) {
    if (code >= 32 && code < 127) continue;
    r[n++] = {Glyph(code), static_cast<std::uint8_t>(code)};
  }
  for (const auto& [u, code] : kAliases) r[n++] = {u, code};
  // The binary search in UnicodeToCp437() relies on this order. Code points must also stay
  // distinct, or the byte found for a repeated one would be left to chance.
  std::sort(r.begin(), r.end(),
            [](const Reverse& a, const Reverse& b) { return a.unicode < b.unicode; });
  return r;
}
constexpr auto kReverse = MakeReverse();

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t byte) {
  return Glyph(byte);
}

std::string Cp437ToUtf8(std::uint8_t byte) {
  std::string s;
  AppendUtf8(s, Glyph(byte));
  return s;
}

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  // The glyphs all lie below U+10000, so three bytes each is the most they need and out does not
  // have to grow in the loop.
  out.reserve(bytes.size() * 3);
  for (char b : bytes) AppendUtf8(out, Glyph(static_cast<unsigned char>(b)));
  return out;
}

std::optional<std::uint8_t> UnicodeToCp437(char32_t cp) {
  // Control codes pass unchanged, so U+0001 gives byte 1, just as its glyph U+263A does through
  // the table.
  if (cp < 0x80) return static_cast<std::uint8_t>(cp);
  auto it = std::lower_bound(kReverse.begin(), kReverse.end(), cp,
                             [](const Reverse& r, char32_t u) { return r.unicode < u; });
  // lower_bound stops at the first entry not below cp, which may be a different character, hence
  // the second test.
  if (it == kReverse.end() || it->unicode != cp) return std::nullopt;
  return it->code;
}

// The lead byte tells the length and holds the top bits; the bytes after it carry six bits each.
// U+2588 takes the three-byte branch and becomes E2 96 88.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one sequence per round: the lead byte sets n and the top bits, then each further byte
// adds six. C3 A9 starts with 3, becomes 3 * 64 + 29h = E9h, and U+00E9 is stored as byte 82h.
std::string Utf8ToCp437(std::string_view s) {
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    char32_t cp = 0;
    std::size_t n = 0;
    if (c < 0x80) {
      cp = c;
      n = 1;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      n = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      n = 3;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      n = 4;
    } else {
      ++i;  // a stray continuation byte
      continue;
    }
    if (i + n > s.size()) break;
    bool valid = true;
    for (std::size_t k = 1; k < n; ++k) {
      auto cont = static_cast<unsigned char>(s[i + k]);
      if ((cont & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (cont & 0x3F);
    }
    // Only the lead byte is skipped, so the bytes after it are looked at afresh: E2 41 42 still
    // yields "AB".
    if (!valid) {
      ++i;
      continue;
    }
    i += n;
    // Control characters stand for themselves (typed Tab, Enter, ...).
    if (auto b = UnicodeToCp437(cp)) out.push_back(static_cast<char>(*b));
  }
  return out;
}

}  // namespace brixel::platform
