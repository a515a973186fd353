// PRENDAK, the AutoLISP selector: lets the user pick an AutoLISP file (describe, edit, copy,
// move ...) and writes MASTIL.SCR, which has AutoCAD load it.
#include "lispselect/file_programs.h"
#include "platform/machine.h"
#include "programs/shared/file_selector.h"

int main(int argc, char** argv) {
  return brixel::platform::RunProgram(
      argc, argv, [] { brixel::programs::RunSelectorLite(brixel::lispselect::kPrendak); });
}
