/*
 * Joins and cuts backslash-separated path texts without touching the disk.
 */
#include "browser/path_routines.h"

#include <string>

namespace brixel::browser {

PathText EnsureTrailingBackslash(std::string_view path) {
  PathText p(path);
  if (p.empty() || p.back() != '\\') p += '\\';
  return p;
}

PathText DropTrailingBackslash(std::string_view path) {
  PathText p(path);
  if (!p.empty() && p.back() == '\\') p.truncate(p.size() - 1);
  return p;
}

PathText GetParentDirectory(std::string_view path) {
  PathText p = DropTrailingBackslash(path);
  // With the closing backslash gone, the last one left stands before the final name: in
  // C:\ACAD\DWG it is at index 7, so eight characters remain, C:\ACAD\.
  auto k = p.view().rfind('\\');
  if (k == std::string_view::npos) return PathText{};
  p.truncate(k + 1);
  return p;
}

PathText GetSubdirectoryPath(std::string_view directory, std::string_view name) {
  return EnsureTrailingBackslash(std::string(directory) + std::string(name));
}

}  // namespace brixel::browser
