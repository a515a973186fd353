// Find-first/next with DOS's rules: hidden, system and directory entries only when the
// search attribute asks for them, "." and ".." first below a root, then DOS order. A FAT
// directory lists entries in the order they were made, so DOS order here is birth time
// (ties and filesystems without it: by name), never the host's readdir order.
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace brixel::platform {

namespace {
// Bits that hide an entry from a search that does not ask for them.
constexpr std::uint8_t kSearchBits = dosattr::Hidden | dosattr::System | dosattr::Directory;

bool CreatedBefore(const dosimpl::HostEntry& a, const dosimpl::HostEntry& b) {
  return std::make_tuple(!a.hasBirth, a.birthSec, a.birthNsec, std::string_view(a.dosName)) <
         std::make_tuple(!b.hasBirth, b.birthSec, b.birthNsec, std::string_view(b.dosName));
}

std::int32_t DosSize(std::int64_t size) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(size, 0, kMaxDosSize));
}
}  // namespace

int Dos::findFirst(std::string_view pathAndMask, std::uint8_t searchAttr, SearchRec& rec,
                   FindSearch& state) const {
  return search(pathAndMask, searchAttr, false, rec, state);
}

int Dos::findDirectories(std::string_view pathAndMask, std::uint8_t searchAttr, SearchRec& rec,
                         FindSearch& state) const {
  return search(pathAndMask, searchAttr | dosattr::Directory, true, rec, state);
}

int Dos::search(std::string_view pathAndMask, std::uint8_t searchAttr, bool directoriesOnly,
                SearchRec& rec, FindSearch& state) const {
  state = FindSearch{};
  std::string s(pathAndMask);
  std::replace(s.begin(), s.end(), '/', '\\');
  std::size_t cut = s.find_last_of("\\:");
  std::string dirPart = cut == std::string::npos ? "." : s.substr(0, cut + 1);
  std::string maskText = cut == std::string::npos ? s : s.substr(cut + 1);

  Target dir;
  // Find-first knows only "path not found" for a directory it cannot reach.
  int err = locate(dirPart, false, dir);
  if (err == doserr::TooManyOpenFiles) return err;
  if (err != 0 || !dir.found() || !dir.entry.isDir) return doserr::PathNotFound;
  if (maskText.empty()) return doserr::NoMoreFiles;
  std::string mask = maskText;
  if (maskText != "." && maskText != ".." && !dosimpl::NormalizeName(maskText, true, mask)) {
    return doserr::FileNotFound;
  }
  // A volume-label search finds the label alone, and these drives have none.
  if (searchAttr == dosattr::Volume) return doserr::NoMoreFiles;

  std::vector<SearchRec>& out = state.matches;
  if (!dir.isRoot() && (searchAttr & dosattr::Directory) != 0) {
    dosimpl::HostEntry parent;
    std::int64_t parentTime =
        dosimpl::StatHost(dir.hostDir, parent) == 0 ? parent.mtime : dir.entry.mtime;
    if (DosMaskMatches(mask, ".")) {
      out.push_back({".", dosattr::Directory, 0, PackTime(dir.entry.mtime)});
    }
    if (DosMaskMatches(mask, "..")) {
      out.push_back({"..", dosattr::Directory, 0, PackTime(parentTime)});
    }
  }

  // Only the names the mask keeps cost more than their directory entry: one statx each for
  // DOS order, size and time, and the attribute byte below.
  std::vector<dosimpl::HostEntry> entries;
  const dosimpl::ListFilter filter{mask, directoriesOnly};
  if (int e = dosimpl::ListHost(folders_, dir.host, dir.mapping->hostRoot, filter, entries)) {
    return dosimpl::WalkError(e);
  }
  std::sort(entries.begin(), entries.end(), CreatedBefore);
  for (const dosimpl::HostEntry& e : entries) {
    std::uint8_t attr = attributesOf(dosimpl::HostJoin(dir.host, e.hostName), e);
    if ((attr & kSearchBits & ~searchAttr) != 0) continue;
    // A subdirectory deeper than DOS can name stays out of sight.
    if (e.isDir && dir.dosPath().size() + (dir.isRoot() ? 0 : 1) + e.dosName.size() > kMaxDosPath)
      continue;
    out.push_back({e.dosName, attr, DosSize(e.size), PackTime(e.mtime)});
  }
  return findNext(state, rec);
}

int Dos::findNext(FindSearch& state, SearchRec& rec) const {
  if (state.next >= state.matches.size()) return doserr::NoMoreFiles;
  rec = state.matches[state.next++];
  return doserr::Ok;
}

}  // namespace brixel::platform
