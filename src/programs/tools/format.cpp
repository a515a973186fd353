// FORMAT.COM stand-in: "FORMAT A:" empties an emulated floppy (a drive with a capacity)
// after the user confirms; every other drive is refused. Exit codes as DOS's FORMAT: 0 done,
// 4 not done (error or refusal), 5 the user said no. Every message but the "no" waits for a
// key, so the user reads it before the caller's screen comes back.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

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

// Where a folder lies: its file and the mount that holds it. Two names of one folder (a link,
// a bind mount) give the same file; a mount below the floppy's folder has a mount of its own.
struct Place {
  dev_t device = 0;
  ino_t inode = 0;
  std::uint64_t mount = 0;  // 0 where the system does not tell
  bool sameFile(const Place& o) const { return device == o.device && inode == o.inode; }
  bool sameFileSystem(const Place& o) const { return device == o.device && mount == o.mount; }
};

std::optional<Place> PlaceOf(int dirFd, const char* name, int flags) {
  struct statx st {};
  if (statx(dirFd, name, flags, STATX_INO | STATX_MNT_ID, &st) != 0) return std::nullopt;
  Place p;
  p.device = makedev(st.stx_dev_major, st.stx_dev_minor);
  p.inode = st.stx_ino;
  if ((st.stx_mask & STATX_MNT_ID) != 0) p.mount = st.stx_mnt_id;
  return p;
}

// A listing of dirFd from its first entry, on a copy of the descriptor (closedir closes the
// copy only). The copy shares the offset, which a listing before it left at the end.
DIR* ListFromStart(int dirFd) {
  int listFd = dup(dirFd);
  DIR* dir = listFd >= 0 ? fdopendir(listFd) : nullptr;
  if (dir == nullptr) {
    if (listFd >= 0) close(listFd);
    return nullptr;
  }
  rewinddir(dir);
  return dir;
}

bool IsFolder(int dirFd, const char* name) {
  struct stat st {};
  return fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

// Calls visit for each subfolder of dirFd that lies on the floppy's file system (never
// through a link or into another mount) and each folder below those; stops when it returns
// false.
template <typename Visit>
bool EachFolderBelow(int dirFd, const Place& floppy, Visit& visit) {
  DIR* dir = ListFromStart(dirFd);
  if (dir == nullptr) return true;
  bool goOn = true;
  while (dirent* e = goOn ? readdir(dir) : nullptr) {
    const std::string name = e->d_name;
    if (name == "." || name == ".." || !IsFolder(dirFd, name.c_str())) continue;
    std::optional<Place> here = PlaceOf(dirFd, name.c_str(), AT_SYMLINK_NOFOLLOW);
    if (!here) continue;
    goOn = visit(*here);
    if (!goOn || !here->sameFileSystem(floppy)) continue;
    int sub = openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub < 0) continue;
    goOn = EachFolderBelow(sub, floppy, visit);
    close(sub);
  }
  closedir(dir);
  return goOn;
}

// The letter of another drive whose folder is the floppy's or lies inside it, else 0:
// emptying the floppy would empty that drive too. Told by the path and by the folder itself,
// so that a link or a bind mount to the other drive's folder counts as well.
char DriveInside(const DriveMapping& floppy, int rootFd, const Place& root) {
  namespace fs = std::filesystem;
  const fs::path rootPath = fs::path(floppy.hostRoot).lexically_normal();
  std::vector<std::pair<char, Place>> others;
  for (const DriveMapping& m : pc().dos.drives()) {
    if (m.letter == floppy.letter) continue;
    const fs::path other = fs::path(m.hostRoot).lexically_normal();
    auto [r, o] = std::mismatch(rootPath.begin(), rootPath.end(), other.begin(), other.end());
    if (r == rootPath.end() || (std::next(r) == rootPath.end() && r->empty())) return m.letter;
    if (auto place = PlaceOf(AT_FDCWD, m.hostRoot.c_str(), 0))
      others.emplace_back(m.letter, *place);
  }
  char found = 0;
  auto check = [&](const Place& folder) {
    for (const auto& [letter, place] : others) {
      if (place.sameFile(folder)) found = letter;
    }
    return found == 0;
  };
  if (check(root)) EachFolderBelow(rootFd, root, check);
  return found;
}

// Everything below dirFd goes, whatever DOS could see of it: hidden names, read-only files
// and folders, subfolders. A link is removed itself, never followed, and a folder of another
// file system (a mount below the floppy's folder) is never entered.
bool EmptyFolder(int dirFd, const Place& floppy) {
  bool ok = true;
  DIR* dir = ListFromStart(dirFd);
  if (dir == nullptr) return false;
  while (dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    if (fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      ok = false;
      continue;
    }
    if (S_ISDIR(st.st_mode)) {
      std::optional<Place> here = PlaceOf(dirFd, name.c_str(), AT_SYMLINK_NOFOLLOW);
      if (!here || !here->sameFileSystem(floppy)) {
        ok = false;
        continue;
      }
      (void)fchmodat(dirFd, name.c_str(), 0700, 0);
      int sub = openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      ok = sub >= 0 && EmptyFolder(sub, floppy) && ok;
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
  int rootFd = open(drive->hostRoot.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  std::optional<Place> root = rootFd >= 0 ? PlaceOf(rootFd, "", AT_EMPTY_PATH) : std::nullopt;
  if (!root) End("Not ready: no disk in drive " + name, kFailed);
  if (char inside = DriveInside(*drive, rootFd, *root)) {
    End("Cannot format drive " + name + " (its folder holds drive " + std::string(1, inside) + ":)",
        kFailed);
  }
  if (!Confirmed(console, name)) brixel::platform::Halt(kDeclined);
  const bool emptied = EmptyFolder(rootFd, *root);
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
