#pragma once
// BIOS key words by name, as a PC keyboard makes them (used by the key script reader, the
// terminal decoder and the tests), and the BIOS keyboard status byte.
#include <optional>
#include <string>
#include <string_view>

#include "platform/input.h"

namespace brixel::platform {

// "F1", "Alt-X", "Ctrl-Home", "Shift-Tab", "Enter", ... -> key word.
std::optional<KeyWord> KeyWordByName(std::string_view name);
// The word a typed character gives (its scan code where the US keyboard has one).
KeyWord KeyWordForChar(unsigned char c);
// Alt + letter or digit -> key word (0 when there is none).
KeyWord AltKeyWord(char c);
// Ctrl + letter -> key word.
KeyWord CtrlKeyWord(char c);
// Modified extended keys: base name without modifier ("F1", "Home", ...), modifiers as
// xterm numbers them (1 none, 2 shift, 3 alt, 5 ctrl); 0 when the PC has no such key.
KeyWord ModifiedKeyWord(std::string_view base, int xtermModifier);

// Scan codes used by several places.
namespace scan {
inline constexpr std::uint8_t F1 = 0x3B;
inline constexpr std::uint8_t Home = 0x47;
inline constexpr std::uint8_t Up = 0x48;
inline constexpr std::uint8_t PgUp = 0x49;
inline constexpr std::uint8_t Left = 0x4B;
inline constexpr std::uint8_t Right = 0x4D;
inline constexpr std::uint8_t End = 0x4F;
inline constexpr std::uint8_t Down = 0x50;
inline constexpr std::uint8_t PgDn = 0x51;
inline constexpr std::uint8_t Ins = 0x52;
inline constexpr std::uint8_t Del = 0x53;
}  // namespace scan

}  // namespace brixel::platform
