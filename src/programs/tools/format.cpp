// FORMAT.COM stand-in: "FORMAT A:" empties an emulated floppy (a drive with a capacity)
// after the user confirms; every other drive is refused. Exit codes as DOS's FORMAT: 0 done,
// 4 not done (error or refusal), 5 the user said no.
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/machine.h"
#include "platform/runtime.h"

namespace {

using brixel::platform::Console;
using brixel::platform::DriveMapping;
using brixel::platform::pc;

constexpr int kFailed = 4;
constexpr int kDeclined = 5;

[[noreturn]] void Stop(const std::string& message, int code) {
  pc().console.writeLine(message);
  brixel::platform::Halt(code);
}

// "A:" (any case) names the drive; switches after a slash are ignored.
char DriveArgument() {
  for (const std::string& a : brixel::platform::ProgramArguments()) {
    if (!a.empty() && a[0] == '/') continue;
    char letter = a.size() == 2 && a[1] == ':' ? static_cast<char>(a[0] & ~0x20) : 0;
    return letter >= 'A' && letter <= 'Z' ? letter : '?';
  }
  return 0;
}

bool Confirmed(Console& console, const std::string& drive) {
  console.write("Format the disk in drive " + drive + "? All its files will be lost (Y/N) ");
  for (;;) {
    unsigned char c = console.readKey();
    if (c == 'y' || c == 'Y' || c == 'n' || c == 'N') {
      console.writeLine(std::string(1, static_cast<char>(c & ~0x20)));
      return c == 'y' || c == 'Y';
    }
  }
}

// Everything in the folder goes, whatever DOS could see of it: a new disk is empty.
bool Empty(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::error_code ec;
  bool ok = true;
  for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code removeError;
    fs::remove_all(it->path(), removeError);
    ok = ok && !removeError;
  }
  return ok && !ec;
}

void Format() {
  Console& console = pc().console;
  char letter = DriveArgument();
  if (letter == 0) Stop("Required parameter missing", kFailed);
  const DriveMapping* drive = nullptr;
  for (const DriveMapping& m : pc().dos.drives()) {
    if (m.letter == letter) drive = &m;
  }
  if (drive == nullptr) Stop("Invalid drive specification", kFailed);
  std::string name = std::string(1, letter) + ":";
  if (!drive->capacity || drive->readOnly) {
    Stop("Cannot format drive " + name + " (not a floppy disk drive)", kFailed);
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(drive->hostRoot, ec)) {
    Stop("Not ready: no disk in drive " + name, kFailed);
  }
  if (!Confirmed(console, name)) brixel::platform::Halt(kDeclined);
  if (!Empty(drive->hostRoot)) Stop("Format failed: not every file could be erased", kFailed);
  console.writeLine("Format complete");
}

}  // namespace

int main(int argc, char** argv) {
  return brixel::platform::RunProgram(argc, argv, Format);
}
