#pragma once
// The start-up and the end every selector shares; only the program defaults differ.
#include <functional>

#include "browser/selector_defaults.h"
#include "browser/selector_state.h"

namespace brixel::browser {

// The kits start: the keyboard kit finds the mouse (both thresholds 1).
void InitSelectorKits();
// After the menus are built: from the counts to the program defaults: the picker's settings are in
// place and MASTIL.SCR is open; the switches come next. The file selectors pass their own
// defaults.
void StartSelector(SelectorState& state,
                   const std::function<void(SelectorState&)>& setDefaults = SetDefaults);
// Disposes of the menus, sets the start-up text mode and cursor again and goes back to the
// start-up directory.
void EndSelector(SelectorState& state);

}  // namespace brixel::browser
