#pragma once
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
    {0x2F, 0x70},  // status line: white on green / black on light grey
    {0x1F, 0x0F},  // message line: white on blue / bright white on black
    {0x1B, 0x07},  // text: light cyan on blue / light grey on black
    {0x1C, 0x0F},  // control characters: light red on blue / bright white on black
    {0x4E, 0x70},  // mouse pointer: yellow on red / black on light grey
};

// The host commands' codes, handed back by the edit loop.
inline constexpr std::uint8_t kSaveCommand = 35;
inline constexpr std::uint8_t kSaveAndExitCommand = 36;
inline constexpr std::uint8_t kQuitCommand = 37;

// The program's main block, on the platform instance. Fatal errors end it through
// platform::ProgramExit with code 1 and the message as last words.
void RunTextEditor();

}  // namespace brixel::editor
