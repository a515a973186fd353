#pragma once
// browser/: the picker and key loop every selector runs, with its commands, menus and help.
// The selectors' browser: lists a directory in the picker window and runs the key loop until
// something is picked; returns the picked path and a BrowseResult.
//
//   BrowseResult code;
//   PString<80> pick = Browse(program, program.StartMask, code, pickerHooks, commandHooks);
//
// The hooks plug in what differs between the selectors: the description store, list lines,
// bar cell, marked-files line and panel (PickerHooks), and the command layer (CommandHooks).
#include <string_view>

#include "browser/browser_state.h"
#include "common/pstring.h"

namespace brixel::browser {

// Browse with a state the caller keeps (tests, and selectors that look at it afterwards).
PString<80> Browse(BrowserState& state, std::string_view mask, BrowseResult& code);
PString<80> Browse(SelectorState& program, std::string_view mask, BrowseResult& code,
                   PickerHooks picker = {}, CommandHooks commands = {});

}  // namespace brixel::browser
