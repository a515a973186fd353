// FENNQUIL: the full-screen editor for AutoLISP files.
#include "editor/text_editor.h"
#include "platform/machine.h"

int main(int argc, char** argv) {
  return brixel::platform::RunProgram(argc, argv, [] { brixel::editor::RunTextEditor(); });
}
