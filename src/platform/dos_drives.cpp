// Drive letters mapped onto host folders, and the current drive and directory of each.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace brixel::platform {

// The pointer goes into drives_, so do not keep it across mapDrive or clearDrives. nullptr means
// the letter is not mapped.
const DriveMapping* Dos::mapping(char letter) const {
  letter = dosimpl::UpperAscii(letter);
  for (const DriveMapping& m : drives_) {
    if (m.letter == letter) return &m;
  }
  return nullptr;
}

// Keeps drives_ sorted with one entry per letter; a letter outside A to Z is ignored without a
// message.
void Dos::mapDrive(DriveMapping m) {
  namespace fs = std::filesystem;
  m.letter = dosimpl::UpperAscii(m.letter);
  if (m.letter < 'A' || m.letter > 'Z') return;
  std::error_code ec;
  fs::path root = fs::absolute(fs::path(m.hostRoot), ec);
  if (ec) root = fs::path(m.hostRoot);
  // weakly_canonical resolves links but accepts parts that do not exist, so a missing folder can
  // still be mapped; setCurrentDrive then reports NotReady.
  fs::path canon = fs::weakly_canonical(root, ec);
  std::string host = (ec ? root.lexically_normal() : canon).string();
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  m.hostRoot = host;
  currentDirs_[m.letter - 'A'].clear();  // a drive (re)mapped starts at its root
  auto it = std::find_if(drives_.begin(), drives_.end(),
                         [&](const DriveMapping& d) { return d.letter == m.letter; });
  if (it != drives_.end()) {
    *it = std::move(m);
  } else {
    drives_.push_back(std::move(m));
  }
  std::sort(drives_.begin(), drives_.end(),
            [](const DriveMapping& a, const DriveMapping& b) { return a.letter < b.letter; });
}

void Dos::clearDrives() {
  drives_.clear();
  for (auto& dir : currentDirs_) dir.clear();
  currentDrive_ = 'C';
}

bool Dos::driveExists(char letter) const {
  return mapping(letter) != nullptr;
}

// The current drive changes only after both checks, so a failed call leaves it as it was.
int Dos::setCurrentDrive(char letter) {
  letter = dosimpl::UpperAscii(letter);
  const DriveMapping* m = mapping(letter);
  if (m == nullptr) return doserr::InvalidDrive;
  dosimpl::HostEntry root;
  // A folder that is not there is a drive without a disk.
  if (dosimpl::StatHost(m->hostRoot, root) != 0 || !root.isDir) return doserr::NotReady;
  currentDrive_ = letter;
  return doserr::Ok;
}

// Letter 0 asks for the current drive. The mapping check also keeps the index in range, since
// mapDrive admits only A to Z.
int Dos::currentDirectory(char letter, std::string& out) const {
  letter = letter == 0 ? currentDrive_ : dosimpl::UpperAscii(letter);
  if (mapping(letter) == nullptr) return doserr::InvalidDrive;
  out = dosimpl::JoinDosPath(letter, currentDirs_[letter - 'A']);
  return doserr::Ok;
}

// "D:" alone switches drive and keeps the directory remembered for it. A longer path, "D:\"
// included, sets that drive's directory and makes the drive current.
int Dos::changeDirectory(std::string_view path) {
  if (path.size() == 2 && path[1] == ':') return setCurrentDrive(path[0]);
  Target t;
  if (int err = locate(path, false, t)) return err;
  if (!t.found() || !t.entry.isDir) return doserr::PathNotFound;
  currentDirs_[t.drive - 'A'] = t.parts;
  currentDrive_ = t.drive;
  return doserr::Ok;
}

}  // namespace brixel::platform
