#pragma once
// The start-up and the end of KORVEN and MASTIL, which share every step but the closing
// question and the script tail.
#include "browser/selector_state.h"

namespace brixel::browser {

// From the kits' start-up to the program defaults: the picker's settings are in place and
// MASTIL.SCR is open; the switches come next.
void StartSelector(SelectorState& state);
// Disposes of the menus, sets the start-up text mode and cursor again and goes back to the
// start-up directory.
void EndSelector(SelectorState& state);

}  // namespace brixel::browser
