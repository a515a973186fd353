#pragma once
// The browser's full-screen help, the refusal of a command on a directory, and small text
// routines several subsystems share.
#include <cstddef>
#include <string>
#include <string_view>

#include "kit/strings.h"

namespace brixel::browser {

// The help screen; returns when Esc is pressed.
void ShowHelpScreen(std::string_view programName, std::string_view version, std::string_view date);
// "Cannot <operation> directories" until a key is pressed.
void ShowCannotMessage(std::string_view operation);
// The same screen for another text: cleared, text centred on row 10 and "Press any key." on
// row 12, yellow on black, one key, cleared again.
void ShowPressAnyKey(std::string_view text);

// Without trailing blanks.
std::string TrimRight(std::string_view s);
// a..z upper-cased, everything else unchanged.
using kit::UpperCaseText;
// Only the last part of a path can carry an extension: a '.' in a directory name
// (C:\PROJ.1\PART) belongs to the directory.
// Where the last part of a DOS path begins: after its last '\', '/' or drive colon.
std::size_t LastPartStart(std::string_view path);
// True when the last part of path holds a '.': the pick names an existing drawing.
bool HoldsExtension(std::string_view path);
// path cut before the first '.' of its last part; unchanged when that part holds none.
std::string StripExtension(std::string_view path);

}  // namespace brixel::browser
