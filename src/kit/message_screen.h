#pragma once
// The screen a command shows when something it was asked to do failed: the screen cleared,
// the text centred on row 10, the file it is about centred on row 12, "Press any key." centred
// on row 14, yellow on black, and one key. The caller puts back what was under it.
#include <string_view>

namespace brixel::kit {

// The texts of a file that could not be made, and of one that could not be written whole.
inline constexpr std::string_view kFileNotCreated = "The file could not be created:";
inline constexpr std::string_view kFileNotWritten = "The file could not be written:";

// what: "The file could not be written:"; subject: the file's whole DOS path (or "LPT1");
// an empty subject leaves row 12 blank ("Drive B: is not ready.").
void ShowFailureScreen(std::string_view what, std::string_view subject);

}  // namespace brixel::kit
