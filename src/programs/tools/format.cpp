// FORMAT.COM stand-in: "FORMAT A:" empties an emulated floppy (a drive with a capacity)
// after the user confirms; every other drive is refused. Exit codes as DOS's FORMAT: 0 done,
// 4 not done (error or refusal), 5 the user said no. Every message but the "no" waits for a
// key, so the user reads it before the caller's screen comes back.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/key_words.h"
#include "platform/machine.h"
#include "platform/runtime.h"

namespace {

using brixel::platform::Console;
using brixel::platform::DriveMapping;
using brixel::platform::pc;

constexpr int kDone = 0;
constexpr int kFailed = 4;
constexpr int kDeclined = 5;
constexpr unsigned char kEsc = brixel::kw::CharOf(brixel::kw::Esc);

[[noreturn]] void End(const std::string& message, int code) {
  Console& console = pc().console;
  console.writeLine(message);
  console.writeLine("Press any key.");
  (void)pc().waitKeyWord();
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

// Y goes on; N and Esc end it; other keys are not answers.
bool Confirmed(Console& console, const std::string& drive) {
  console.write("Format the disk in drive " + drive + "? All its files will be lost (Y/N) ");
  for (;;) {
    unsigned char c = console.readKey();
    if (c == 0) {
      (void)console.readKey();  // the scan code of an extended key
      continue;
    }
    if (c == 'y' || c == 'Y') {
      console.writeLine("Y");
      return true;
    }
    if (c == 'n' || c == 'N' || c == kEsc) {
      console.writeLine(c == kEsc ? "" : "N");
      return false;
    }
  }
}

// The letter of another drive whose folder is the floppy's or lies inside it, else 0:
// emptying the floppy would empty that drive too.
char DriveInside(const DriveMapping& floppy) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(floppy.hostRoot).lexically_normal();
  for (const DriveMapping& m : pc().dos.drives()) {
    if (m.letter == floppy.letter) continue;
    const fs::path other = fs::path(m.hostRoot).lexically_normal();
    auto [r, o] = std::mismatch(root.begin(), root.end(), other.begin(), other.end());
    if (r == root.end() || (std::next(r) == root.end() && r->empty())) return m.letter;
  }
  return 0;
}

// Everything below dirFd goes, whatever DOS could see of it: hidden names, read-only files
// and folders, subfolders. A link is removed itself, never followed.
bool EmptyFolder(int dirFd) {
  namespace fs = std::filesystem;
  bool ok = true;
  int listFd = dup(dirFd);
  DIR* dir = listFd >= 0 ? fdopendir(listFd) : nullptr;
  if (dir == nullptr) {
    if (listFd >= 0) close(listFd);
    return false;
  }
  while (dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    if (fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      ok = false;
      continue;
    }
    if (S_ISDIR(st.st_mode)) {
      (void)fchmodat(dirFd, name.c_str(), 0700, 0);
      int sub = openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      ok = sub >= 0 && EmptyFolder(sub) && ok;
      if (sub >= 0) close(sub);
      ok = unlinkat(dirFd, name.c_str(), AT_REMOVEDIR) == 0 && ok;
    } else {
      ok = unlinkat(dirFd, name.c_str(), 0) == 0 && ok;
    }
  }
  closedir(dir);
  return ok;
}

void Format() {
  Console& console = pc().console;
  char letter = DriveArgument();
  if (letter == 0) End("Required parameter missing", kFailed);
  const DriveMapping* drive = nullptr;
  for (const DriveMapping& m : pc().dos.drives()) {
    if (m.letter == letter) drive = &m;
  }
  if (drive == nullptr) End("Invalid drive specification", kFailed);
  const std::string name = std::string(1, letter) + ":";
  if (!drive->capacity || drive->readOnly) {
    End("Cannot format drive " + name + " (not a floppy disk drive)", kFailed);
  }
  if (char inside = DriveInside(*drive)) {
    End("Cannot format drive " + name + " (its folder holds drive " + std::string(1, inside) + ":)",
        kFailed);
  }
  int rootFd = open(drive->hostRoot.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (rootFd < 0) End("Not ready: no disk in drive " + name, kFailed);
  if (!Confirmed(console, name)) brixel::platform::Halt(kDeclined);
  const bool emptied = EmptyFolder(rootFd);
  close(rootFd);
  if (!emptied) End("Format failed: not every file could be erased", kFailed);
  End("Format complete: " + std::to_string(pc().dos.freeSpace(letter)) + " bytes free on drive " +
          name,
      kDone);
}

}  // namespace

int main(int argc, char** argv) {
  return brixel::platform::RunProgram(argc, argv, Format);
}
