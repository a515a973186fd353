/*
 * Builds, splits and tests paths as text, without calling DOS itself.
 */
#include "fileops/operation_paths.h"

#include <array>

#include "browser/help_screens.h"

namespace brixel::fileops {

namespace {

constexpr std::array<std::string_view, 4> kStoreFileNames{"DRAWINGS.DAT", "LISPFILE.DAT",
                                                          "BLOCKS.DAT", "PLOMVERA.DAT"};

}  // namespace

bool IsDescriptionStoreFile(std::string_view path) {
  const std::string name = browser::UpperCaseText(path.substr(browser::LastPartStart(path)));
  for (std::string_view store : kStoreFileNames) {
    if (name == store) return true;
  }
  return false;
}

std::string TitleBlockFile(std::string_view path) {
  // DRAWINGS.DWG gives DRAWINGS.DAT, a name that IsDescriptionStoreFile recognises as a
  // description store.
  return browser::StripExtension(path) + ".DAT";
}

std::string CarriedTargetPath(std::string_view directory, std::string_view name,
                              std::string_view defaultExtension) {
  std::string target = std::string(directory) + std::string(name);
  // Only the name is searched, so a '.' in the directory does not keep the extension off:
  // "A:\V.2\" and "HOUSE" with "DWG" give "A:\V.2\HOUSE.DWG".
  if (name.find('.') == std::string_view::npos) target += "." + std::string(defaultExtension);
  return target;
}

SplitPath SplitAtLastBackslash(std::string_view path) {
  const std::size_t at = path.rfind('\\');
  if (at == std::string_view::npos) return {"", std::string(path)};
  return {std::string(path.substr(0, at)), std::string(path.substr(at + 1))};
}

std::string_view DriveOf(std::string_view path) {
  // The result is a view into path and lives no longer than that text does.
  return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : std::string_view{};
}

// With "C:\WORK" listed, "B.DWG" becomes "C:\WORK\B.DWG", "\OLD\B.DWG" becomes "C:\OLD\B.DWG" and
// "D:B.DWG" becomes "D:\B.DWG", in the root of the other drive and not in its current directory.
std::string FullRenameTarget(std::string_view typed, std::string_view listedDirectory) {
  const std::string_view listedDrive = DriveOf(listedDirectory);
  std::string_view drive = DriveOf(typed);
  std::string_view rest = typed.substr(drive.size());
  if (drive.empty()) drive = listedDrive;
  std::string full(drive);
  if (!rest.starts_with('\\')) {
    // A relative path on the listed drive is taken in the listed directory.
    if (browser::UpperCaseText(drive) == browser::UpperCaseText(listedDrive)) {
      full += listedDirectory.substr(listedDrive.size());
    }
    full += '\\';
  }
  full += rest;
  return full;
}

}  // namespace brixel::fileops
