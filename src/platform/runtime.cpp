#include "platform/runtime.h"

#include <cstdio>

#include "platform/machine.h"

namespace brixel::platform {

void RunError(int code) {
  char text[64];
  std::snprintf(text, sizeof text, "Runtime error %d at 0000:0000", code);
  // The run time writes it on the console; it is said again on the normal screen.
  pc().console.writeLine(text);
  throw ProgramExit{code, std::string(text) + "\n", false};
}

void Halt(int code) {
  throw ProgramExit{code, {}, false};
}

void HaltKeepingScreen(int code) {
  throw ProgramExit{code, {}, true};
}

}  // namespace brixel::platform
