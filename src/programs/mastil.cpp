// MASTIL, the open-drawing selector: KORVEN without the closing question and its command.
#include "browser/selector_run.h"
#include "browser/selector_state.h"
#include "platform/machine.h"

namespace {

void RunSelectorNoClose() {
  using namespace brixel;
  browser::SelectorState s;
  browser::StartSelector(s);

  s.PickedPath = "";
  if (!s.DatabasePick.empty()) s.PickedPath = s.DatabasePick;
  s.ScriptFile.close();

  browser::EndSelector(s);
}

}  // namespace

int main(int argc, char** argv) {
  return brixel::platform::RunProgram(argc, argv, RunSelectorNoClose);
}
