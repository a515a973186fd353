#pragma once
// Writing MASTIL.SCR at the end of every selector's script tail.
#include <string>
#include <vector>

#include "browser/selector_state.h"
#include "browser/tail_output.h"

namespace brixel::browser {

// How a failure names the script: MASTIL.SCR in the start-up directory, where it was created.
std::string ScriptFileShownName(const SelectorState& state);

// Writes the lines (none after an earlier failure of the tail), closes the script file and
// reports a failure of any file of the tail.
void FinishScript(SelectorState& state, TailOutput& out, const std::vector<std::string>& lines);

// Closes the script without a line: a file of 0 bytes.
void CloseEmptyScript(SelectorState& state);

}  // namespace brixel::browser
