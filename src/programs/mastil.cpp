// MASTIL, the open-drawing selector: KORVEN without the closing question and its command.
#include "opendrawing/script_tail_no_close.h"
#include "platform/machine.h"
#include "programs/shared/drawing_selector.h"

namespace {

void RunSelectorNoClose() {
  using namespace brixel;
  programs::DrawingSelector m("MASTIL.EXE");
  m.start();
  m.browse();
  opendrawing::RunScriptTailNoClose(m.state, m.db);
  m.end();
}

}  // namespace

int main(int argc, char** argv) {
  return brixel::platform::RunProgram(argc, argv, RunSelectorNoClose);
}
