// Start-up of the emulated DOS: the drive map from BRIXEL_DRIVES (or the parent program's
// state), Z: for the programs, the environment block and the first current directory.
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace brixel::platform {

namespace dosimpl {
// One trailing K or M scales the number, and the rest must be a whole non-negative decimal:
// "1440K" gives 1440 * 1024 = 1474560, "512" gives 512. "K", "12x" and "-1" give nullopt, which
// ParseDrives takes to mean that the comma belongs to the folder name.
std::optional<std::int64_t> ParseCapacity(std::string_view text) {
  std::int64_t unit = 1;
  if (!text.empty()) {
    char last = UpperAscii(text.back());
    if (last == 'K' || last == 'M') {
      unit = last == 'K' ? 1024 : 1024 * 1024;
      text.remove_suffix(1);
    }
  }
  std::int64_t n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // from_chars stops at the first character that is no digit, so end must reach the end of the
  // text; a number too large for 64 bits shows up in ec.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || n < 0) {
    return std::nullopt;
  }
  // Dividing the limit instead of multiplying n keeps the test itself from overflowing.
  if (n > std::numeric_limits<std::int64_t>::max() / unit) return std::nullopt;
  return n * unit;
}
}  // namespace dosimpl

namespace {
// "C=/home/me/cad;D=/srv/dwg;A=/tmp/fd,1440K": a folder may itself hold a comma, so only
// a size after the last comma is a capacity.
std::vector<DriveMapping> ParseDrives(std::string_view spec, const std::string& baseDir,
                                      std::string& problems) {
  std::vector<DriveMapping> out;
  std::size_t start = 0;
  // With <=, a spec ending in ';' gets one more, empty entry, which is skipped. start is then size
  // + 1 and the loop ends, so substr never gets a position past the end.
  while (start <= spec.size()) {
    std::size_t end = spec.find(';', start);
    if (end == std::string_view::npos) end = spec.size();
    std::string_view entry = spec.substr(start, end - start);
    start = end + 1;
    if (entry.empty()) continue;
    DriveMapping m;
    // An entry shorter than two characters gets letter 0, and the test below then stops before it
    // reads entry[1].
    char letter = entry.size() >= 2 ? dosimpl::UpperAscii(entry[0]) : 0;
    std::string_view folder = entry.size() >= 2 ? entry.substr(2) : std::string_view{};
    // "D=/a,b" keeps the folder "/a,b" because "b" is no capacity, while "D=/a,100" becomes folder
    // "/a" with 100 bytes.
    if (std::size_t comma = folder.rfind(','); comma != std::string_view::npos) {
      if (auto cap = dosimpl::ParseCapacity(folder.substr(comma + 1))) {
        m.capacity = cap;
        folder = folder.substr(0, comma);
      }
    }
    // Z is refused here because configure maps it to the program folder itself. A bad entry is
    // only added to the message; the others still count.
    if (letter < 'A' || letter > 'Z' || entry[1] != '=' || folder.empty() || letter == 'Z') {
      problems += (problems.empty() ? "BRIXEL_DRIVES: \"" : ", \"") + std::string(entry) + "\"";
      continue;
    }
    m.letter = letter;
    // The path operator lets an absolute folder replace baseDir, while a relative one is placed
    // below it.
    m.hostRoot = (std::filesystem::path(baseDir) / std::filesystem::path(folder)).string();
    out.push_back(std::move(m));
  }
  return out;
}

// Expects a full path with its drive: "C:\CAD\DWG" gives {"CAD", "DWG"}, and "C:\" gives an empty
// list, which stands for the root.
std::vector<std::string> SplitDosDirectory(const std::string& dos) {
  std::vector<std::string> parts;
  std::size_t start = 3;  // past "C:\"
  while (start < dos.size()) {
    std::size_t end = dos.find('\\', start);
    if (end == std::string::npos) end = dos.size();
    parts.push_back(dos.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}
}  // namespace

void Dos::configure(const std::string& hostStartDir, const std::string& programDir) {
  configureError_.clear();
  environment_ = dosimpl::DosEnvironmentFromHost(environ);
  clearDrives();

  const char* state = std::getenv("BRIXEL_DOS_STATE");
  if (state != nullptr && *state != '\0') {
    // A state that imports settles everything; neither BRIXEL_DRIVES nor the default drives below
    // are applied on top of it.
    if (importState(state)) return;
    configureError_ = "BRIXEL_DOS_STATE: not a drive state, ignored";
  }

  const char* spec = std::getenv("BRIXEL_DRIVES");
  std::string problems;
  if (spec != nullptr) {
    // mapDrive replaces an existing mapping, so the last entry wins when a letter is given twice.
    for (DriveMapping& m : ParseDrives(spec, hostStartDir, problems)) mapDrive(std::move(m));
  }
  if (!problems.empty()) {
    configureError_ += (configureError_.empty() ? "" : "; ") + problems +
                       " cannot be used: a drive letter other than Z, = and a folder, and a "
                       "capacity after a comma where the drive is a floppy (A=/tmp/fd,1440K)";
  }
  // This has to come before Z: is mapped, or drives_ would not be empty and C: would be missing.
  if (drives_.empty()) mapDrive(DriveMapping{'C', hostStartDir, std::nullopt, false});
  if (!programDir.empty()) mapDrive(DriveMapping{'Z', programDir, std::nullopt, true});

  std::string start = dosPathOf(hostStartDir);
  if (!start.empty()) {
    currentDrive_ = start[0];
    currentDirs_[currentDrive_ - 'A'] = SplitDosDirectory(start);
  } else {
    // front() is valid because C: was mapped above if nothing else was, and it is the lowest
    // letter because mapDrive keeps the list sorted.
    currentDrive_ = driveExists('C') ? 'C' : drives_.front().letter;
    // Working anywhere else would list, read and write the wrong folder.
    if (configureError_.empty()) configureError_ = whyNoDosPath(hostStartDir);
  }
}

// Climbs from the folder towards the root until dosPathOf can name a parent, then blames the step
// just below it, either for length or for its name.
std::string Dos::whyNoDosPath(const std::string& hostDir) const {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path folder = fs::weakly_canonical(fs::path(hostDir), ec);
  if (ec) folder = fs::path(hostDir).lexically_normal();
  const std::string start = "The folder " + folder.string() + " has no DOS path: ";
  // The deepest folder above it that DOS can name, and the step below it that it cannot.
  fs::path known = folder;
  fs::path step;
  while (dosPathOf(known.string()).empty()) {
    if (!known.has_relative_path()) {
      return start + "it lies outside every drive (BRIXEL_DRIVES maps drives to folders)";
    }
    step = known.filename();
    known = known.parent_path();
  }
  const std::string above = dosPathOf(known.string());
  // A drive root such as "C:\" already ends in a backslash; elsewhere the separator counts too, so
  // "C:\CAD" plus "DWG" is 6 + 1 + 3 = 10 characters.
  const std::size_t joint = above.back() == '\\' ? 0 : 1;
  if (above.size() + joint + step.string().size() > kMaxDosPath) {
    return start + "below " + above + " it is deeper than the " + std::to_string(kMaxDosPath) +
           " characters of a DOS directory path";
  }
  return start + "\"" + step.string() + "\" in " + above +
         " is not a name DOS can show (8.3 characters, one spelling in its folder, not a link "
         "out of its drive)";
}

}  // namespace brixel::platform
