// The drive map and current directories handed to a child program in BRIXEL_DOS_STATE:
// one line per item, host folders escaped so that any name survives.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace brixel::platform {

namespace {
// importState accepts a state only when its first line equals this text exactly; anything else is
// refused whole.
constexpr std::string_view kHeader = "BRIXEL-DOS-STATE 1";

// Only '%' and the two line-end characters are escaped. Spaces stay, because the folder is the
// last field of its line and is read back as everything that remains. A '%' becomes "%25" and a
// newline "%0A".
std::string Escape(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == '%' || c == '\n' || c == '\r') {
      constexpr std::string_view kHex = "0123456789ABCDEF";
      auto u = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = dosimpl::UpperAscii(c);
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Undoes Escape. A '%' without two hex digits behind it makes the whole text invalid, and out then
// holds only the part decoded so far.
bool Unescape(std::string_view s, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    // Both digits must lie inside s: for "%4" i + 2 is 2, equal to the size, so it fails, while
    // "%41" passes and gives 'A'.
    if (i + 2 >= s.size()) return false;
    int hi = HexDigit(s[i + 1]);
    int lo = HexDigit(s[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

// Splits off the first word of a line.
std::string_view Word(std::string_view& line) {
  std::size_t sp = line.find(' ');
  std::string_view w = line.substr(0, sp);
  // After the last word the line becomes empty, so a further call returns an empty word. Missing
  // fields therefore reach the checks in importState as empty text and fail there.
  line = sp == std::string_view::npos ? std::string_view{} : line.substr(sp + 1);
  return w;
}

bool Letter(std::string_view w, char& letter) {
  if (w.size() != 1) return false;
  letter = dosimpl::UpperAscii(w[0]);
  return letter >= 'A' && letter <= 'Z';
}
}  // namespace

std::string Dos::exportState() const {
  std::string out(kHeader);
  for (const DriveMapping& m : drives_) {
    out += "\ndrive ";
    out += m.letter;
    out += m.readOnly ? " r " : " - ";
    out += m.capacity ? std::to_string(*m.capacity) : "-";
    out += " " + Escape(m.hostRoot);
  }
  for (const DriveMapping& m : drives_) {
    const std::vector<std::string>& dir = currentDirs_[m.letter - 'A'];
    // A drive at its root gets no line; importState starts with an empty directory for every
    // letter, which means the same.
    if (dir.empty()) continue;
    out += "\ndir " + dosimpl::JoinDosPath(m.letter, dir);
  }
  out += "\ncurrent ";
  out += currentDrive_;
  return out;
}

// Everything is parsed into locals first, so a false return at any point leaves the present drives
// and directories untouched.
bool Dos::importState(std::string_view state) {
  std::vector<DriveMapping> drives;
  std::array<std::vector<std::string>, 26> dirs;
  char current = 0;
  bool header = false;
  std::size_t start = 0;
  // With <= even an empty state makes one pass and fails the header test; a trailing newline only
  // yields an empty line, which is skipped.
  while (start <= state.size()) {
    std::size_t end = state.find('\n', start);
    if (end == std::string_view::npos) end = state.size();
    std::string_view line = state.substr(start, end - start);
    start = end + 1;
    if (!header) {
      if (line != kHeader) return false;
      header = true;
      continue;
    }
    if (line.empty()) continue;
    std::string_view kind = Word(line);
    char letter = 0;
    if (kind == "drive") {
      DriveMapping m;
      if (!Letter(Word(line), m.letter)) return false;
      std::string_view flag = Word(line);
      std::string_view cap = Word(line);
      if (flag != "r" && flag != "-") return false;
      m.readOnly = flag == "r";
      if (cap != "-") {
        m.capacity = dosimpl::ParseCapacity(cap);
        if (!m.capacity) return false;
      }
      if (line.empty() || !Unescape(line, m.hostRoot)) return false;
      drives.push_back(std::move(m));
    } else if (kind == "dir") {
      // "C:\A\B"
      if (line.size() < 3 || line[1] != ':' || line[2] != '\\' ||
          !Letter(line.substr(0, 1), letter)) {
        return false;
      }
      std::string_view rest = line.substr(3);
      std::vector<std::string> parts;
      std::size_t s = 0;
      while (s < rest.size()) {
        std::size_t e = rest.find('\\', s);
        if (e == std::string_view::npos) e = rest.size();
        std::string name;
        // Names go through NormalizeName again instead of being trusted as written. "C:\" alone
        // has no names and gives the root.
        if (!dosimpl::NormalizeName(rest.substr(s, e - s), false, name)) return false;
        parts.push_back(std::move(name));
        s = e + 1;
      }
      dirs[letter - 'A'] = std::move(parts);
    } else if (kind == "current") {
      if (!Letter(line, current)) return false;
    } else {
      return false;
    }
  }
  if (!header || current == 0) return false;
  // The current drive must be one of the drives listed; this can only be checked after the last
  // line, since the order of lines is free.
  if (std::none_of(drives.begin(), drives.end(),
                   [&](const DriveMapping& m) { return m.letter == current; })) {
    return false;
  }
  clearDrives();
  for (DriveMapping& m : drives) mapDrive(std::move(m));
  // The loop runs over the mapped drives, so a dir line for a letter without a drive is dropped
  // without an error.
  for (const DriveMapping& m : drives_) currentDirs_[m.letter - 'A'] = dirs[m.letter - 'A'];
  currentDrive_ = current;
  return true;
}

}  // namespace brixel::platform
