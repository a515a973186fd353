#include "fileops/program_locator.h"

#include <optional>

#include "platform/machine.h"

namespace brixel::fileops {
namespace {

constexpr std::size_t kMaxText = 255;

platform::Dos& dos() {
  return platform::pc().dos;
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string UpperText(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Upper(c);
  return out;
}

// The NUL-terminated text at pos, at most max characters.
std::string CopyAsciizToString(const LocatorState& s, std::size_t pos, std::size_t max) {
  std::string out;
  while (pos < s.Block.size() && s.Block[pos] != '\0' && out.size() < max) out += s.Block[pos++];
  return out;
}

// Past the entry at pos and its NUL.
std::size_t SkipEnvironmentEntry(const LocatorState& s, std::size_t pos) {
  while (pos < s.Block.size() && s.Block[pos] != '\0') ++pos;
  return pos + 1;
}

bool AtEnvironmentEnd(const LocatorState& s, std::size_t pos) {
  return pos >= s.Block.size() || s.Block[pos] == '\0';
}

std::size_t ClosingEntry(const LocatorState& s) {
  std::size_t pos = 0;
  while (!AtEnvironmentEnd(s, pos)) pos = SkipEnvironmentEntry(s, pos);
  return pos;
}

// The element at the value position, which then moves past it and its separator.
std::string TakeElement(LocatorState& s) {
  // Separators is matched as one whole text, not as a set of characters. With "PATH=Z:\;C:\DOS" as
  // the first entry, the walk starts at 5; the first call gives "Z:\" and moves to 9, the second
  // gives "C:\DOS" and stops on the NUL at 15.
  std::string text = CopyAsciizToString(s, s.ValuePos, kMaxText);
  std::size_t cut = s.Separators.empty() ? std::string::npos : text.find(s.Separators);
  if (cut == std::string::npos) {
    s.ValuePos += text.size();
    return text;
  }
  s.ValuePos += cut + s.Separators.size();
  return text.substr(0, cut);
}

// The run-time library's expansion: full, resolved, upper case.
std::string Expand(std::string_view path) {
  std::string full;
  if (dos().fullPath(path, full) == platform::doserr::Ok) return full;
  return UpperText(path);
}

char DriveOf(std::string_view path) {
  return HasDrivePrefix(path) ? Upper(path[0]) : dos().currentDrive();
}

// Whether a directory of the search may be looked at under the limit: one that names another
// drive than the avoided one. "C:" (drive C:'s current directory) is such a place; an empty
// element or one without a drive is on the current drive, which may be the avoided one.
bool Allowed(std::string_view dir, SearchLimit limit) {
  if (limit.AvoidDrive == 0) return true;
  return HasDrivePrefix(dir) && DriveOf(dir) != limit.AvoidDrive;
}

// Steps 2 and 3 of the search: rest in the current directory of the drive tried names
// ("A:", or "" for the current drive). A hit gives the directory it was found in.
std::optional<std::string> TryCurrentDirectory(const LocatorState& s, const std::string& tried,
                                               std::string_view rest) {
  if (!ProgramFileExists(s, tried + std::string(rest))) return std::nullopt;
  // A rooted name needs no current directory. On the current drive this hit is an empty text,
  // which the optional keeps apart from a miss.
  if (!rest.empty() && rest.front() == '\\') return AddBackslash(tried);
  std::string current;
  if (dos().currentDirectory(tried.empty() ? '\0' : Upper(tried[0]), current) !=
      platform::doserr::Ok) {
    return std::nullopt;
  }
  std::string dir = AddBackslash(current);
  // The name is tested again under the full directory, so that what is returned is known to lead
  // to the file.
  if (!ProgramFileExists(s, dir + std::string(rest))) return std::nullopt;
  return dir;
}

}  // namespace

void InitLocatorUnit(LocatorState& s) {
  s = LocatorState{};
  for (const std::string& entry : dos().environment()) {
    s.Block.insert(s.Block.end(), entry.begin(), entry.end());
    s.Block.push_back('\0');
  }
  s.Block.push_back('\0');
  s.Block.push_back('\1');  // the count of texts after the block, as a 16-bit word
  s.Block.push_back('\0');
  const std::string& own = dos().ownPath();
  s.Block.insert(s.Block.end(), own.begin(), own.end());
  s.Block.push_back('\0');
  s.ValuePos = ClosingEntry(s);  // an empty text: no walk is under way
  // FindOwnPath reads Block beyond its closing entry, so the block has to be complete by now.
  FindOwnPath(s);
}

int GetDosVersion() {
  return dos().version();
}

void FindOwnPath(LocatorState& s) {
  s.OwnDirectory = "";
  // DOS keeps the program's path behind the environment only from version 3.00 on.
  if (GetDosVersion() < 300) return;
  // Steps over the closing entry's NUL and the 16-bit count. With "PATH=Z:\" as the one entry, the
  // closing entry is at 9, the count at 10 and 11, and the path at 12.
  const std::size_t at = ClosingEntry(s) + 1 + 2;
  std::string path = Expand(CopyAsciizToString(s, at, kMaxText));
  std::size_t slash = path.rfind('\\');
  if (slash != std::string::npos) s.OwnDirectory = path.substr(0, slash + 1);
}

std::size_t FindEnvironmentEntry(LocatorState& s, std::string_view name) {
  // The "=" keeps "PATH" from matching an entry such as "PATHEXT=".
  const std::string key = UpperText(name) + "=";
  std::size_t pos = 0;
  while (!AtEnvironmentEnd(s, pos)) {
    if (CopyAsciizToString(s, pos, key.size()) == key) break;
    pos = SkipEnvironmentEntry(s, pos);
  }
  s.EntryPos = pos;
  return pos;
}

std::string GetEnvFirst(LocatorState& s, std::string_view name, std::string_view separators) {
  s.Separators = std::string(separators);
  const std::size_t pos = FindEnvironmentEntry(s, name);
  if (AtEnvironmentEnd(s, pos)) {
    s.ValuePos = pos;
    return "";
  }
  s.ValuePos = pos + name.size() + 1;
  return TakeElement(s);
}

std::string GetEnvNext(LocatorState& s) {
  return AtValueListEnd(s) ? std::string() : TakeElement(s);
}

// An empty element, as between two separators, also reads as "", so a caller has to ask here
// whether the walk is over.
bool AtValueListEnd(const LocatorState& s) {
  return AtEnvironmentEnd(s, s.ValuePos);
}

bool HasWildcard(std::string_view name) {
  return name.find_first_of("?*") != std::string_view::npos;
}

bool ProgramFileExists(const LocatorState& s, std::string_view name) {
  if (name.empty() || (s.AllowWildcards == 0 && HasWildcard(name))) return false;
  platform::SearchRec rec;
  platform::FindSearch search;
  return dos().findFirst(name, 0, rec, search) == platform::doserr::Ok;
}

std::string AddBackslash(std::string_view dir) {
  std::string out(dir);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  // After "C:" a backslash would turn the drive's current directory into its root.
  if (!out.empty() && out.back() != ':' && out.back() != '\\') out += '\\';
  return out;
}

std::string FirstPathElement(LocatorState& s) {
  return AddBackslash(GetEnvFirst(s, "PATH", ";"));
}

std::string NextPathElement(LocatorState& s) {
  return AddBackslash(GetEnvNext(s));
}

bool HasDrivePrefix(std::string_view name) {
  return name.size() > 1 && name[1] == ':';
}

std::string FindInSearchPath(LocatorState& s, std::string_view name, SearchLimit limit) {
  if (name.empty()) return "";
  const std::string_view rest = HasDrivePrefix(name) ? name.substr(2) : name;
  if (HasDrivePrefix(name) && Upper(name[0]) != limit.AvoidDrive) {
    if (auto hit = TryCurrentDirectory(s, std::string(name.substr(0, 2)), rest)) return *hit;
  }
  if (dos().currentDrive() != limit.AvoidDrive) {
    if (auto hit = TryCurrentDirectory(s, "", rest)) return *hit;
  }
  if (rest.empty() || rest.front() != '\\') {
    for (std::string dir = FirstPathElement(s);; dir = NextPathElement(s)) {
      if (Allowed(dir, limit) && ProgramFileExists(s, dir + std::string(rest))) return dir;
      // The end is tested after the element has been tried, since taking the last element already
      // moves the walk to its end.
      if (AtValueListEnd(s)) break;
    }
  }
  const std::string own(s.OwnDirectory.view());
  if (Allowed(own, limit) && ProgramFileExists(s, own + std::string(rest))) return own;
  return "";
}

std::string LocateProgram(LocatorState& s, std::string_view name, SearchLimit limit) {
  const std::string dir = FindInSearchPath(s, name, limit);
  if (!dir.empty()) {
    return Expand(dir + std::string(HasDrivePrefix(name) ? name.substr(2) : name));
  }
  // An empty dir can also stand for a hit on a rooted name, so the name is tried once more as it
  // stands.
  if (!name.empty() && DriveOf(name) != limit.AvoidDrive && ProgramFileExists(s, name)) {
    return Expand(name);
  }
  return ".";
}

}  // namespace brixel::fileops
