// Start-up of the emulated DOS: the drive map from BRIXEL_DRIVES (or the parent program's
// state), Z: for the programs, the environment block and the first current directory.
#include <unistd.h>

#include <algorithm>
#include <cctype>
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
constexpr std::string_view kDriveForm =
    "a drive letter other than Z, = and a folder, and a capacity after a comma where the drive "
    "is a floppy (A=/tmp/fd,1440K)";

// What is wrong with one entry of BRIXEL_DRIVES, in the words of the setting rule.
std::string DriveProblem(std::string_view entry, std::string_view mustBe) {
  return "BRIXEL_DRIVES: \"" + std::string(entry) + "\" cannot be used: " + std::string(mustBe);
}

// "C=/home/me/cad;D=/srv/dwg;A=/tmp/fd,1440K". A folder may itself hold a comma, so only a
// number after the last comma is a capacity; there it must be a size. Every letter once; the
// folder of a hard disk must exist (a floppy's need not: no disk in the drive). An entry that
// cannot be used maps nothing; each one is reported.
std::vector<DriveMapping> ParseDrives(std::string_view spec, const std::string& baseDir,
                                      std::string& problem) {
  namespace fs = std::filesystem;
  std::vector<DriveMapping> out;
  std::size_t start = 0;
  while (start <= spec.size()) {
    std::size_t end = spec.find(';', start);
    if (end == std::string_view::npos) end = spec.size();
    std::string_view entry = spec.substr(start, end - start);
    start = end + 1;
    if (entry.empty()) continue;
    auto refuse = [&](std::string_view mustBe) {
      problem += (problem.empty() ? "" : "; ") + DriveProblem(entry, mustBe);
    };
    DriveMapping m;
    char letter = entry.size() >= 2 ? dosimpl::UpperAscii(entry[0]) : 0;
    std::string_view folder = entry.size() >= 2 ? entry.substr(2) : std::string_view{};
    if (std::size_t comma = folder.rfind(','); comma != std::string_view::npos) {
      std::string_view size = folder.substr(comma + 1);
      if (!size.empty() && (std::isdigit(static_cast<unsigned char>(size[0])) != 0 ||
                            size[0] == '-' || size[0] == '+')) {
        m.capacity = dosimpl::ParseCapacity(size);
        if (!m.capacity || *m.capacity == 0) {
          refuse("a capacity is a size in bytes, or with K or M (1440K)");
          continue;
        }
        folder = folder.substr(0, comma);
      }
    }
    if (letter < 'A' || letter > 'Z' || entry[1] != '=' || folder.empty() || letter == 'Z') {
      refuse(kDriveForm);
      continue;
    }
    if (std::any_of(out.begin(), out.end(),
                    [&](const DriveMapping& d) { return d.letter == letter; })) {
      refuse(std::string("each drive letter once (") + letter + ": is given twice)");
      continue;
    }
    m.letter = letter;
    m.hostRoot = (fs::path(baseDir) / fs::path(folder)).string();
    std::error_code ec;
    if (!m.capacity && !fs::is_directory(m.hostRoot, ec)) {
      refuse(
          "a folder that exists (only a floppy, with a capacity, may have none: no disk in "
          "the drive)");
      continue;
    }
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
  startedByParent_ = false;
  environment_ = dosimpl::DosEnvironmentFromHost(environ);
  clearDrives();

  const char* state = std::getenv("BRIXEL_DOS_STATE");
  if (state != nullptr && *state != '\0') {
    if (importState(state)) {
      startedByParent_ = true;
      return;
    }
    configureError_ = "BRIXEL_DOS_STATE: \"" + std::string(state) +
                      "\" cannot be used: the drive state a program hands to the programs it "
                      "starts (not a setting for users)";
  }

  const char* spec = std::getenv("BRIXEL_DRIVES");
  if (spec != nullptr) {
    for (DriveMapping& m : ParseDrives(spec, hostStartDir, configureError_)) {
      mapDrive(std::move(m));
    }
  }
  if (drives_.empty()) mapDrive(DriveMapping{'C', hostStartDir, std::nullopt, false});
  if (!programDir.empty()) mapDrive(DriveMapping{'Z', programDir, std::nullopt, true});

  std::string start = dosPathOf(hostStartDir);
  if (!start.empty()) {
    currentDrive_ = start[0];
    currentDirs_[currentDrive_ - 'A'] = SplitDosDirectory(start);
  } else {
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
