#pragma once
// opendrawing/: MASTIL's script tail, KORVEN's without the closing command.
// MASTIL's script tails: KORVEN's without the closing command, and an empty script when
// nothing was picked. The main block calls RunScriptTailNoClose.
#include <string_view>

#include "browser/selector_state.h"
#include "drawingdb/drawing_database.h"

namespace brixel::opendrawing {

// Nothing picked: an empty script; a pick whose last part holds a '.': the open-drawing
// script; any other pick: the new-drawing dialogs and script.
void RunScriptTailNoClose(browser::SelectorState& state, drawingdb::DrawingDatabase& db);

// "2" and the pick without its extension.
void WriteOpenDrawingScriptNoClose(browser::SelectorState& state, std::string_view name);
// The title-block question and dialogs, then "1", the name and, with title-block input, the
// lines that start the host-side routine.
void WriteNewDrawingScriptNoClose(browser::SelectorState& state, drawingdb::DrawingDatabase& db,
                                  std::string_view name);

}  // namespace brixel::opendrawing
