#pragma once
// The attribute byte as a terminal shows it: the 16 BIOS colours (bit order B,G,R, where ANSI
// is R,G,B) as ANSI colours or the VGA's exact RGB, background 8+ as blink, and the
// monochrome adapter's attributes as an MDA shows them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/screen.h"

namespace brixel::platform {

enum class ColourDepth : std::uint8_t { Ansi16, TrueColour };

// COLORTERM=truecolor or 24bit says the terminal takes RGB colours.
ColourDepth ColourDepthFor(std::string_view colorterm);

struct Rgb {
  std::uint8_t r, g, b;
};
// The VGA's colours in BIOS order (6 is brown, not dark yellow).
inline constexpr std::array<Rgb, 16> kVgaPalette{{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// BIOS colour number (0..15) to the ANSI one: bits 0 and 2 change places.
constexpr int BiosToAnsi(int bios) {
  return (bios & 0x0A) | ((bios & 1) << 2) | ((bios & 4) >> 2);
}

// The complete SGR sequence for an attribute (it starts from SGR 0, so nothing of the
// attribute before carries over). Mode 2 shows colours as the VGA does in that mode; the
// programs pick grey attributes there themselves.
std::string SgrFor(std::uint8_t attr, VideoMode mode, ColourDepth depth);

// What an attribute sets on the terminal: its SGR state. Colours are BIOS numbers (0..15),
// -1 the terminal's own; an SGR sequence then only needs to name the parts that change.
struct Look {
  std::uint8_t flags = 0;
  std::int8_t fg = -1;
  std::int8_t bg = -1;
  friend bool operator==(const Look&, const Look&) = default;
};
namespace lookflag {
inline constexpr std::uint8_t Bold = 1;
inline constexpr std::uint8_t Underline = 2;
inline constexpr std::uint8_t Blink = 4;
inline constexpr std::uint8_t Reverse = 8;
}  // namespace lookflag

Look LookFor(std::uint8_t attr, VideoMode mode);
// A blank shows only what colours the cell's background: the foreground, bold and blink
// make no difference to it. Blanks that show alike have the same blank look.
Look BlankLook(Look look);
// The terminal paints erased cells (ED, EL) in this look exactly, where it erases in the
// current background: nothing beyond a background colour.
constexpr bool ErasesAs(const Look& blank) {
  return (blank.flags & (lookflag::Underline | lookflag::Reverse)) == 0;
}
// The shortest SGR sequence that changes the terminal from `from` (unknown: nullopt) to
// `to`: the parts that differ, or a reset followed by what `to` sets when that is shorter;
// "" when nothing changes.
std::string SgrChange(const std::optional<Look>& from, const Look& to, ColourDepth depth);

// On the monochrome adapter black on black shows nothing, whatever the character.
constexpr bool MonoInvisible(std::uint8_t attr) {
  return (attr & 0x77) == 0;
}

}  // namespace brixel::platform
