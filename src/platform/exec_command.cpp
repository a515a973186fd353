// The command interpreter's work: the "/c" line, finding the program as DOS finds it, and
// replacing the interpreter by the program.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/exec.h"
#include "platform/machine.h"

namespace brixel::platform {
namespace {

constexpr std::string_view kBlanks = " \t";
// Extensions DOS runs, in the order it tries them for a name without one.
constexpr std::string_view kRunnable[] = {"COM", "EXE"};

// Changes ASCII letters only, whatever the locale.
std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// Runs of blanks count as one separator and quotes have no meaning, so a word can never contain a
// blank.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> out;
  std::size_t i = text.find_first_not_of(kBlanks);
  while (i != std::string_view::npos) {
    std::size_t end = text.find_first_of(kBlanks, i);
    out.emplace_back(text.substr(i, end == std::string_view::npos ? end : end - i));
    i = end == std::string_view::npos ? end : text.find_first_not_of(kBlanks, end);
  }
  return out;
}

// No backslash is added after a bare drive: "C:" and "X.COM" give "C:X.COM", relative to the
// current directory of C:, whereas "C:\X.COM" would mean its root. An empty dir leaves the name
// alone.
std::string JoinDos(const std::string& dir, const std::string& name) {
  if (dir.empty() || dir.back() == '\\' || dir.back() == ':') return dir + name;
  return dir + "\\" + name;
}

bool IsProgramFile(const Dos& dos, const std::string& path) {
  std::uint8_t attr = 0;
  return dos.getAttributes(path, attr) == doserr::Ok &&
         (attr & (dosattr::Directory | dosattr::Volume)) == 0;
}

bool HasMappedDrive(const Dos& dos, std::string_view s) {
  return s.size() >= 2 && s[1] == ':' && dos.driveExists(s[0]);
}

// Our own programs are built next to the interpreter (wherever a link to one is found on
// the drives); they read DOS paths and the DOS state themselves.
bool BuiltWithUs(const std::string& host) {
  namespace fs = std::filesystem;
  std::error_code ec1, ec2;
  // canonical resolves symbolic links, so the folders compared are the real ones. If either path
  // cannot be resolved, the program counts as not ours.
  fs::path program = fs::canonical(host, ec1);
  fs::path self = fs::canonical("/proc/self/exe", ec2);
  return !ec1 && !ec2 && program.parent_path() == self.parent_path();
}

}  // namespace

std::optional<InterpreterCommand> ParseInterpreterLine(std::string_view tail) {
  std::size_t i = tail.find_first_not_of(kBlanks);
  // The length is tested before tail[i + 1] is read, so a lone "/" is refused without reading past
  // the end.
  if (i == std::string_view::npos || tail.size() < i + 2 || tail[i] != '/' ||
      (tail[i + 1] != 'c' && tail[i + 1] != 'C')) {
    return std::nullopt;
  }
  // Splitting starts right behind the 'c', which is why "/cPROG" works as well as "/c PROG".
  std::vector<std::string> words = Words(tail.substr(i + 2));
  if (words.empty()) return std::nullopt;
  InterpreterCommand cmd;
  cmd.program = words.front();
  cmd.arguments.assign(words.begin() + 1, words.end());
  return cmd;
}

std::string ResolveCommandProgram(const Dos& dos, std::string_view name) {
  if (name.empty() || name.find_first_of("?*") != std::string_view::npos) return "";
  std::string spelled(name);
  std::size_t slash = spelled.find_last_of("\\/");
  // The last slash decides the split; a drive colon counts only without one. "C:\BIN\X" splits at
  // 7 into "C:\BIN\" and "X", "Z:FORMAT" at 2 into "Z:" and "FORMAT".
  std::size_t split =
      slash != std::string::npos ? slash + 1 : (name.size() >= 2 && name[1] == ':' ? 2 : 0);
  std::string where = spelled.substr(0, split);
  std::string base = spelled.substr(split);
  if (base.empty()) return "";

  std::vector<std::string> candidates;
  // The last dot decides, so "A.B.COM" is taken as typed. A name ending in a dot has an empty
  // extension and is refused, and so is ".".
  if (std::size_t dot = base.rfind('.'); dot != std::string::npos) {
    std::string ext = Upper(base.substr(dot + 1));
    if (ext != kRunnable[0] && ext != kRunnable[1]) return "";
    candidates.push_back(base);
  } else {
    for (std::string_view ext : kRunnable) candidates.push_back(base + "." + std::string(ext));
  }

  // A name with a drive or directory is looked for there only; a bare name in the current
  // directory first, then along PATH.
  std::vector<std::string> places{where};
  if (split == 0) {
    std::string path = dos.getEnv("PATH");
    std::size_t start = 0;
    while (start <= path.size()) {
      std::size_t end = path.find(';', start);
      if (end == std::string::npos) end = path.size();
      std::string element = path.substr(start, end - start);
      start = end + 1;
      std::size_t first = element.find_first_not_of(kBlanks);
      // Empty or blank PATH elements, as in "C:\A;;C:\B", are skipped; they do not stand for the
      // current directory.
      if (first == std::string::npos) continue;
      element = element.substr(first, element.find_last_not_of(kBlanks) - first + 1);
      places.push_back(element);
    }
  }
  // Places are the outer loop, so both extensions are tried in one place before the next: X.EXE in
  // the current directory wins over X.COM found along PATH.
  for (const std::string& dir : places) {
    for (const std::string& file : candidates) {
      std::string candidate = JoinDos(dir, file);
      std::string full;
      if (IsProgramFile(dos, candidate) && dos.fullPath(candidate, full) == doserr::Ok) {
        return full;
      }
    }
  }
  return "";
}

std::vector<std::string> HostArguments(const Dos& dos, const std::vector<std::string>& args) {
  std::vector<std::string> out;
  for (const std::string& a : args) {
    std::string host;
    // A bare name such as REPORT.TXT is not translated. It still fits, because PrepareDosProgram
    // also names the host folder of the current DOS directory as the place to start.
    bool dosPath = HasMappedDrive(dos, a) || a.find('\\') != std::string::npos;
    out.push_back(dosPath && dos.hostPath(a, host) == doserr::Ok ? host : a);
  }
  return out;
}

int PrepareDosProgram(const Dos& dos, const std::string& dosPath,
                      const std::vector<std::string>& arguments, ProgramStart& out) {
  // Clears what the caller left in out, so that startDir stays empty for our own programs, which
  // means no change of folder.
  out = ProgramStart{};
  std::string full;
  if (int err = dos.fullPath(dosPath, full)) return err;
  std::uint8_t attr = 0;
  if (int err = dos.getAttributes(full, attr)) return err;
  if ((attr & (dosattr::Directory | dosattr::Volume)) != 0) return doserr::FileNotFound;
  if (int err = dos.hostPath(full, out.host)) return err;
  // A file can exist on the drive and yet lack execute permission on the host; that is reported
  // before anything is handed over.
  if (access(out.host.c_str(), X_OK) != 0) return doserr::AccessDenied;

  out.argv = {out.host};
  if (BuiltWithUs(out.host)) {
    out.argv.insert(out.argv.end(), arguments.begin(), arguments.end());
  } else {
    std::vector<std::string> translated = HostArguments(dos, arguments);
    out.argv.insert(out.argv.end(), translated.begin(), translated.end());
    std::string current;
    // A failure here is not reported: the program can still run without a start folder.
    if (dos.currentDirectory(0, current) == doserr::Ok) dos.hostPath(current, out.startDir);
  }
  return doserr::Ok;
}

int ExecDosProgram(const std::string& dosPath, const std::vector<std::string>& arguments) {
  Machine& m = pc();
  const Dos& dos = m.dos;
  ProgramStart start;
  if (int err = PrepareDosProgram(dos, dosPath, arguments, start)) return err;
  std::string& host = start.host;
  std::string& startDir = start.startDir;
  std::vector<char*> argv;
  // These pointers refer to the strings in start.argv, which must not change or go away before
  // execv.
  for (std::string& a : start.argv) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The program sees this interpreter's drives and directories, as a child of it would.
  setenv("BRIXEL_DOS_STATE", dos.exportState().c_str(), 1);
  if (auto* script = m.hasBackend() ? dynamic_cast<AutomationBackend*>(&m.backend()) : nullptr) {
    setenv("BRIXEL_KEYS_SKIP", std::to_string(script->position()).c_str(), 1);
  }
  // A successful execv never returns and runs no destructors, so the terminal must be released and
  // buffered output flushed beforehand.
  if (m.hasBackend()) m.backend().stop();
  std::fflush(nullptr);
  // An unreachable start folder does not stop the launch; the program then starts in the folder
  // this process is in.
  if (!startDir.empty() && chdir(startDir.c_str()) != 0) startDir.clear();
  execv(host.c_str(), argv.data());
  // Saved at once, because starting the backend again may overwrite errno.
  int err = errno;
  if (m.hasBackend()) m.backend().start(m.screen);
  return err == ENOENT ? doserr::FileNotFound : doserr::AccessDenied;
}

}  // namespace brixel::platform
