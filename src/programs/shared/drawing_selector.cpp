#include "programs/shared/drawing_selector.h"

#include "browser/browse.h"
#include "browser/selector_run.h"
#include "browser/switches.h"
#include "platform/machine.h"

namespace brixel::programs {

void DrawingSelector::start() {
  browser::StartSelector(state);
  if (!platform::ProgramArguments().empty()) browser::ParseCommandLine(state);
  platform::pc().console.clearScreen();
}

void DrawingSelector::browse() {
  browser::BrowseResult code = browser::BrowseOk;
  state.PickedPath = browser::Browse(state, state.StartMask.view(), code);
  state.BrowseCode = code;
  if (!state.DatabasePick.empty()) state.PickedPath = state.DatabasePick;
}

void DrawingSelector::end() {
  browser::EndSelector(state);
}

}  // namespace brixel::programs
