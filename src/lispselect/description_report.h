#pragma once
// The file selectors' file-descriptions report (F8, MAIN P): the browser's report with no
// indent, a rule of 78 "=" and the 40-character descriptions from column 40.
#include "browser/browser_state.h"
#include "lispselect/file_selector_commands.h"

namespace brixel::lispselect {

// Draws its dialog on the screen the caller prepared and leaves the screen to the caller.
void PrintFileDescriptionsLite(FileSelectorCommands& c, browser::BrowserState& s);

}  // namespace brixel::lispselect
