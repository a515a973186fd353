#pragma once
// Running a child program as the swap-and-execute service did: the command interpreter named
// by COMSPEC is started with "/c " and the command, directly (no shell sees the text), with
// the terminal handed over and taken back. The child inherits the drive map, the current
// directories and the key script position; our interpreter (COMMAND.COM) resolves the
// program on the DOS drives and replaces itself by it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos.h"

namespace brixel::platform {

namespace swapres {
inline constexpr int Done = 0;
inline constexpr int InvalidSwapDrive = 249;
inline constexpr int NoInterpreter = 252;
}  // namespace swapres

// What the interpreter is given after "/c": at most this many characters of the command.
inline constexpr std::size_t kSwapCommandLimit = 77;

// swapDrive: 0 the current drive, 1 A:, 2 B:, 3 C:, ...; it must be mapped (249). COMSPEC
// ("C:\COMMAND.COM" when absent) must name an existing file (252). Otherwise the interpreter
// runs and the program waits for it; the result is 0 whatever the child did. The screen
// cells, cursor and memory of the program are as before; the caller redraws. No memory image
// is written, so kbToFree has nothing to free.
int RunSwapped(int swapDrive, int kbToFree, std::string_view command);

// The same hand-over for a program run directly, without the interpreter: program is a DOS
// path (a located "Z:\FORMAT.COM"), each argument reaches it whole, nothing is cut. 249 as
// above; a program that is not there or cannot run gives its DOS error (2, 3, 5) and nothing
// runs; otherwise 0 whatever the program did.
int RunSwapped(int swapDrive, int kbToFree, std::string_view program,
               const std::vector<std::string>& arguments);

// --- The command interpreter's side ------------------------------------------------------

struct InterpreterCommand {
  std::string program;  // as typed: "FORMAT", "Z:\FENNQUIL.EXE", "."
  std::vector<std::string> arguments;
};

// "/c PROG ARGS" (also "/C", and "/cPROG"): the program and its blank-separated arguments;
// std::nullopt without "/c" or when no program follows it.
std::optional<InterpreterCommand> ParseInterpreterLine(std::string_view tail);

// The full DOS path of the program a command names, found as DOS finds it: a name with a
// drive or directory only there, a bare name in the current directory and then along PATH;
// without an extension .COM before .EXE in each place; only .COM and .EXE run. "" when
// nothing is found.
std::string ResolveCommandProgram(const Dos& dos, std::string_view name);

// Arguments for a program outside the suite: each one that is a DOS path (a mapped drive
// before a colon, or a backslash in it) and names a place on the drives becomes its host
// path; everything else passes unchanged.
std::vector<std::string> HostArguments(const Dos& dos, const std::vector<std::string>& args);

// How a DOS program is started on the host: its host file, its argv (our own programs get
// the arguments as DOS paths, others HostArguments) and, for others, the host folder of the
// current DOS directory to start in. A DOS error when it is no program file that can run.
struct ProgramStart {
  std::string host;
  std::vector<std::string> argv;
  std::string startDir;
};
int PrepareDosProgram(const Dos& dos, const std::string& dosPath,
                      const std::vector<std::string>& arguments, ProgramStart& out);

// Replaces the running program by the DOS program dosPath (found by ResolveCommandProgram)
// with the arguments, handing on the DOS state and key script. Our own programs (built next
// to the running interpreter) get the arguments as DOS paths; others get HostArguments and
// start in the host folder of the current DOS directory. Returns only when the program cannot be
// started: a DOS error code, with the terminal taken back.
int ExecDosProgram(const std::string& dosPath, const std::vector<std::string>& arguments);

}  // namespace brixel::platform
