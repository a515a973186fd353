/*
 * Works like KORVEN's tail but passes no closing command, and shares the line building and the
 * title-block steps with it. The picked path alone decides which ending is written.
 */
#include "opendrawing/script_tail_no_close.h"

#include <optional>

#include "browser/help_screens.h"
#include "newdrawing/script_writer.h"

namespace brixel::opendrawing {

void RunScriptTailNoClose(browser::SelectorState& state, drawingdb::DrawingDatabase& db) {
  const std::string pick = state.PickedPath.str();
  if (pick.empty()) {
    // Nothing is open to go back to a screen for, so no GRAPHSCR line is written here.
    browser::CloseEmptyScript(state);
  } else if (browser::HoldsExtension(pick)) {
    WriteOpenDrawingScriptNoClose(state, pick);
  } else {
    WriteNewDrawingScriptNoClose(state, db, pick);
  }
}

void WriteOpenDrawingScriptNoClose(browser::SelectorState& state, std::string_view name) {
  browser::TailOutput out;
  // nullopt rather than an empty text, which would add a blank line before the "2".
  browser::FinishScript(state, out, newdrawing::OpenDrawingScriptLines(std::nullopt, name));
}

void WriteNewDrawingScriptNoClose(browser::SelectorState& state, drawingdb::DrawingDatabase& db,
                                  std::string_view name) {
  newdrawing::WriteNewDrawingTail(state, db, name, std::nullopt);
}

}  // namespace brixel::opendrawing
