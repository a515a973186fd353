// GOSPARE, the slide selector: lets the user pick a slide and writes MASTIL.SCR, which has
// AutoCAD show it.
#include "lispselect/file_programs.h"
#include "platform/machine.h"
#include "programs/shared/file_selector.h"

namespace {

void RunSlideSelector() {
  brixel::programs::RunSelectorLite(brixel::lispselect::kGospare);
}

}  // namespace

int main(int argc, char** argv) {
  return brixel::platform::RunProgram(argc, argv, RunSlideSelector);
}
