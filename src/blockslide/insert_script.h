#pragma once
// blockslide/: TOLBRASK's and GOSPARE's own scripts, over lispselect/.
// TOLBRASK's and GOSPARE's scripts: the picked drawing goes to AutoCAD's INSERT command, the
// picked slide to VSLIDE.
#include <string>
#include <string_view>
#include <vector>

#include "browser/selector_state.h"

namespace brixel::blockslide {

// "INSERT", then the pick without the extension of its last part.
std::vector<std::string> InsertScriptLines(std::string_view pick);
// "VSLIDE " and the pick without the extension of its last part, on one line.
std::vector<std::string> SlideScriptLines(std::string_view pick);

// Both write TOLBRASK's lines and close MASTIL.SCR.
void WriteInsertScript(browser::SelectorState& state, std::string_view pick);
void WriteInsertScriptForBareName(browser::SelectorState& state, std::string_view pick);
// GOSPARE's line for any pick, with or without an extension, and the close.
void WriteSlideScript(browser::SelectorState& state, std::string_view pick);

// The tails: an empty script when nothing was picked, else the program's lines.
void RunInsertScriptTail(browser::SelectorState& state);
void RunSlideScriptTail(browser::SelectorState& state);

}  // namespace brixel::blockslide
