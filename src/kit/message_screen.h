#pragma once
// Message screens: the screen cleared, a few lines centred on their rows, and one key. The
// screen a command shows when something it was asked to do failed is one of them: the text on
// row 10, the file it is about on row 12, "Press any key." on row 14. The caller puts back
// what was under it.
#include <initializer_list>
#include <string_view>

#include "common/attr.h"

namespace brixel::kit {

inline constexpr Colours kMessageColours{Colour::Yellow, Colour::Black};

// A text centred on its row.
struct MessageLine {
  int row;
  std::string_view text;
  Colours colours = kMessageColours;
};

// What answers a message screen: one whole key from the keyboard (both bytes of a function
// key, so none is left for the next screen that waits), or the kit's key, which a mouse
// click or move gives too.
enum class MessageAnswer { Keyboard, KitKey };

void ShowMessageScreen(std::initializer_list<MessageLine> lines,
                       MessageAnswer answer = MessageAnswer::Keyboard);

// The texts of a file that could not be made, and of one that could not be written whole.
inline constexpr std::string_view kFileNotCreated = "The file could not be created:";
inline constexpr std::string_view kFileNotWritten = "The file could not be written:";

// what: "The file could not be written:"; subject: the file's whole DOS path (or "LPT1");
// an empty subject leaves row 12 blank ("Drive B: is not ready.").
void ShowFailureScreen(std::string_view what, std::string_view subject);

}  // namespace brixel::kit
