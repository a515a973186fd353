#pragma once
// Writing MASTIL.SCR at the end of a tail, shared by KORVEN's and MASTIL's tails.
#include <optional>
#include <string>
#include <string_view>

#include "browser/selector_state.h"
#include "drawingdb/drawing_database.h"
#include "newdrawing/script_lines.h"
#include "newdrawing/tail_output.h"

namespace brixel::newdrawing {

// How a failure names the script: MASTIL.SCR in the start-up directory, where it was created.
std::string ScriptFileShownName(const browser::SelectorState& state);

// Writes the lines (none after an earlier failure of the tail), closes the script file and
// reports a failure of any file of the tail.
void FinishScript(browser::SelectorState& state, TailOutput& out, const ScriptLines& lines);

// The new-drawing tail of both selectors: the title-block steps, then the script; KORVEN
// passes its closing command, MASTIL none.
void WriteNewDrawingTail(browser::SelectorState& state, drawingdb::DrawingDatabase& db,
                         std::string_view name, std::optional<std::string_view> closingCommand);

}  // namespace brixel::newdrawing
