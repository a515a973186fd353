// KORVEN, the new-drawing selector: asks whether AutoCAD's current drawing is to be saved,
// lets the user pick a drawing or type a new name, and writes MASTIL.SCR for AutoCAD.
#include "kit/line_input.h"
#include "newdrawing/script_tail.h"
#include "platform/machine.h"
#include "programs/shared/drawing_selector.h"

namespace {

void RunSelector() {
  using namespace brixel;
  programs::DrawingSelector k("KORVEN.EXE");
  k.start();
  k.state.YesNoAnswer = true;
  kit::ReadYesNo(24, 12, "Save Current Drawing? ", 1, k.state.YesNoAnswer);
  k.state.ClosingCommand = k.state.YesNoAnswer ? "END" : "QUIT Y";
  k.browse();
  newdrawing::RunScriptTail(k.state, k.db);
  k.end();
}

}  // namespace

int main(int argc, char** argv) {
  return brixel::platform::RunProgram(argc, argv, RunSelector);
}
