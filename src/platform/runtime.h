#pragma once
// How programs end: a normal exit code, the run time's error message, or last words that
// stay on the normal screen after the terminal is given back.
#include <string>

namespace brixel::platform {

// Thrown to end the program; RunProgram catches it, restores the terminal, prints
// lastWords (when any) on the normal screen and exits with code.
struct ProgramExit {
  int code = 0;
  std::string lastWords;
  bool keepScreen = false;  // print the text screen's lines after the terminal is restored
};

// Run-time error numbers of our own, for failures DOS does not report as errors.
namespace rterr {
inline constexpr int FileNotFound = 2;
inline constexpr int PathNotFound = 3;
inline constexpr int TooManyFiles = 4;
inline constexpr int AccessDenied = 5;
inline constexpr int DiskRead = 100;
inline constexpr int DiskWrite = 101;
inline constexpr int FileNotOpen = 103;
inline constexpr int DeviceWrite = 160;
}  // namespace rterr

// "Runtime error N at 0000:0000" on the console, exit code N.
[[noreturn]] void RunError(int code);
// Ends the program with an exit code.
[[noreturn]] void Halt(int code);
// Ends the program and leaves what the screen shows as text on the normal screen.
[[noreturn]] void HaltKeepingScreen(int code);

}  // namespace brixel::platform
