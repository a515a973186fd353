// The programs on a real terminal (a pseudo-terminal), fed what terminals send: broken and
// nested sequences, mouse reports with presses whose release never comes, resizes to any
// size. Whatever came, the program still answers the keys that end it, ends with code 0,
// never spins while it waits, and gives the terminal back as it found it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "e2e/e2e_support.h"

namespace brixel::e2e {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kPieces[] = {
    "\x1b",
    "\x1b[",
    "\x1bO",
    "[",
    ";",
    "1",
    "5",
    "<",
    "M",
    "~",
    "A",
    "P",
    "\x1b[A",
    "\x1b[B",
    "\x1b[C",
    "\x1b[D",
    "\x1b[1;5H",
    "\x1bOP",
    "\x1b[21~",
    "\x1b[5~",
    "\x1b[Z",
    "\x1b\x1b[A",
    "\x1bx",
    "\r",
    "\t",
    "a",
    "N",
    "Y",
    " ",
    "\x7f",
    "\x0b",
    "\x10",
    "\x11",
    "\xc3\xa9",
    "\xe2\x94",
    "\x1b[M !!",
    "\x1b[<0;10;5M",
    "\x1b[<0;10;5m",
    "\x1b[<2;40;12M",
    "\x1b[<2;40;12m",
    "\x1b[<35;70;20M",
    "\x1b[<64;5;5M",
    "\x1b[<65;5;5M",
    "\x1b[<0;300;300M",
    "\x1b[32;2;3M",
};

struct Session {
  int master = -1;
  pid_t pid = -1;
  std::string out;
};

void SetSize(int fd, int rows, int columns) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(columns);
  ioctl(fd, TIOCSWINSZ, &ws);
}

// Reads what the program writes for ms milliseconds (it would stall on a full terminal).
void Drain(Session& s, int ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    pollfd p{s.master, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(std::max<long>(left.count(), 0))) <= 0) return;
    char buf[65536];
    const ssize_t n = read(s.master, buf, sizeof buf);
    if (n <= 0) {
      // The program has gone and closed the terminal.
      if (left.count() > 0) usleep(static_cast<useconds_t>(left.count()) * 1000);
      return;
    }
    s.out.append(buf, static_cast<std::size_t>(n));
  }
}

void Send(Session& s, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(s.master, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// Starts program on a new pseudo-terminal of the given size; everything the child needs is
// made before the fork, as other threads run programs too.
Session Start(const Scratch& sc, const std::string& program, const std::vector<std::string>& args,
              int rows, int columns) {
  Session s;
  s.master = posix_openpt(O_RDWR | O_NOCTTY);
  if (s.master < 0 || grantpt(s.master) != 0 || unlockpt(s.master) != 0) return s;
  char slave[128];
  if (ptsname_r(s.master, slave, sizeof slave) != 0) return s;
  SetSize(s.master, rows, columns);
  std::map<std::string, std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string kv = *e;
    const auto eq = kv.find('=');
    if (eq == std::string::npos || kv.rfind("BRIXEL_", 0) == 0 || kv.rfind("COLORTERM", 0) == 0)
      continue;
    env[kv.substr(0, eq)] = kv.substr(eq + 1);
  }
  env["TERM"] = "xterm-256color";
  env["BRIXEL_DRIVES"] = "C=" + sc.drive().string() + ";A=" + (sc.root() / "a").string() + ",360K";
  env["BRIXEL_ESCDELAY"] = "10";
  env["BRIXEL_SOUND"] = "off";
  std::vector<std::string> envStrings;
  for (const auto& [k, v] : env) envStrings.push_back(k + "=" + v);
  std::string exe = std::string(BRIXEL_BIN_DIR) + "/" + program;
  std::vector<std::string> argStrings = args;
  std::vector<char*> argv{exe.data()};
  for (auto& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string drive = sc.drive().string();

  s.pid = fork();
  if (s.pid == 0) {
    setsid();
    const int fd = open(slave, O_RDWR);
    if (fd < 0) _exit(126);
    ioctl(fd, TIOCSCTTY, 0);
    dup2(fd, 0);
    dup2(fd, 1);
    dup2(fd, 2);
    if (chdir(drive.c_str()) != 0) _exit(126);
    execve(exe.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  return s;
}

struct End {
  bool ended = false;
  int status = 0;
  double cpuSeconds = 0;
};

End TryWait(const Session& s) {
  End e;
  rusage use{};
  if (wait4(s.pid, &e.status, WNOHANG, &use) == s.pid) {
    e.ended = true;
    e.cpuSeconds = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                   static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
  }
  return e;
}

// One session: random bytes and resizes, then the keys that end the program; what went wrong.
std::string RunSession(const std::string& program, int i) {
  std::mt19937 rng(static_cast<unsigned>(7000 + i));
  Scratch sc("tty-fuzz-" + program + "-" + std::to_string(i));
  fs::create_directories(sc.root() / "a");
  for (const char* d : {"GEAR1.DWG", "A.DWG", "SUB/S1.DWG"}) sc.write(d, "drawing");
  sc.write("BOX.LSP", "(defun c:box ()\r\n  (princ))\r\n");
  const std::vector<std::string> args =
      program == "fennquil" ? std::vector<std::string>{"BOX.LSP"} : std::vector<std::string>{};
  Session s = Start(sc, program, args, std::uniform_int_distribution<>(1, 60)(rng),
                    std::uniform_int_distribution<>(1, 200)(rng));
  if (s.pid <= 0) return "no pseudo-terminal";
  const auto start = Clock::now();
  Drain(s, 50);
  std::string sent;
  for (int n = std::uniform_int_distribution<>(5, 60)(rng); n > 0; --n) {
    std::string chunk;
    for (int k = std::uniform_int_distribution<>(1, 8)(rng); k > 0; --k)
      chunk += kPieces[std::uniform_int_distribution<std::size_t>(0, std::size(kPieces) - 1)(rng)];
    Send(s, chunk);
    sent += chunk;
    if (std::uniform_int_distribution<>(0, 9)(rng) == 0)
      SetSize(s.master, std::uniform_int_distribution<>(1, 60)(rng),
              std::uniform_int_distribution<>(1, 200)(rng));
    Drain(s, std::uniform_int_distribution<>(0, 2)(rng) * 10);
  }
  SetSize(s.master, 25, 80);

  // Esc leaves every dialog, menu and form and then the program; the editor asks whether
  // to quit a changed text (Y), KORVEN whether to save the current drawing (N), and a Y or
  // N typed elsewhere is only a letter in a prompt that the next Esc closes.
  const std::vector<std::string> ending =
      program == "fennquil" ? std::vector<std::string>{"\x1b", "Y"}
                            : std::vector<std::string>{"\x1b", "\x1b", "N", "\x1b"};
  End end;
  for (int round = 0; round < 40 && !end.ended; ++round) {
    for (const auto& key : ending) {
      Send(s, key);
      Drain(s, 120);
    }
    end = TryWait(s);
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  if (!end.ended) {
    kill(s.pid, SIGKILL);
    waitpid(s.pid, nullptr, 0);
  }
  Drain(s, 20);
  close(s.master);

  std::string what;
  if (!end.ended) {
    what = "does not end: the ending keys are not read";
  } else if (WIFSIGNALED(end.status)) {
    what = "killed by signal " + std::to_string(WTERMSIG(end.status));
  } else if (WEXITSTATUS(end.status) != 0) {
    what = "exit code " + std::to_string(WEXITSTATUS(end.status));
  } else if (end.cpuSeconds > 0.5 * wall + 0.5) {
    what = "busy while waiting: " + std::to_string(end.cpuSeconds) + " s of processor in " +
           std::to_string(wall) + " s";
  } else {
    const auto entered = s.out.rfind("\x1b[?1049h");
    const auto left = s.out.rfind("\x1b[?1049l");
    if (entered == std::string::npos || left == std::string::npos || left < entered ||
        s.out.find("\x1b[?1000l", entered) == std::string::npos)
      what = "the terminal was not given back";
  }
  if (what.empty()) return {};
  std::string shown;
  for (unsigned char c : sent) {
    if (c < 32 || c >= 127) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      shown += buf;
    } else {
      shown += static_cast<char>(c);
    }
  }
  return program + " session " + std::to_string(i) + ": " + what + "\n  sent: " + shown + "\n";
}

TEST(TerminalSessionFuzz, ProgramsAnswerTheirEndingKeysAfterAnythingATerminalSends) {
  for (const char* p : {"korven", "fennquil"})
    ASSERT_TRUE(fs::exists(fs::path(BRIXEL_BIN_DIR) / p)) << p << " is not built";
  if (access("/dev/ptmx", R_OK | W_OK) != 0) GTEST_SKIP() << "no pseudo-terminals here";
  constexpr int kEditorSessions = 24;
  constexpr int kSelectorSessions = 16;
  std::atomic<int> next{0};
  std::mutex m;
  std::vector<std::string> problems;
  std::vector<std::thread> pool;
  // Sessions mostly wait on the programs' key timing: many run at once.
  for (int t = 0; t < 16; ++t) {
    pool.emplace_back([&] {
      for (int i; (i = next++) < kEditorSessions + kSelectorSessions;) {
        std::string p = i < kEditorSessions ? RunSession("fennquil", i) : RunSession("korven", i);
        if (!p.empty()) {
          const std::lock_guard lock(m);
          problems.push_back(p);
        }
      }
    });
  }
  for (auto& t : pool) t.join();
  std::sort(problems.begin(), problems.end());
  for (const auto& p : problems) ADD_FAILURE() << p;
}

}  // namespace
}  // namespace brixel::e2e
