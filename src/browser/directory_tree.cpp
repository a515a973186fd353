/*
 * Finds the drives and directories a user can choose from. ScanDirectoryTree recurses through a
 * drive and appends each directory by AddTreeEntry, while ProbeDriveLetters tests letters by
 * really changing to them and then goes back.
 */
#include "browser/directory_tree.h"

#include <string>

#include "platform/machine.h"
#include "platform/runtime.h"

namespace brixel::browser {

void AddTreeEntry(DirectoryList& list, std::string_view currentDrive, std::string_view path,
                  std::string_view name) {
  if (list.size() >= kDirectoryListLimit) return;
  list.emplace_back(std::string(currentDrive) + std::string(path) + std::string(name));
}

void ScanDirectoryTree(DirectoryList& list, std::string_view currentDrive, std::string_view path) {
  const auto& dos = platform::pc().dos;
  const std::string base(path);
  platform::SearchRec rec;
  platform::FindSearch search;
  int err = dos.findDirectories(std::string(currentDrive) + base + "*.*",
                                platform::dosattr::AnyFile, rec, search);
  for (; err == platform::doserr::Ok; err = dos.findNext(search, rec)) {
    if (list.size() >= kDirectoryListLimit) return;
    if (rec.attr != platform::dosattr::Directory || rec.name == "." || rec.name == "..") continue;
    AddTreeEntry(list, currentDrive, base, rec.name);
    // The deeper level gets its path without the drive: under "\" the name DWG is listed as C:\DWG
    // and scanned as \DWG\. It has its own rec and search, so this level's search can go on
    // afterwards.
    ScanDirectoryTree(list, currentDrive, base + rec.name + "\\");
  }
}

std::vector<char> ProbeDriveLetters(DriveProbe probe) {
  auto& dos = platform::pc().dos;
  std::string remembered;
  dos.currentDirectory(0, remembered);
  std::vector<char> letters;
  for (char letter = 'C'; letter <= 'Z'; ++letter) {
    if (dos.changeDirectory(std::string{letter, ':'}) == platform::doserr::Ok) {
      letters.push_back(letter);
    } else if (probe == DriveProbe::UpToFirstMissing) {
      break;
    }
  }
  // The probing has moved the current directory, so the remembered one is restored before
  // returning.
  if (int err = dos.changeDirectory(remembered); err != platform::doserr::Ok)
    platform::RunError(err);
  return letters;
}

}  // namespace brixel::browser
