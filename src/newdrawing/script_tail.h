#pragma once
// newdrawing/: KORVEN's script tail: open a drawing, or a new one with its record and title block.
// KORVEN's script tails: what MASTIL.SCR holds once the browser has returned. The main block
// calls RunScriptTail; it picks the tail from PickedPath and closes the script file.
#include <string_view>

#include "browser/selector_state.h"
#include "drawingdb/drawing_database.h"

namespace brixel::newdrawing {

// Nothing picked: "GRAPHSCR"; a pick whose last part holds a '.': the open-drawing script;
// any other pick: the new-drawing dialogs and script.
void RunScriptTail(browser::SelectorState& state, drawingdb::DrawingDatabase& db);

// "GRAPHSCR" alone.
void WriteGraphScreenScript(browser::SelectorState& state);
// ClosingCommand, "2", the pick without its extension.
void WriteOpenDrawingScript(browser::SelectorState& state, std::string_view name);
// The title-block question and dialogs, then ClosingCommand, "1", the name and, with
// title-block input, the lines that start the host-side routine.
void WriteNewDrawingScript(browser::SelectorState& state, drawingdb::DrawingDatabase& db,
                           std::string_view name);

}  // namespace brixel::newdrawing
