// The terminal backend on a pseudo-terminal: what it does to the terminal's modes and what it
// sends, keys in, idling, and giving the terminal back on every way out.
#include "platform/terminal_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/keyboard.h"

namespace brixel::platform {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

class TerminalBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave_, 0);
    setSize(80, 25);
    ASSERT_EQ(tcgetattr(slave_, &cooked_), 0);
    settings_.term = "xterm-256color";
  }
  void TearDown() override {
    close(slave_);
    close(master_);
  }

  void setSize(int columns, int rows) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(columns);
    ws.ws_row = static_cast<unsigned short>(rows);
    ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &ws), 0);
  }

  // What the backend sent, read until the terminal has been quiet for a while.
  std::string drain(std::chrono::milliseconds quiet = 100ms) {
    std::string out;
    char buf[4096];
    while (true) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(quiet.count())) <= 0) break;
      ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
  }

  void type(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  bool rawMode() {
    termios t{};
    tcgetattr(slave_, &t);
    return (t.c_lflag & (ICANON | ECHO | ISIG)) == 0;
  }
  bool sameAsCooked() {
    termios t{};
    tcgetattr(slave_, &t);
    return t.c_lflag == cooked_.c_lflag && t.c_iflag == cooked_.c_iflag &&
           t.c_oflag == cooked_.c_oflag && t.c_cflag == cooked_.c_cflag;
  }

  int master_ = -1;
  int slave_ = -1;
  termios cooked_{};
  TerminalSettings settings_;
  TextScreen screen_;
};

bool Has(const std::string& s, const std::string& part) {
  return s.find(part) != std::string::npos;
}

TEST_F(TerminalBackendTest, StartTakesTheTerminalAndStopGivesItBack) {
  auto b = MakeTerminalBackend(slave_, settings_);
  b->start(screen_);
  std::string started = drain();
  EXPECT_TRUE(rawMode());
  EXPECT_TRUE(Has(started, "\x1b[?1049h"));  // alternate screen
  EXPECT_TRUE(Has(started, "\x1b[?1036h"));  // Alt sends Esc
  EXPECT_TRUE(Has(started, "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h"));
  // The screen goes out when the program first waits, not before.
  EXPECT_FALSE(Has(started, "\x1b[2J"));
  b->present(screen_);
  EXPECT_TRUE(Has(drain(), "\x1b[2J"));

  b->stop();
  std::string stopped = drain();
  EXPECT_TRUE(sameAsCooked());
  EXPECT_TRUE(Has(stopped, "\x1b[?1000l"));
  EXPECT_TRUE(Has(stopped, "\x1b[0 q"));
  EXPECT_TRUE(Has(stopped, "\x1b[?25h"));
  EXPECT_TRUE(Has(stopped, "\x1b[?1049l"));
  b->stop();
  b.reset();
  EXPECT_EQ(drain(50ms), "");  // undone once only
}

TEST_F(TerminalBackendTest, NoMouseReportingWhenTheMouseIsOff) {
  settings_.mouse = false;
  auto b = MakeTerminalBackend(slave_, settings_);
  b->start(screen_);
  EXPECT_FALSE(Has(drain(), "\x1b[?100"));
  b->stop();
  EXPECT_FALSE(Has(drain(), "\x1b[?100"));
}

TEST_F(TerminalBackendTest, PresentSendsOnlyWhatChanged) {
  auto b = MakeTerminalBackend(slave_, settings_);
  b->start(screen_);
  b->present(screen_);
  drain();
  b->present(screen_);
  EXPECT_EQ(drain(50ms), "");
  screen_.at(10, 5).ch = 'X';
  // A look for typed keys is no wait: nothing is drawn yet.
  EXPECT_FALSE(b->next(screen_, 0).has_value());
  EXPECT_EQ(drain(50ms), "");
  b->present(screen_);
  EXPECT_EQ(drain(50ms), "\x1b[5;10HX\x1b[H");
  b->stop();
}

TEST_F(TerminalBackendTest, KeysArriveAsKeyWords) {
  auto b = MakeTerminalBackend(slave_, settings_);
  b->start(screen_);
  drain();
  type("\x1b[1;3Pa\x1b[<0;12;7M");
  auto e = b->next(screen_, -1);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->key, *KeyWordByName("Alt-F1"));
  e = b->next(screen_, -1);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->key, 0x1E61);
  e = b->next(screen_, -1);
  ASSERT_TRUE(e);
  ASSERT_EQ(e->type, InputEvent::Type::Mouse);
  EXPECT_EQ(e->mouse.column, 12);
  EXPECT_EQ(e->mouse.row, 7);

  // A look without waiting still finds a key that is there.
  type("z");
  std::this_thread::sleep_for(50ms);
  e = b->next(screen_, 0);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->key, 0x2C7A);
  EXPECT_FALSE(b->next(screen_, 0).has_value());

  // A lone Esc is Esc once the Esc delay has passed.
  auto t0 = SteadyClock::now();
  type("\x1b");
  e = b->next(screen_, 2000);
  auto took = SteadyClock::now() - t0;
  ASSERT_TRUE(e);
  EXPECT_EQ(e->key, *KeyWordByName("Esc"));
  EXPECT_GE(took, 20ms);
  EXPECT_LT(took, 1000ms);
  b->stop();
}

TEST_F(TerminalBackendTest, WaitingIsIdleNotSpinning) {
  auto b = MakeTerminalBackend(slave_, settings_);
  b->start(screen_);
  drain();
  auto cpu = [] {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return std::chrono::seconds(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           std::chrono::microseconds(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
  };
  auto cpu0 = cpu();
  auto t0 = SteadyClock::now();
  EXPECT_FALSE(b->next(screen_, 300).has_value());
  type("\x1b");  // typed during the pause
  b->pause(300);
  auto wall = SteadyClock::now() - t0;
  EXPECT_GE(wall, 590ms);
  EXPECT_LT(cpu() - cpu0, 60ms);
  // The key typed during the pause was kept.
  auto e = b->next(screen_, 1000);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->key, *KeyWordByName("Esc"));
  b->stop();
}

TEST_F(TerminalBackendTest, BellForBeepsNotClicks) {
  auto b = MakeTerminalBackend(slave_, settings_);
  b->start(screen_);
  drain();
  auto t0 = SteadyClock::now();
  b->tone(500, 50);
  EXPECT_GE(SteadyClock::now() - t0, 50ms);
  EXPECT_EQ(drain(50ms), "\a");
  b->tone(1000, 2);
  EXPECT_EQ(drain(50ms), "");
  b->stop();

  settings_.sound = false;
  b = MakeTerminalBackend(slave_, settings_);
  b->start(screen_);
  drain();
  t0 = SteadyClock::now();
  b->tone(800, 200);
  EXPECT_GE(SteadyClock::now() - t0, 200ms);  // silent, but it still takes its time
  EXPECT_EQ(drain(50ms), "");
  b->stop();
}

TEST_F(TerminalBackendTest, AResizeRedrawsEverything) {
  auto b = MakeTerminalBackend(slave_, settings_);
  b->start(screen_);
  drain();
  setSize(60, 20);
  raise(SIGWINCH);
  EXPECT_FALSE(b->next(screen_, 50).has_value());
  std::string out = drain();
  EXPECT_TRUE(Has(out, "\x1b[2J"));
  EXPECT_TRUE(Has(out, "enlarge it to 80x25"));
  setSize(80, 25);
  raise(SIGWINCH);
  b->pause(20);
  out = drain();
  EXPECT_TRUE(Has(out, "\x1b[2J"));
  EXPECT_FALSE(Has(out, "enlarge"));
  b->stop();
}

TEST_F(TerminalBackendTest, AChildProgramGetsTheTerminalBack) {
  auto b = MakeTerminalBackend(slave_, settings_);
  b->start(screen_);
  drain();
  b->suspend();
  EXPECT_TRUE(Has(drain(), "\x1b[?1049l"));
  EXPECT_TRUE(sameAsCooked());
  b->present(screen_);  // the child owns the terminal: nothing is drawn
  EXPECT_EQ(drain(50ms), "");
  b->resume(screen_);
  std::string out = drain();
  EXPECT_TRUE(rawMode());
  EXPECT_TRUE(Has(out, "\x1b[?1049h"));
  b->present(screen_);  // everything again, as the terminal's content is unknown
  EXPECT_TRUE(Has(drain(), "\x1b[2J"));
  b->stop();
  EXPECT_TRUE(sameAsCooked());
}

// A child process runs the backend and is ended or stopped by a signal; the parent checks
// what the terminal was left in.
[[noreturn]] void RunBackend(int slave, const TerminalSettings& settings) {
  rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  auto b = MakeTerminalBackend(slave, settings);
  TextScreen screen;
  b->start(screen);
  while (true) b->next(screen, -1);
}

pid_t RunBackendChild(int slave, const TerminalSettings& settings) {
  pid_t pid = fork();
  if (pid == 0) RunBackend(slave, settings);
  return pid;
}

// The backend as a job of a job-control shell: the shell leads a session whose controlling
// terminal is the pty, the job is its own process group and the terminal's foreground one.
// Only then is a stop signal obeyed (a group whose parents are all outside the session is
// orphaned, and the system discards its stops).
struct Job {
  pid_t shell = -1;
  pid_t job = -1;
};

Job RunBackendJob(int slave, const TerminalSettings& settings) {
  int report[2];
  if (pipe(report) != 0) return {};
  Job j;
  j.shell = fork();
  if (j.shell == 0) {
    close(report[0]);
    if (setsid() < 0 || ioctl(slave, TIOCSCTTY, 0) != 0) _exit(1);
    pid_t job = fork();
    if (job == 0) {
      close(report[1]);
      setpgid(0, 0);
      // A background job that touches the terminal's modes is stopped: wait to be in front.
      while (tcgetpgrp(slave) != getpgrp()) usleep(1000);
      RunBackend(slave, settings);
    }
    setpgid(job, job);
    if (tcsetpgrp(slave, job) != 0) _exit(1);
    [[maybe_unused]] ssize_t w = write(report[1], &job, sizeof job);
    close(report[1]);
    int status = 0;
    while (waitpid(job, &status, 0) < 0 && errno == EINTR) {
    }
    _exit(0);
  }
  close(report[1]);
  if (j.shell < 0 || read(report[0], &j.job, sizeof j.job) != sizeof j.job) j.job = -1;
  close(report[0]);
  return j;
}

// The state letter of /proc/PID/stat ('T' stopped), waited for up to two seconds.
bool ReachesState(pid_t pid, char state) {
  for (int i = 0; i < 200; ++i) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t paren = stat.rfind(')');
    if (paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] == state) {
      return true;
    }
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

TEST_F(TerminalBackendTest, FatalSignalsGiveTheTerminalBack) {
  for (int sig : {SIGTERM, SIGHUP, SIGSEGV, SIGABRT}) {
    pid_t pid = RunBackendChild(slave_, settings_);
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(Has(drain(), "\x1b[?1049h"));
    EXPECT_TRUE(rawMode());
    kill(pid, sig);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "signal " << sig;
    EXPECT_TRUE(Has(drain(), "\x1b[?1049l")) << "signal " << sig;
    EXPECT_TRUE(sameAsCooked()) << "signal " << sig;
  }
}

TEST_F(TerminalBackendTest, StoppedAndContinuedTakesTheTerminalAgain) {
  Job j = RunBackendJob(slave_, settings_);
  ASSERT_GT(j.shell, 0);
  ASSERT_GT(j.job, 0);
  EXPECT_TRUE(Has(drain(), "\x1b[?1049h"));
  EXPECT_TRUE(rawMode());
  kill(j.job, SIGTSTP);
  EXPECT_TRUE(ReachesState(j.job, 'T')) << "stopped";
  EXPECT_TRUE(Has(drain(), "\x1b[?1049l"));
  EXPECT_TRUE(sameAsCooked());
  kill(j.job, SIGCONT);
  std::string out = drain(200ms);
  EXPECT_TRUE(Has(out, "\x1b[?1049h"));
  EXPECT_TRUE(Has(out, "\x1b[2J"));  // drawn again
  EXPECT_TRUE(rawMode());
  kill(j.job, SIGTERM);
  int status = 0;
  waitpid(j.shell, &status, 0);
  drain();
  EXPECT_TRUE(sameAsCooked());
}

}  // namespace
}  // namespace brixel::platform
