// DOS paths: expansion against the drive's current directory, and the walk from a DOS path
// to the host entry it names (and back), one visible name at a time.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace brixel::platform {

using dosimpl::HostEntry;
using dosimpl::Lookup;

// Works on text alone and never asks the host. A drive prefix and a leading backslash are
// optional, and "." and ".." are resolved here. With C's current directory at A\B, "C:..\x.txt"
// gives the parts A and X.TXT. drive and parts may already be changed when an error is returned.
int Dos::parse(std::string_view path, bool wildLast, char& drive,
               std::vector<std::string>& parts) const {
  if (path.empty()) return doserr::PathNotFound;
  std::string s(path);
  std::replace(s.begin(), s.end(), '/', '\\');
  std::string_view rest = s;
  drive = currentDrive_;
  if (s.size() >= 2 && s[1] == ':') {
    drive = dosimpl::UpperAscii(s[0]);
    if (drive < 'A' || drive > 'Z') return doserr::InvalidDrive;
    rest.remove_prefix(2);
  }
  if (mapping(drive) == nullptr) return doserr::InvalidDrive;
  parts.clear();
  // Each drive keeps its own current directory, so "D:FOO" starts from D's even while C is
  // current.
  if (rest.empty() || rest.front() != '\\') parts = currentDirs_[drive - 'A'];

  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = rest.find('\\', start);
    if (end == std::string_view::npos) end = rest.size();
    // Doubled and trailing backslashes leave empty pieces, which are dropped: "\A\\B\" gives A and
    // B.
    if (end > start) pieces.push_back(rest.substr(start, end - start));
    start = end + 1;
  }
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    std::string_view piece = pieces[i];
    if (piece == ".") continue;
    if (piece == "..") {
      if (!parts.empty()) parts.pop_back();  // at a root ".." stays at the root
      continue;
    }
    std::string name;
    // Wildcards pass only in the very last piece, so "*.*\." fails even with wildLast.
    if (!dosimpl::NormalizeName(piece, wildLast && i + 1 == pieces.size(), name)) {
      return doserr::PathNotFound;
    }
    parts.push_back(std::move(name));
  }
  // The directory part within DOS's 66, the whole within 79 (which that leaves an 8.3 name).
  const std::size_t whole = dosimpl::JoinDosPath(drive, parts).size();
  // The last part and its backslash: "C:\A\B.TXT" has 10 characters, 6 of them here, so 4 count as
  // directory.
  const std::size_t name = parts.empty() ? 0 : parts.back().size() + 1;
  if (whole - name > kMaxDosPath || whole > kMaxDosFilePath) return doserr::PathNotFound;
  return doserr::Ok;
}

int Dos::locate(std::string_view path, bool wildLast, Target& t) const {
  t = Target{};
  if (int err = parse(path, wildLast, t.drive, t.parts)) return err;
  // Not null here, since parse has already refused a drive without a mapping.
  t.mapping = mapping(t.drive);
  std::string dir = t.mapping->hostRoot;
  if (t.parts.empty()) {
    if (dosimpl::StatHost(dir, t.entry) != 0 || !t.entry.isDir) return doserr::PathNotFound;
    t.hostDir = dir;
    t.host = dir;
    t.state = Lookup::Found;
    return doserr::Ok;
  }
  for (std::size_t i = 0; i + 1 < t.parts.size(); ++i) {
    Lookup found = Lookup::Absent;
    HostEntry e;
    if (int err = dosimpl::LookupHost(folders_, dir, t.mapping->hostRoot, t.parts[i], found, e)) {
      return dosimpl::WalkError(err);
    }
    if (found != Lookup::Found || !e.isDir) return doserr::PathNotFound;
    // The host's own spelling goes into the path, as its names may be case-sensitive.
    dir = dosimpl::HostJoin(dir, e.hostName);
  }
  t.hostDir = dir;
  if (int err = dosimpl::LookupHost(folders_, dir, t.mapping->hostRoot, t.parts.back(), t.state,
                                    t.entry)) {
    return dosimpl::WalkError(err);
  }
  // A name not found keeps its normalised form, so a new entry would get an upper-case host name.
  t.host = dosimpl::HostJoin(dir, t.found() ? t.entry.hostName : t.parts.back());
  // A host folder deeper than a DOS directory can be is out of DOS's reach.
  if (t.found() && t.entry.isDir && t.dosPath().size() > kMaxDosPath) return doserr::PathNotFound;
  return doserr::Ok;
}

// The path need not exist, and its last part may hold wildcards.
int Dos::fullPath(std::string_view path, std::string& out) const {
  char drive = 0;
  std::vector<std::string> parts;
  if (int err = parse(path, true, drive, parts)) return err;
  out = dosimpl::JoinDosPath(drive, parts);
  return doserr::Ok;
}

int Dos::hostPath(std::string_view path, std::string& out) const {
  Target t;
  if (int err = locate(path, false, t)) return err;
  // An absent name still succeeds and yields the path a new entry would get.
  if (t.state == Lookup::Blocked) return doserr::AccessDenied;
  out = t.host;
  return doserr::Ok;
}

// The reverse of locate; an empty string means that no drive shows the path.
std::string Dos::dosPathOf(const std::string& hostPath) const {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path p = fs::path(hostPath);
  if (!p.is_absolute()) return "";
  std::string canon = fs::weakly_canonical(p, ec).string();
  // This fallback tidies the text only and leaves links unresolved.
  if (ec) canon = p.lexically_normal().string();
  while (canon.size() > 1 && canon.back() == '/') canon.pop_back();

  // The most specific drive first: nested mappings name a folder through the inner one.
  std::vector<const DriveMapping*> order;
  for (const DriveMapping& m : drives_) order.push_back(&m);
  // Longer roots come first, so /srv/dos/games is tried before /srv/dos; equal lengths keep the
  // order of drives_.
  std::stable_sort(order.begin(), order.end(), [](const DriveMapping* a, const DriveMapping* b) {
    return a->hostRoot.size() > b->hostRoot.size();
  });
  for (const DriveMapping* m : order) {
    const std::string& root = m->hostRoot;
    std::string rest;
    if (canon == root) {
      rest = "";
    } else if (root == "/" && canon.size() > 1) {
      // The root "/" already ends in the separator that the general test below expects after the
      // root.
      rest = canon.substr(1);
    } else if (canon.size() > root.size() && canon.compare(0, root.size(), root) == 0 &&
               canon[root.size()] == '/') {
      // The slash test keeps /srv/dos2 from passing as a path below /srv/dos.
      rest = canon.substr(root.size() + 1);
    } else {
      continue;
    }
    std::vector<std::string> parts;
    std::string dir = root;
    bool visible = true;
    bool lastIsDir = true;
    std::size_t start = 0;
    while (visible && start < rest.size()) {
      std::size_t end = rest.find('/', start);
      if (end == std::string::npos) end = rest.size();
      std::string piece = rest.substr(start, end - start);
      start = end + 1;
      Lookup found = Lookup::Absent;
      HostEntry e;
      // The lookup ignores case, so the spelling is compared too: "readme" must not be answered
      // with the entry "README".
      visible = dosimpl::LookupHost(folders_, dir, root, piece, found, e) == 0 &&
                found == Lookup::Found && e.hostName == piece;
      if (visible) {
        lastIsDir = e.isDir;
        parts.push_back(e.dosName);
        dir = dosimpl::HostJoin(dir, e.hostName);
      }
    }
    std::string dos = dosimpl::JoinDosPath(m->letter, parts);
    // A file's own name is left out of the directory limit, while a directory counts in full.
    const std::size_t name = parts.empty() || lastIsDir ? 0 : parts.back().size() + 1;
    // On failure the next, less specific drive gets its turn.
    if (visible && dos.size() - name <= kMaxDosPath) return dos;
  }
  return "";
}

}  // namespace brixel::platform
