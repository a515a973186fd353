#pragma once
// The path texts the file operations build: the target of a copy or move, the title-block
// data file beside a drawing, and the full path a typed rename target stands for.
#include <string>
#include <string_view>

namespace brixel::fileops {

// The files that hold a directory's descriptions; none of them is ever taken for a
// drawing's title-block data file.
bool IsDescriptionStoreFile(std::string_view path);

// path with the extension of its last part replaced by ".DAT" (".DAT" appended when it has
// none); a '.' in a directory name does not count.
std::string TitleBlockFile(std::string_view path);

// directory (with its closing backslash) + name, and "." + defaultExtension when the name
// has no '.'.
std::string CarriedTargetPath(std::string_view directory, std::string_view name,
                              std::string_view defaultExtension);

// The part before the last backslash ("C:" for a file in a root) and the part after it.
struct SplitPath {
  std::string directory;
  std::string name;
};
SplitPath SplitAtLastBackslash(std::string_view path);

// A typed rename target made full on the listed directory (no closing backslash, "C:" for a
// root): without a drive it is on the listed directory's drive, and without a leading
// backslash in the listed directory (when that drive is the listed one).
std::string FullRenameTarget(std::string_view typed, std::string_view listedDirectory);

// The drive text ("C:") a full path begins with.
std::string_view DriveOf(std::string_view path);

}  // namespace brixel::fileops
