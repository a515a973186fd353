/*
 * Turns the state left by the browser into one of three script endings. The open-drawing and
 * graphics-screen endings go straight to FinishScript, while the new-drawing one first runs its
 * dialogs in WriteNewDrawingTail.
 */
#include "newdrawing/script_tail.h"

#include "browser/help_screens.h"
#include "newdrawing/script_writer.h"

namespace brixel::newdrawing {

void RunScriptTail(browser::SelectorState& state, drawingdb::DrawingDatabase& db) {
  // An own copy, so the views handed down stay valid while the dialogs work on the state.
  const std::string pick = state.PickedPath.str();
  if (pick.empty()) {
    WriteGraphScreenScript(state);
  } else if (browser::HoldsExtension(pick)) {
    WriteOpenDrawingScript(state, pick);
  } else {
    WriteNewDrawingScript(state, db, pick);
  }
}

void WriteGraphScreenScript(browser::SelectorState& state) {
  browser::TailOutput out;
  browser::FinishScript(state, out, GraphScreenScriptLines());
}

void WriteOpenDrawingScript(browser::SelectorState& state, std::string_view name) {
  browser::TailOutput out;
  browser::FinishScript(state, out, OpenDrawingScriptLines(state.ClosingCommand.view(), name));
}

void WriteNewDrawingScript(browser::SelectorState& state, drawingdb::DrawingDatabase& db,
                           std::string_view name) {
  WriteNewDrawingTail(state, db, name, state.ClosingCommand.view());
}

}  // namespace brixel::newdrawing
