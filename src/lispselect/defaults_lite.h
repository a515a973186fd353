#pragma once
// The settings a file selector starts with: no configuration block, every setting a fixed
// value, the picker's colours those of the display defaults (the monochrome palette on a
// monochrome adapter).
#include "browser/selector_state.h"
#include "lispselect/file_programs.h"

namespace brixel::lispselect {

// StartMask := the program's mask; MASTIL.SCR created empty and kept open (a failure is a
// run-time error); ascending by name; the window at row 1, 19 rows, double frame, four names
// a row, the short view, no zoom key; FENNQUIL.EXE; Enter and the left button end input; the
// 325-slot tag list.
void SetDefaultsLite(browser::SelectorState& state, const FileProgram& program);

}  // namespace brixel::lispselect
