// TOLBRASK, the block selector: lets the user pick a drawing and writes MASTIL.SCR, which has
// AutoCAD insert it as a block.
#include "lispselect/file_programs.h"
#include "platform/machine.h"
#include "programs/shared/file_selector.h"

int main(int argc, char** argv) {
  return brixel::platform::RunProgram(
      argc, argv, [] { brixel::programs::RunSelectorLite(brixel::lispselect::kTolbrask); });
}
