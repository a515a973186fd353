// The swap-and-execute service: the command interpreter runs as a child process while the
// program waits, with the terminal handed over and the key script handed on.
#include "platform/exec.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/machine.h"

namespace brixel::platform {
namespace {

constexpr std::string_view kDefaultComspec = "C:\\COMMAND.COM";

// Settings this service gives the child; the rest of the host environment passes through.
constexpr std::string_view kHandedOn[] = {
    "BRIXEL_DOS_STATE=", "BRIXEL_PATH=", "BRIXEL_KEYS_SKIP=", "BRIXEL_KEYS_RESULT="};

std::optional<char> SwapDriveLetter(const Dos& dos, int swapDrive) {
  if (swapDrive == 0) return dos.currentDrive();
  if (swapDrive < 1 || swapDrive > 26) return std::nullopt;
  return static_cast<char>('A' + swapDrive - 1);
}

// The host file of an existing DOS file (not a directory).
std::optional<std::string> ExistingFile(const Dos& dos, const std::string& dosPath) {
  std::uint8_t attr = 0;
  if (dos.getAttributes(dosPath, attr) != doserr::Ok) return std::nullopt;
  if ((attr & (dosattr::Directory | dosattr::Volume)) != 0) return std::nullopt;
  std::string host;
  if (dos.hostPath(dosPath, host) != doserr::Ok) return std::nullopt;
  return host;
}

// The DOS PATH entry as it stands, when there is one (an empty one is kept empty).
std::optional<std::string> DosPathEntry(const Dos& dos) {
  for (const std::string& e : dos.environment()) {
    if (e.compare(0, 5, "PATH=") == 0) return e.substr(5);
  }
  return std::nullopt;
}

// A file the child writes its script position to when it ends.
class PositionFile {
 public:
  PositionFile() {
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/brixel-keys-XXXXXX";
    int fd = mkstemp(tmpl.data());
    if (fd >= 0) {
      close(fd);
      path_ = tmpl;
    }
  }
  ~PositionFile() {
    if (!path_.empty()) unlink(path_.c_str());
  }
  PositionFile(const PositionFile&) = delete;
  PositionFile& operator=(const PositionFile&) = delete;

  const std::string& path() const { return path_; }
  std::optional<std::size_t> read() const {
    std::ifstream in(path_);
    std::size_t p = 0;
    if (path_.empty() || !(in >> p)) return std::nullopt;
    return p;
  }

 private:
  std::string path_;
};

// While the child runs, Ctrl-C and Ctrl-\ on the terminal are the child's (as system() does).
class IgnoreInterrupts {
 public:
  IgnoreInterrupts() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &savedInt_);
    sigaction(SIGQUIT, &ignore, &savedQuit_);
  }
  ~IgnoreInterrupts() {
    sigaction(SIGINT, &savedInt_, nullptr);
    sigaction(SIGQUIT, &savedQuit_, nullptr);
  }
  IgnoreInterrupts(const IgnoreInterrupts&) = delete;
  IgnoreInterrupts& operator=(const IgnoreInterrupts&) = delete;

 private:
  struct sigaction savedInt_ {};
  struct sigaction savedQuit_ {};
};

// Starts file with argv and envp and waits for it to end. Everything is prepared before the
// fork: the child only resets its signals and calls execve.
void RunAndWait(const std::string& file, std::vector<std::string>& args,
                std::vector<std::string>& env, const std::string& startDir) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  std::fflush(nullptr);
  IgnoreInterrupts quiet;
  sigset_t none;
  sigemptyset(&none);
  pid_t pid = fork();
  if (pid == 0) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(SIGINT, &dfl, nullptr);
    sigaction(SIGQUIT, &dfl, nullptr);
    sigaction(SIGXFSZ, &dfl, nullptr);  // ignored here, not by whatever runs next
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (!startDir.empty() && chdir(startDir.c_str()) != 0) _exit(127);
    execve(file.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  if (pid < 0) return;  // not started: not reported, as a failed interpreter start is not
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

// Runs file with args as the program's child: the drive map, PATH and key script handed on,
// the terminal handed over and taken back.
void HandOver(const std::string& file, std::vector<std::string> args, const std::string& startDir) {
  Machine& m = pc();
  const Dos& dos = m.dos;
  std::vector<std::string> env;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    std::string_view entry(*e);
    bool ours = false;
    for (std::string_view prefix : kHandedOn) ours |= entry.substr(0, prefix.size()) == prefix;
    if (!ours) env.emplace_back(entry);
  }
  env.push_back("BRIXEL_DOS_STATE=" + dos.exportState());
  if (auto path = DosPathEntry(dos)) env.push_back("BRIXEL_PATH=" + *path);

  // The child goes on in the key script from here and says where it stopped.
  auto* script = m.hasBackend() ? dynamic_cast<AutomationBackend*>(&m.backend()) : nullptr;
  PositionFile position;
  if (script != nullptr) {
    env.push_back("BRIXEL_KEYS_SKIP=" + std::to_string(script->position()));
    if (!position.path().empty()) env.push_back("BRIXEL_KEYS_RESULT=" + position.path());
  }

  if (m.hasBackend()) {
    m.present();
    m.backend().suspend();
  }
  RunAndWait(file, args, env, startDir);
  if (m.hasBackend()) m.backend().resume(m.screen);

  if (script != nullptr) {
    if (auto p = position.read()) script->setPosition(*p);
  }
}

bool SwapDriveValid(const Dos& dos, int swapDrive) {
  std::optional<char> swap = SwapDriveLetter(dos, swapDrive);
  return swap && dos.driveExists(*swap);
}

}  // namespace

int RunSwapped(int swapDrive, int /*kbToFree*/, std::string_view command) {
  const Dos& dos = pc().dos;
  if (!SwapDriveValid(dos, swapDrive)) return swapres::InvalidSwapDrive;

  std::string comspec = dos.getEnv("COMSPEC");
  if (comspec.empty()) comspec = kDefaultComspec;
  std::optional<std::string> interpreter = ExistingFile(dos, comspec);
  if (!interpreter) return swapres::NoInterpreter;

  HandOver(*interpreter, {*interpreter, "/c", std::string(command.substr(0, kSwapCommandLimit))},
           "");
  return swapres::Done;
}

int RunSwapped(int swapDrive, int /*kbToFree*/, std::string_view program,
               const std::vector<std::string>& arguments) {
  const Dos& dos = pc().dos;
  if (!SwapDriveValid(dos, swapDrive)) return swapres::InvalidSwapDrive;
  ProgramStart start;
  if (int err = PrepareDosProgram(dos, std::string(program), arguments, start)) return err;
  HandOver(start.host, std::move(start.argv), start.startDir);
  return swapres::Done;
}

}  // namespace brixel::platform
