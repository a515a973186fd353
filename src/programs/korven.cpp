// KORVEN, the new-drawing selector: asks whether AutoCAD's current drawing is to be saved,
// lets the user pick a drawing or type a new name, and writes MASTIL.SCR for AutoCAD.
#include "browser/selector_run.h"
#include "browser/selector_state.h"
#include "kit/line_input.h"
#include "platform/machine.h"

namespace {

void RunSelector() {
  using namespace brixel;
  browser::SelectorState s;
  browser::StartSelector(s);

  s.YesNoAnswer = true;
  kit::ReadYesNo(24, 12, "Save Current Drawing? ", 1, s.YesNoAnswer);
  s.ClosingCommand = s.YesNoAnswer ? "END" : "QUIT Y";

  s.PickedPath = "";
  if (!s.DatabasePick.empty()) s.PickedPath = s.DatabasePick;
  s.ScriptFile.close();

  browser::EndSelector(s);
}

}  // namespace

int main(int argc, char** argv) {
  return brixel::platform::RunProgram(argc, argv, RunSelector);
}
