#include "newdrawing/script_tail.h"

#include "newdrawing/script_writer.h"
#include "newdrawing/strip_extension.h"

namespace brixel::newdrawing {

void RunScriptTail(browser::SelectorState& state) {
  const std::string pick = state.PickedPath.str();
  if (pick.empty()) {
    WriteGraphScreenScript(state);
  } else if (HoldsExtension(pick)) {
    WriteOpenDrawingScript(state, pick);
  } else {
    WriteNewDrawingScript(state, pick);
  }
}

void WriteGraphScreenScript(browser::SelectorState& state) {
  TailOutput out;
  FinishScript(state, out, GraphScreenScriptLines());
}

void WriteOpenDrawingScript(browser::SelectorState& state, std::string_view name) {
  TailOutput out;
  FinishScript(state, out, OpenDrawingScriptLines(state.ClosingCommand.view(), name));
}

void WriteNewDrawingScript(browser::SelectorState& state, std::string_view name) {
  WriteNewDrawingTail(state, name, state.ClosingCommand.view());
}

}  // namespace brixel::newdrawing
