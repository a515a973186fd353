#pragma once
// The drives and directories the Select Drive and Directories menus offer: the drive probe
// (C:, D:, ...) and the depth-first scan of a drive's directory tree in DOS order.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/pstring.h"

namespace brixel::browser {

using DirectoryList = std::vector<PString<80>>;
inline constexpr std::size_t kDirectoryListLimit = 200;

// Appends currentDrive + path + name (cut to 80 characters) while the list has room.
void AddTreeEntry(DirectoryList& list, std::string_view currentDrive, std::string_view path,
                  std::string_view name);

// Walks path ("\" for the root, else ending in a backslash) depth first, a directory before
// its subdirectories, in the order DOS lists them. Only plain directories (attribute exactly
// $10) are listed and entered; "." and ".." are not. A folder that cannot be read ends its
// branch. Stops once the list holds 200 paths.
void ScanDirectoryTree(DirectoryList& list, std::string_view currentDrive, std::string_view path);

// Where the drive probe ends: the drawing selectors stop at the first letter that cannot be
// made current, the file selectors try every letter up to Z.
enum class DriveProbe : std::uint8_t { UpToFirstMissing, EveryLetter };

// The letters from C on that can be made the current drive; the current directory is
// changed back afterwards (a failure is a run-time error).
std::vector<char> ProbeDriveLetters(DriveProbe probe = DriveProbe::UpToFirstMissing);

}  // namespace brixel::browser
