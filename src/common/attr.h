#pragma once
// Text attribute: background * 16 + foreground; a background of 8 or more blinks. The sixteen
// colours of the text screen and a foreground/background pair that makes the attribute.
#include <cstdint>

namespace brixel {

using Attr = std::uint8_t;

// A colour byte as the adapter reads it. Values from configuration keep whatever byte they
// hold (the attribute then takes it as the arithmetic below does).
enum class Colour : std::uint8_t {
  Black,
  Blue,
  Green,
  Cyan,
  Red,
  Magenta,
  Brown,
  LightGrey,
  DarkGrey,
  LightBlue,
  LightGreen,
  LightCyan,
  LightRed,
  LightMagenta,
  Yellow,
  White,
};

// A colour taken from a number held in settings or configuration.
constexpr Colour ColourFrom(int value) {
  return static_cast<Colour>(static_cast<std::uint8_t>(value));
}
constexpr int ColourNumber(Colour c) {
  return static_cast<int>(c);
}

// Foreground on background.
struct Colours {
  Colour fg = Colour::LightGrey;
  Colour bg = Colour::Black;
  friend bool operator==(const Colours&, const Colours&) = default;
};

constexpr Attr MakeAttr(int fg, int bg) {
  return static_cast<Attr>((bg * 16 + fg) & 0xFF);
}
constexpr Attr MakeAttr(Colours c) {
  return MakeAttr(ColourNumber(c.fg), ColourNumber(c.bg));
}
// The attribute with its blink bit (bit 7, the background's bit 3) set.
constexpr Attr Blinking(Attr a) {
  return static_cast<Attr>(a | 0x80);
}
constexpr int Foreground(Attr a) {
  return a & 0x0F;
}
constexpr int Background(Attr a) {
  return (a >> 4) & 0x0F;
}
constexpr Colours ColoursOf(Attr a) {
  return {ColourFrom(Foreground(a)), ColourFrom(Background(a))};
}

static_assert(MakeAttr(Colours{Colour::Yellow, Colour::Blue}) == 0x1E);
static_assert(MakeAttr(Colours{Colour::White, Colour::LightRed}) == 0xCF);  // blinks
static_assert(Blinking(MakeAttr(Colours{Colour::Yellow, Colour::Blue})) == 0x9E);
static_assert(ColoursOf(0x4E) == Colours{Colour::Yellow, Colour::Red});

}  // namespace brixel
