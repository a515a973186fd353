#pragma once
// The settings a drawing selector starts with: the picker's display defaults, the program's
// own defaults (most of them from the configuration block), and the panel layout of /A.
#include "browser/selector_state.h"

namespace brixel::browser {

// Gives every picker option a value; the palette depends on the adapter (B000h: monochrome).
void SetDisplayDefaults(PickerOptions& options);
// StartupDirectory := the current directory; MASTIL.SCR created empty in it and kept open
// (a failure is a run-time error).
void RememberStartupAndCreateScript(SelectorState& state);
// The program defaults of KORVEN and MASTIL; creates MASTIL.SCR in the current directory and
// keeps it open (a failure is a run-time error).
void SetDefaults(SelectorState& state);
// With switch /A the picker moves below the description panel.
void ApplyPanelLayout(SelectorState& state);

}  // namespace brixel::browser
