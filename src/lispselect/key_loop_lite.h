#pragma once
// The command layer of PRENDAK, TOLBRASK and GOSPARE: the marking keys over their 325-name tag
// list, the MAIN menu with its ten command letters, F2 to F9, Alt-F2 and Alt-F7. Every command
// that shows a screen of its own keeps the list's screen in slot 8 (the help screen in slot 7)
// and ends either with a rescan or with that screen put back.
//
// The picker's own keys (the bar, paging, views, sorting, picking) stay in the browser's key
// loop, which hands every other key to these:
//
//   FileSelectorCommands commands{kPrendak, menus, store, locator};
//   Browse(state, state.StartMask, code, pickerHooks, MakeFileSelectorCommandHooks(commands));
#include "browser/browser_state.h"
#include "common/keycodes.h"
#include "lispselect/file_selector_commands.h"

namespace brixel::lispselect {

// PRENDAK's keys: F7 and menu L edit the file under the bar, Alt-F7 and menu E a new one.
// True ends the browser's key loop.
bool RunKeyLoopLite(FileSelectorCommands& c, browser::BrowserState& s, KeyCode key);
// TOLBRASK's and GOSPARE's: the same, but F7 and Alt-F7 only say that they are not
// programmed (the editor runs from the menu).
bool RunKeyLoopLiteNoF7(FileSelectorCommands& c, browser::BrowserState& s, KeyCode key);

// The hook of the program's variant (FileProgram::KeyLoop); c must outlive the Browse.
browser::CommandHooks MakeFileSelectorCommandHooks(FileSelectorCommands& c);

}  // namespace brixel::lispselect
