#pragma once
// editor/: FENNQUIL with its own screen, mouse and string units.
// FENNQUIL, the editor program: one text file edited in a window below a message line and a
// status line, saved with a backup copy.
#include <array>
#include <cstdint>
#include <string_view>

#include "common/attr.h"

namespace brixel::editor {

// A text attribute for colour screens and one for monochrome ones.
struct AttrPair {
  Attr colour;
  Attr mono;
  constexpr Attr pick(bool monoScreen) const { return monoScreen ? mono : colour; }
};

struct EditorColourTable {
  AttrPair status;
  AttrPair message;
  AttrPair text;
  AttrPair control;
  AttrPair pointer;
};

inline constexpr EditorColourTable EditorColours{
    // status line
    {MakeAttr({Colour::White, Colour::Green}), MakeAttr({Colour::Black, Colour::LightGrey})},
    // message line
    {MakeAttr({Colour::White, Colour::Blue}), MakeAttr({Colour::White, Colour::Black})},
    // text
    {MakeAttr({Colour::LightCyan, Colour::Blue}), MakeAttr({Colour::LightGrey, Colour::Black})},
    // control characters
    {MakeAttr({Colour::LightRed, Colour::Blue}), MakeAttr({Colour::White, Colour::Black})},
    // mouse pointer
    {MakeAttr({Colour::Yellow, Colour::Red}), MakeAttr({Colour::Black, Colour::LightGrey})},
};

// The host commands' codes, handed back by the edit loop.
inline constexpr std::uint8_t kSaveCommand = 35;
inline constexpr std::uint8_t kSaveAndExitCommand = 36;
inline constexpr std::uint8_t kQuitCommand = 37;

// The program's main block, on the platform instance. Fatal errors end it through
// platform::ProgramExit with code 1 and the message as last words.
void RunTextEditor();

}  // namespace brixel::editor
