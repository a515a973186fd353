#pragma once
// The browser's full-screen help, the refusal of a command on a directory, and small text
// routines several subsystems share.
#include <string>
#include <string_view>

#include "kit/strings.h"

namespace brixel::browser {

// The help screen; returns when Esc is pressed.
void ShowHelpScreen(std::string_view programName, std::string_view version, std::string_view date);
// "Cannot <operation> directories" until a key is pressed.
void ShowCannotMessage(std::string_view operation);

// Without trailing blanks.
std::string TrimRight(std::string_view s);
// a..z upper-cased, everything else unchanged.
using kit::UpperCaseText;
// Cut before the first '.' (which may stand in a directory name of a path).
std::string StripExtension(std::string_view s);

}  // namespace brixel::browser
