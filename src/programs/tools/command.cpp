// COMMAND.COM: the command interpreter the swap-and-execute service starts. It runs one
// command, "/c PROG ARGS": the program is found on the DOS drives as DOS finds it and takes
// the interpreter's place, with the inherited drives, directories and key script.
#include <string>

#include "platform/exec.h"
#include "platform/machine.h"
#include "platform/runtime.h"

namespace {

void Interpret() {
  using namespace brixel::platform;
  std::string tail;
  for (const std::string& a : ProgramArguments()) tail += (tail.empty() ? "" : " ") + a;
  // Without "/c" and a command there is nothing to run (no interactive interpreter here).
  auto command = ParseInterpreterLine(tail);
  if (!command) return;
  std::string program = ResolveCommandProgram(pc().dos, command->program);
  if (!program.empty()) ExecDosProgram(program, command->arguments);
  pc().console.writeLine("Bad command or file name");
  Halt(1);
}

}  // namespace

int main(int argc, char** argv) {
  return brixel::platform::RunProgram(argc, argv, Interpret);
}
