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
#include "platform/ending_signals.h"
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
  ~PositionFile() { remove(); }
  void remove() {
    if (!path_.empty()) unlink(path_.c_str());
    path_.clear();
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

// The child running now, and the first signal that would have ended the program meanwhile:
// set and read by the handler below.
volatile sig_atomic_t gChild = 0;
volatile sig_atomic_t gEndingSignal = 0;

void OnEndingSignal(int sig, siginfo_t* info, void*) {
  // Ctrl-C and Ctrl-\ typed on the terminal reach the child (it shares our process group) and
  // are the child's, as system() has them; sent to the program by a process, they end it.
  if ((sig == SIGINT || sig == SIGQUIT) && info != nullptr && info->si_code == SI_KERNEL) return;
  if (gEndingSignal == 0) gEndingSignal = sig;
  if (gChild > 0) kill(static_cast<pid_t>(gChild), sig);
}

// While it lives, a signal that would end the program is passed to the child instead and
// remembered, so that the program waits for the child and ends only after it: no child
// outlives its parent, and nothing of the child is left on the terminal.
class PassEndingSignals {
 public:
  PassEndingSignals() {
    gEndingSignal = 0;
    struct sigaction pass {};
    pass.sa_sigaction = OnEndingSignal;
    sigemptyset(&pass.sa_mask);
    pass.sa_flags = SA_SIGINFO | SA_RESTART;
    for (int sig : signals_) {
      struct sigaction old {};
      sigaction(sig, &pass, &old);
      saved_.push_back(old);
    }
  }
  ~PassEndingSignals() {
    std::size_t i = 0;
    for (int sig : signals_) sigaction(sig, &saved_[i++], nullptr);
  }
  PassEndingSignals(const PassEndingSignals&) = delete;
  PassEndingSignals& operator=(const PassEndingSignals&) = delete;

  const std::vector<int>& signals() const { return signals_; }

 private:
  std::vector<int> signals_ = EndingSignals();
  std::vector<struct sigaction> saved_;
};

// Starts file with argv and envp and waits for it to end. Everything is prepared before the
// fork: the child only resets its signals and calls execve. The result is the signal that
// would have ended the program while the child ran (0: none); it has been passed to the child.
int RunAndWait(const std::string& file, std::vector<std::string>& args,
               std::vector<std::string>& env, const std::string& startDir) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  std::fflush(nullptr);
  PassEndingSignals passing;
  sigset_t ending, before, none;
  sigemptyset(&ending);
  for (int sig : passing.signals()) sigaddset(&ending, sig);
  sigemptyset(&none);
  // Until the child's number is known, a signal waits.
  sigprocmask(SIG_BLOCK, &ending, &before);
  pid_t pid = fork();
  if (pid == 0) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    for (int sig : passing.signals()) sigaction(sig, &dfl, nullptr);
    sigaction(SIGXFSZ, &dfl, nullptr);  // ignored here, not by whatever runs next
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (!startDir.empty() && chdir(startDir.c_str()) != 0) _exit(127);
    execve(file.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  if (pid > 0) gChild = pid;
  sigprocmask(SIG_SETMASK, &before, nullptr);
  if (pid < 0) return gEndingSignal;  // not started: not reported, as a failed start is not
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  gChild = 0;
  return gEndingSignal;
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
  if (int ending = RunAndWait(file, args, env, startDir)) {
    // The child has ended: the terminal stays given back, and the program ends as the
    // signal meant it to.
    if (m.hasBackend()) m.backend().stop();
    position.remove();
    EndBySignal(ending);
  }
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
