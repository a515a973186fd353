#pragma once
// Runs a program as a child process for tests: its arguments, its whole environment, its
// folder, resource limits, a timeout after which it is killed with everything it started, and
// either pipes that collect what it writes or a pseudo-terminal of a given size to talk to.
// Everything the child needs is made before the fork and the child only calls what is safe
// there, as tests run programs from several threads at once.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brixel::testing {

struct TerminalSize {
  int rows = 25;
  int columns = 80;
};

struct ChildOptions {
  // A path, or a name looked up in PATH.
  std::string program = {};
  std::vector<std::string> args = {};
  // The whole environment; the test's own when not given (see InheritedEnvironment).
  std::optional<std::map<std::string, std::string>> env = std::nullopt;
  // Defaults to the test's own folder.
  std::filesystem::path cwd = {};
  // Resource (RLIMIT_FSIZE, ...) and the soft and hard limit it gets.
  std::vector<std::pair<int, rlim_t>> limits = {};
  // A child still running after this is killed with its process group; none waits for ever.
  std::optional<std::chrono::milliseconds> timeout = std::nullopt;
  // A pseudo-terminal of this size as the child's controlling terminal and its standard input,
  // output and error (read and write it through Child); without one, input is /dev/null and
  // output and error go to pipes that RunChild collects.
  std::optional<TerminalSize> terminal = std::nullopt;
  // With a terminal: standard error goes to a pipe of its own (ChildResult::err), apart from
  // what the terminal shows.
  bool errorApart = false;
};

struct ChildResult {
  // The exit code, or 128 + the signal that ended it, as a shell reports it.
  int exitCode = -1;
  int signal = 0;  // the signal that ended it, 0 when it exited
  bool timedOut = false;
  double cpuSeconds = 0;  // user and system time it used
  std::string out;
  std::string err;
};

// The test's own environment without the settings whose names begin with one of dropPrefixes.
inline std::map<std::string, std::string> InheritedEnvironment(
    const std::vector<std::string_view>& dropPrefixes = {}) {
  std::map<std::string, std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string_view kv = *e;
    const auto eq = kv.find('=');
    if (eq == std::string_view::npos) continue;
    if (std::any_of(dropPrefixes.begin(), dropPrefixes.end(),
                    [&](std::string_view p) { return kv.substr(0, p.size()) == p; }))
      continue;
    env[std::string(kv.substr(0, eq))] = std::string(kv.substr(eq + 1));
  }
  return env;
}

inline void SetTerminalSize(int fd, TerminalSize size) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(size.rows);
  ws.ws_col = static_cast<unsigned short>(size.columns);
  ioctl(fd, TIOCSWINSZ, &ws);
}

// A started child process; ended (killed and reaped) when it goes out of scope.
class Child {
 public:
  explicit Child(const ChildOptions& options);
  ~Child() {
    if (pid_ > 0 && !result_) {
      kill(group_ ? -pid_ : pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    for (int fd : {terminal_, out_, err_})
      if (fd >= 0) close(fd);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // Sends sig to the child alone (SIGHUP: its terminal's window closed, say).
  void signal(int sig) const {
    if (pid_ > 0 && !result_) kill(pid_, sig);
  }

  // The pseudo-terminal's side of the test (-1 without one).
  int terminal() const { return terminal_; }
  void resize(int rows, int columns) const { SetTerminalSize(terminal_, {rows, columns}); }
  // Writes bytes to the terminal as a user's keys.
  void send(const std::string& bytes) const {
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t n = write(terminal_, bytes.data() + done, bytes.size() - done);
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  }
  // Reads what the program writes to the terminal for ms milliseconds (a program stalls when
  // nobody reads its terminal); less once the program has closed it.
  std::string readFor(std::chrono::milliseconds ms) const {
    std::string got;
    const auto end = std::chrono::steady_clock::now() + ms;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      pollfd p{terminal_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(std::max<long>(left.count(), 0))) <= 0) return got;
      char buf[65536];
      const ssize_t n = read(terminal_, buf, sizeof buf);
      if (n <= 0) {
        // The program has gone and closed the terminal: the rest of the time passes all the same.
        if (left.count() > 0) usleep(static_cast<useconds_t>(left.count()) * 1000);
        return got;
      }
      got.append(buf, static_cast<std::size_t>(n));
    }
  }

  // How it ended, once it has; nothing while it runs.
  std::optional<ChildResult> poll() {
    if (!result_ && pid_ > 0) reap(WNOHANG);
    return result_;
  }
  // Waits for the end (the timeout of the options kills it), collecting its output and error.
  ChildResult wait();

 private:
  bool reap(int flags) {
    int status = 0;
    rusage use{};
    if (wait4(pid_, &status, flags, &use) != pid_) return false;
    ChildResult r;
    r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + r.signal;
    r.cpuSeconds = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                   static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
    r.timedOut = timedOut_;
    result_ = std::move(r);
    return true;
  }
  // Appends what a pipe holds now; closes it at its end.
  static void take(int& fd, std::string& into) {
    char buf[65536];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) {
      into.append(buf, static_cast<std::size_t>(n));
    } else {
      close(fd);
      fd = -1;
    }
  }

  pid_t pid_ = -1;
  bool group_ = false;  // the child leads a process group of its own
  int terminal_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::optional<std::chrono::steady_clock::time_point> deadline_;
  bool timedOut_ = false;
  std::optional<ChildResult> result_;
  std::string outText_;
  std::string errText_;
};

// The program's file: program itself when it names a path, else the first match in PATH.
inline std::string ProgramPath(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  const char* path = getenv("PATH");
  std::string_view dirs = path ? path : "/usr/bin:/bin";
  while (!dirs.empty()) {
    const auto colon = dirs.find(':');
    const std::string candidate = std::string(dirs.substr(0, colon)) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
  }
  return program;
}

inline Child::Child(const ChildOptions& options) {
  const std::string exe = ProgramPath(options.program);
  std::vector<std::string> argStrings{options.program};
  argStrings.insert(argStrings.end(), options.args.begin(), options.args.end());
  std::vector<char*> argv;
  for (auto& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStrings;
  for (const auto& [k, v] : options.env ? *options.env : InheritedEnvironment())
    envStrings.push_back(k + "=" + v);
  std::vector<char*> envp;
  for (auto& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string cwd = options.cwd.string();

  // Every descriptor is closed on exec, so that a child another thread starts meanwhile
  // does not hold this one's pipes or terminal open.
  char slave[128] = {};
  int outPipe[2] = {-1, -1};
  int errPipe[2] = {-1, -1};
  if (options.terminal) {
    terminal_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal_ < 0 || grantpt(terminal_) != 0 || unlockpt(terminal_) != 0 ||
        ptsname_r(terminal_, slave, sizeof slave) != 0)
      return;
    SetTerminalSize(terminal_, *options.terminal);
  }
  if ((!options.terminal && pipe2(outPipe, O_CLOEXEC) != 0) ||
      ((!options.terminal || options.errorApart) && pipe2(errPipe, O_CLOEXEC) != 0)) {
    for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
      if (fd >= 0) close(fd);
    return;
  }
  group_ = options.timeout.has_value() || options.terminal.has_value();

  pid_ = fork();
  if (pid_ == 0) {
    if (options.terminal) {
      setsid();
      const int fd = open(slave, O_RDWR);
      if (fd < 0) _exit(126);
      ioctl(fd, TIOCSCTTY, 0);
      dup2(fd, 0);
      dup2(fd, 1);
      dup2(options.errorApart ? errPipe[1] : fd, 2);
    } else {
      if (group_) setpgid(0, 0);
      const int in = open("/dev/null", O_RDONLY);
      dup2(in, 0);
      dup2(outPipe[1], 1);
      dup2(errPipe[1], 2);
    }
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    for (const auto& [resource, value] : options.limits) {
      const rlimit limit{value, value};
      if (setrlimit(resource, &limit) != 0) _exit(126);
    }
    execve(exe.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  for (int fd : {outPipe[1], errPipe[1]})
    if (fd >= 0) close(fd);
  out_ = outPipe[0];
  err_ = errPipe[0];
  if (pid_ < 0) return;
  if (group_ && !options.terminal) setpgid(pid_, pid_);
  if (options.timeout) deadline_ = std::chrono::steady_clock::now() + *options.timeout;
}

inline ChildResult Child::wait() {
  if (pid_ <= 0) return {};
  // Reads the pipes while the child runs; a program that fills one would stall otherwise.
  while (!result_ && (out_ >= 0 || err_ >= 0)) {
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    int ms = -1;
    if (deadline_) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          *deadline_ - std::chrono::steady_clock::now());
      ms = static_cast<int>(std::max<long>(left.count(), 0));
    }
    // After a while the child is asked whether it has ended: something it started may hold
    // the pipes open after it.
    const int n = ::poll(fds, 2, ms < 0 ? 50 : std::min(ms, 50));
    if (n > 0) {
      if (fds[0].revents) take(out_, outText_);
      if (fds[1].revents) take(err_, errText_);
    } else if (!reap(WNOHANG) && deadline_ && std::chrono::steady_clock::now() >= *deadline_) {
      timedOut_ = true;
      kill(group_ ? -pid_ : pid_, SIGKILL);
    }
  }
  while (!result_) {
    if (deadline_ && !timedOut_) {
      if (reap(WNOHANG)) break;
      if (std::chrono::steady_clock::now() >= *deadline_) {
        timedOut_ = true;
        kill(group_ ? -pid_ : pid_, SIGKILL);
      } else {
        usleep(2000);
      }
    } else {
      reap(0);
    }
  }
  // What is left in the pipes, without waiting for whatever still holds them.
  for (auto [fd, text] : {std::pair{&out_, &outText_}, std::pair{&err_, &errText_}}) {
    while (*fd >= 0) {
      pollfd p{*fd, POLLIN, 0};
      if (::poll(&p, 1, 0) <= 0) break;
      take(*fd, *text);
    }
  }
  result_->out = std::move(outText_);
  result_->err = std::move(errText_);
  return *result_;
}

// Runs a program to its end (or its timeout) and returns how it ended and what it wrote.
inline ChildResult RunChild(const ChildOptions& options) {
  return Child(options).wait();
}

}  // namespace brixel::testing
