#pragma once
// Runs a built program headless through the automation interface in a scratch folder that is
// drive C:, and reads back what it left: exit code, output, screen dumps, files.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/child_process.h"
#include "support/description_records.h"
#include "support/drawing_records.h"
#include "support/scratch_folder.h"

namespace brixel::e2e {

namespace fs = std::filesystem;

struct Screen {
  std::vector<std::string> lines;  // 25 lines of 80 characters (UTF-8)
  std::vector<std::string> attrs;  // 25 lines of 160 hex digits when asked for
  // Attribute byte of a 1-based cell.
  int attr(int col, int row) const {
    return std::stoi(attrs.at(row - 1).substr((col - 1) * 2, 2), nullptr, 16);
  }
  // len characters of a 1-based row from a 1-based column (a glyph may take several bytes).
  std::string text(int row, int col, int len) const;
  bool contains(const std::string& text) const {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  // Column and row (1-based) of the first cell where text begins; {0, 0} when none.
  std::pair<int, int> find(const std::string& text) const;
  // The attribute of the first cell of text; -1 when it is not on the screen.
  int attrOf(const std::string& text) const {
    const auto [col, row] = find(text);
    return col == 0 ? -1 : attr(col, row);
  }
};

// Columns from..to (1-based) of a dumped line, which holds UTF-8.
inline std::string Cols(const std::string& line, int from, int to) {
  std::vector<std::string> chars;
  for (std::size_t i = 0; i < line.size();) {
    const auto c = static_cast<unsigned char>(line[i]);
    const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    chars.push_back(line.substr(i, n));
    i += n;
  }
  std::string out;
  for (int col = from; col <= to && col <= static_cast<int>(chars.size()); ++col)
    out += chars[static_cast<std::size_t>(col - 1)];
  return out;
}

inline std::string Screen::text(int row, int col, int len) const {
  return Cols(lines.at(row - 1), col, col + len - 1);
}

inline std::pair<int, int> Screen::find(const std::string& t) const {
  const int len = static_cast<int>(t.size());
  for (int row = 1; row <= static_cast<int>(lines.size()); ++row)
    for (int col = 1; col + len - 1 <= 80; ++col)
      if (text(row, col, len) == t) return {col, row};
  return {0, 0};
}

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
  std::vector<Screen> screens;  // every snap, then the screen at the end of the run
  std::vector<std::pair<int, int>> tones;
  bool timedOut = false;  // killed at the timeout of its RunOptions
};

inline std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteAll(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline std::vector<Screen> ParseDumps(const std::string& text) {
  std::vector<Screen> screens;
  std::istringstream in(text);
  std::vector<std::string> block;
  for (std::string line; std::getline(in, line);) {
    if (line == "--") {
      Screen s;
      for (std::size_t i = 0; i < block.size(); ++i)
        (i < 25 ? s.lines : s.attrs).push_back(block[i]);
      screens.push_back(s);
      block.clear();
    } else {
      block.push_back(line);
    }
  }
  return screens;
}

// A scratch folder under the test's temp dir: <root>/c is drive C:.
class Scratch {
 public:
  explicit Scratch(const std::string& name) : folder_("e2e-" + name) {
    fs::create_directories(drive());
  }
  fs::path root() const { return folder_.path(); }
  fs::path drive() const { return root() / "c"; }
  fs::path path(const std::string& rel) const { return drive() / rel; }
  void write(const std::string& rel, const std::string& bytes) const { WriteAll(path(rel), bytes); }
  std::string read(const std::string& rel) const { return ReadAll(path(rel)); }
  bool exists(const std::string& rel) const { return fs::exists(path(rel)); }
  // The names in a folder of the drive, sorted: shows that nothing was left behind.
  std::vector<std::string> names(const std::string& rel = "") const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(rel.empty() ? drive() : path(rel))) {
      out.push_back(e.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  testing::ScratchFolder folder_;
};

// A program put in a drive's folder under another name: a hard link (DOS does not see a
// symbolic link that leads out of its drive), or a copy where the two lie on two filesystems.
inline void PlaceProgram(const fs::path& program, const fs::path& at) {
  std::error_code ec;
  fs::create_hard_link(program, at, ec);
  if (ec) fs::copy_file(program, at, fs::copy_options::overwrite_existing);
}

struct RunOptions {
  std::vector<std::string> args;
  std::map<std::string, std::string> env;  // extra settings; BRIXEL_DRIVES defaults to C=drive
  bool attrs = true;
  fs::path cwd = {};  // defaults to the drive
  // RLIMIT_FSIZE in bytes for the program (as `ulimit -f` sets it); 0 leaves it alone.
  rlim_t fileSizeLimit = 0;
  // A run still going after this is killed (RunResult::timedOut); none waits for ever.
  std::optional<std::chrono::milliseconds> timeout = std::nullopt;
};

// Whether a record file (DRAWINGS.DAT, a description file) stands as it is kept between uses:
// read-only (no owner write bit) and, where the file system keeps user.DOSATTRIB, read-only
// and hidden (03h) there.
inline bool KeptReadOnlyHidden(const fs::path& p) {
  struct stat st {};
  if (stat(p.c_str(), &st) != 0 || (st.st_mode & S_IWUSR) != 0) return false;
  unsigned char attr = 0;
  return getxattr(p.c_str(), "user.DOSATTRIB", &attr, 1) != 1 || attr == 0x03;
}

// The environment of a program run by a test: the test's own without any BRIXEL_ setting, so
// that only what the test sets reaches the program, and drive C: on the scratch drive.
inline std::map<std::string, std::string> ProgramEnvironment(
    const Scratch& s, std::initializer_list<std::string_view> alsoDrop = {}) {
  std::vector<std::string_view> drop{"BRIXEL_"};
  drop.insert(drop.end(), alsoDrop.begin(), alsoDrop.end());
  auto env = testing::InheritedEnvironment(drop);
  env["BRIXEL_DRIVES"] = "C=" + s.drive().string();
  return env;
}

// Runs bin/<program> with the key script `keys` (RunBrixel, not Run: tests have their own Run).
inline RunResult RunBrixel(const Scratch& s, const std::string& program, const std::string& keys,
                           RunOptions opt = {}) {
  const fs::path keysFile = s.root() / "keys.txt";
  const fs::path screenFile = s.root() / "screen.txt";
  const fs::path tonesFile = s.root() / "tones.txt";
  WriteAll(keysFile, keys);
  fs::remove(screenFile);
  fs::remove(tonesFile);
  testing::ChildOptions child;
  child.program = std::string(BRIXEL_BIN_DIR) + "/" + program;
  child.args = opt.args;
  auto& env = child.env.emplace(ProgramEnvironment(s));
  env["BRIXEL_KEYS"] = keysFile.string();
  env["BRIXEL_SCREEN"] = screenFile.string();
  env["BRIXEL_TONES"] = tonesFile.string();
  if (opt.attrs) env["BRIXEL_SCREEN_ATTRS"] = "1";
  for (auto& [k, v] : opt.env) env[k] = v;
  child.cwd = opt.cwd.empty() ? s.drive() : opt.cwd;
  if (opt.fileSizeLimit != 0) child.limits.emplace_back(RLIMIT_FSIZE, opt.fileSizeLimit);
  child.timeout = opt.timeout;

  const testing::ChildResult ended = testing::RunChild(child);
  RunResult r;
  r.exitCode = ended.exitCode;
  r.timedOut = ended.timedOut;
  r.out = ended.out;
  r.err = ended.err;
  r.screens = ParseDumps(ReadAll(screenFile));
  std::istringstream tones(ReadAll(tonesFile));
  for (int hz, ms; tones >> hz >> ms;) r.tones.emplace_back(hz, ms);
  return r;
}

// DRAWINGS.DAT by hand (support/drawing_records.h).
using testing::DatBytes;
using testing::DatHeader;
using testing::DatSlot;
using testing::DrawingNamed;
using testing::DrawingsDat;
namespace datfield = testing::datfield;

// Sets a file's modification time to noon UTC of a day (run the program with TZ=UTC0).
inline void SetFileDay(const fs::path& p, int year, int month, int day) {
  struct tm t {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = 12;
  const struct timespec times[2] = {{timegm(&t), 0}, {timegm(&t), 0}};
  utimensat(AT_FDCWD, p.c_str(), times, 0);
}

// A copy of a program in the scratch root with bytes of its configuration block replaced
// (offset in the block -> bytes); returns the program name to run it by.
inline std::string PatchedProgram(const Scratch& s, const std::string& program,
                                  const std::map<std::size_t, std::string>& patches) {
  std::string image = ReadAll(fs::path(BRIXEL_BIN_DIR) / program);
  // The marker "@CBASE@" is a length-prefixed text at 8Eh, after the key labels that begin
  // with "F1" at 02h.
  std::size_t block = std::string::npos;
  for (std::size_t at = image.find("@CBASE@"); at != std::string::npos;
       at = image.find("@CBASE@", at + 1)) {
    if (at >= 0x8F && image[at - 1] == 7 &&
        image.compare(at - 0x8F + 2, 3, std::string("\x02") + "F1") == 0) {
      block = at - 0x8F;
      break;
    }
  }
  if (block == std::string::npos) return {};
  for (const auto& [offset, bytes] : patches) image.replace(block + offset, bytes.size(), bytes);
  const fs::path copy = s.root() / (program + "-patched");
  WriteAll(copy, image);
  fs::permissions(copy, fs::perms::owner_all);
  return fs::relative(copy, BRIXEL_BIN_DIR).string();
}

// A one-line description file of PRENDAK, TOLBRASK or GOSPARE by hand
// (support/description_records.h).
using testing::DescBytes;
using testing::DescHeader;
using testing::DescNamed;
using testing::DescriptionFileBytes;

}  // namespace brixel::e2e
