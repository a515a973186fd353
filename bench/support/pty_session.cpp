/*
 * Runs a program on an 80x25 pseudo-terminal and measures it from outside. The constructor starts
 * the child; a caller then collects the first frame and alternates send and collect for the keys.
 * The figures come from /proc, so they have to be read while the child exists. pid_ and master_
 * are shared by all of this, and finish sets both to -1 once the child is reaped and the terminal
 * closed. The free functions prepare the child's environment, measure leading mode sequences and
 * search PATH.
 */
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace brixel::bench {

PtySession::PtySession(const std::string& exe, const std::vector<std::string>& args,
                       const std::vector<std::string>& env, const std::string& cwd) {
  winsize ws{};
  ws.ws_col = 80;
  ws.ws_row = 25;
  std::vector<std::string> argStore{exe};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers refer to the strings in argStore, which must not grow or change from here until
  // execve.
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStore = env;
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  // Taken before the fork, so times measured from it include creating the process and loading the
  // program.
  startedAt_ = Clock::now();
  pid_ = forkpty(&master_, nullptr, nullptr, &ws);
  if (pid_ == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(126);
    execve(exe.c_str(), argv.data(), envp.data());
    // _exit leaves without running the parent's exit handlers or flushing its copied stdio buffers
    // a second time.
    _exit(127);
  }
  // With no terminal, collect returns empty at once and finish has nothing to close.
  if (pid_ < 0) master_ = -1;
}

PtySession::~PtySession() {
  finish();
}

// The terminal may accept part of the bytes, so the rest is written in further rounds. An
// interrupted write is repeated; another error drops what remains. The returned time is that of
// the end of writing.
Clock::time_point PtySession::send(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return Clock::now();
}

PtyOutput PtySession::collect(int quietMs, int timeoutMs) {
  PtyOutput out;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (master_ >= 0) {
    auto now = Clock::now();
    if (now >= deadline) break;
    // The wait is cut to the time left: with quietMs 200 and 50 ms to the deadline, poll waits 50.
    int wait = static_cast<int>(std::min<long long>(
        quietMs, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count()));
    pollfd p{master_, POLLIN, 0};
    int r = ::poll(&p, 1, wait);
    if (r < 0 && errno == EINTR) continue;
    if (r == 0) {
      // Silence alone does not end the frame. A child blocked in a call outside waiting()'s list,
      // such as a sleep, gets another quiet period, up to the deadline.
      if (waiting()) break;
      continue;
    }
    char buf[65536];
    ssize_t n = ::read(master_, buf, sizeof buf);
    if (n <= 0) break;  // the program ended
    out.bytes.append(buf, static_cast<std::size_t>(n));
    // Set only when bytes arrive, so callers must check that bytes is not empty before using it as
    // a time.
    out.last = Clock::now();
  }
  return out;
}

bool PtySession::waiting() const {
  std::ifstream in("/proc/" + std::to_string(pid_) + "/syscall");
  long number = -1;
  if (!(in >> number)) return true;  // gone, or not to be seen: nothing more will come
  // read, poll, select, ppoll, pselect6, epoll_wait, epoll_pwait (x86-64 numbers)
  for (long waitCall : {0L, 7L, 23L, 271L, 270L, 232L, 281L}) {
    if (number == waitCall) return true;
  }
  return false;
}

ProcessFigures PtySession::figures() const {
  ProcessFigures f;
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  // Fields after the command name (which may hold blanks): state is field 3, utime 14.
  std::size_t close = text.rfind(')');
  if (close != std::string::npos) {
    // Skipping the parenthesis and the blank puts field 3 at index 0, so field n is at n - 3:
    // utime, 14, at 11 and stime, 15, at 12.
    std::istringstream rest(text.substr(close + 2));
    std::vector<std::string> fields;
    for (std::string w; rest >> w;) fields.push_back(w);
    if (fields.size() > 12) f.cpuTicks = std::stol(fields[11]) + std::stol(fields[12]);
  }
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  for (std::string line; std::getline(status, line);) {
    // Gives -1 unless the line begins with the key. That start-of-line match keeps
    // "voluntary_ctxt_switches:" from also counting the nonvoluntary line.
    auto value = [&](const char* key) {
      return line.rfind(key, 0) == 0 ? std::atol(line.c_str() + std::strlen(key)) : -1L;
    };
    if (long v = value("voluntary_ctxt_switches:"); v >= 0) f.wakeUps += v;
    if (long v = value("nonvoluntary_ctxt_switches:"); v >= 0) f.wakeUps += v;
    if (long v = value("VmHWM:"); v >= 0) f.peakKiB = v;
  }
  return f;
}

void PtySession::finish() {
  if (pid_ > 0) {
    ::kill(pid_, SIGHUP);
    // Reading on after the hangup lets a child that is still writing get past a full terminal
    // buffer and exit by itself.
    collect(50, 1000);
    int status = 0;
    // A result of 0 means the child is still running after that grace time; it is then killed, and
    // the blocking wait reaps it.
    if (waitpid(pid_, &status, WNOHANG) == 0) {
      ::kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
    // Makes a second call, such as the destructor's, skip the child.
    pid_ = -1;
  }
  if (master_ >= 0) {
    ::close(master_);
    master_ = -1;
  }
}

std::vector<std::string> ProgramEnvironment(const std::string& driveFolder,
                                            const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string kv = *e;
    // The caller's own terminal and BRIXEL_ settings are left out so that they cannot change the
    // output. "TMUX" has no equals sign and so covers TMUX_PANE too.
    if (kv.rfind("BRIXEL_", 0) == 0 || kv.rfind("TERM=", 0) == 0 ||
        kv.rfind("COLORTERM=", 0) == 0 || kv.rfind("NO_COLOR=", 0) == 0 ||
        kv.rfind("TMUX", 0) == 0) {
      continue;
    }
    env.push_back(kv);
  }
  env.push_back("TERM=xterm-256color");
  env.push_back("BRIXEL_DRIVES=C=" + driveFolder);
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

std::size_t ModeSequencesLength(std::string_view out) {
  // ESC [ ? digits h|l|s|r, and the keypad's ESC = and ESC >.
  std::size_t i = 0;
  // Counts only the unbroken run at the start. For ESC[?25l ESC[?1049h ESC[2J, written without
  // blanks, it takes 6 and 8 bytes, stops at the clear and returns 14.
  while (i + 1 < out.size() && out[i] == '\x1b') {
    if (out[i + 1] == '=' || out[i + 1] == '>') {
      i += 2;
      continue;
    }
    if (out[i + 1] != '[' || i + 2 >= out.size() || out[i + 2] != '?') break;
    std::size_t j = i + 3;
    while (j < out.size() && ((out[j] >= '0' && out[j] <= '9') || out[j] == ';')) ++j;
    if (j >= out.size() || std::strchr("hlsr", out[j]) == nullptr) break;
    i = j + 1;
  }
  return i;
}

std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  std::istringstream dirs(path);
  for (std::string dir; std::getline(dirs, dir, ':');) {
    std::string candidate = dir + "/" + name;
    // Empty PATH entries are passed over, and the first match in PATH order wins.
    if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

}  // namespace brixel::bench
