#include "platform/terminal_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/ending_signals.h"
#include "platform/runtime.h"
#include "platform/terminal_decoder.h"
#include "platform/terminal_terminfo.h"
#include "platform/terminal_writer.h"

namespace brixel::platform {
namespace {

using Clock = std::chrono::steady_clock;

// What the signal handlers need to give the terminal back (or take it again) with nothing but
// async-signal-safe calls: the fd, both terminal modes and both escape strings, copied here
// when the terminal is taken. One terminal per process.
struct SignalRestore {
  volatile sig_atomic_t active = 0;  // the terminal is in our mode
  int fd = -1;
  termios saved{};
  termios raw{};
  char enter[512] = {};
  std::size_t enterLength = 0;
  char leave[512] = {};
  std::size_t leaveLength = 0;
  int wakeRead = -1;  // self-pipe: the handlers tell the input loop what happened
  int wakeWrite = -1;
};
SignalRestore gTerminal;

// On every signal whose default action ends the process the terminal is given back first, then
// the signal ends the process as it would have, so the parent sees it. SIGPIPE too: a write
// that may fail instead (the printer's) ignores it around the write.
constexpr char kWakeResize = 'W';
constexpr char kWakeContinued = 'C';

void WriteRaw(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
}

void Wake(char what) {
  if (gTerminal.wakeWrite >= 0) {
    int saved = errno;
    [[maybe_unused]] ssize_t r = ::write(gTerminal.wakeWrite, &what, 1);
    errno = saved;
  }
}

void LeaveFromSignal() {
  if (!gTerminal.active) return;
  gTerminal.active = 0;
  WriteRaw(gTerminal.fd, gTerminal.leave, gTerminal.leaveLength);
  tcsetattr(gTerminal.fd, TCSADRAIN, &gTerminal.saved);
}

void EnterFromSignal() {
  if (gTerminal.active) return;
  tcsetattr(gTerminal.fd, TCSANOW, &gTerminal.raw);
  WriteRaw(gTerminal.fd, gTerminal.enter, gTerminal.enterLength);
  gTerminal.active = 1;
}

void OnFatalSignal(int sig) {
  LeaveFromSignal();
  // SA_RESETHAND put the default action back: this ends the process as the signal would.
  raise(sig);
}

void OnStop(int) {
  int saved = errno;
  bool wasActive = gTerminal.active != 0;
  LeaveFromSignal();
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  struct sigaction mine {};
  sigaction(SIGTSTP, &dfl, &mine);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGTSTP);
  // Continued.
  sigaction(SIGTSTP, &mine, nullptr);
  if (wasActive) EnterFromSignal();
  Wake(kWakeContinued);
  errno = saved;
}

void OnContinue(int) {
  // Stopped by something other than SIGTSTP: the shell may have reset the terminal's modes.
  if (gTerminal.active) tcsetattr(gTerminal.fd, TCSANOW, &gTerminal.raw);
  Wake(kWakeContinued);
}

void OnResize(int) {
  Wake(kWakeResize);
}

void LeaveAtExit() {
  LeaveFromSignal();
}

int EnvInt(const char* name, int fallback, int lo, int hi) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v == '\0') return fallback;
  int n = 0;
  auto [end, ec] = std::from_chars(v, v + std::strlen(v), n);
  if (ec != std::errc() || *end != '\0') return fallback;
  return std::clamp(n, lo, hi);
}

bool EnvOff(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && std::string_view(v) == "off";
}

void SleepFor(int ms) {
  timespec t{ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

class TerminalBackend final : public Backend {
 public:
  TerminalBackend(int fd, bool ownFd, TerminalSettings settings)
      : fd_(fd), ownFd_(ownFd), settings_(std::move(settings)), writer_(settings_.depth) {}
  ~TerminalBackend() override {
    stop();
    if (ownFd_) ::close(fd_);
  }

  void start(const TextScreen& screen) override;
  void stop() override;
  void present(const TextScreen& screen) override;
  std::optional<InputEvent> next(const TextScreen& screen, int timeoutMs) override;
  void pause(int ms) override;
  void tone(int hz, int ms) override;
  void suspend() override;
  void resume(const TextScreen& screen) override;

 private:
  void enter();
  void leave();
  void send(std::string_view bytes) const { WriteRaw(fd_, bytes.data(), bytes.size()); }
  void fitToTerminal();
  // Drains the self-pipe; redraws after a resize or a stop.
  void handleWakes();
  // Waits for input or a wake until deadline (none: forever); false when the time ran out.
  bool waitInput(std::optional<Clock::time_point> deadline);
  void readInput();

  int fd_;
  bool ownFd_;
  TerminalSettings settings_;
  TerminalWriter writer_;
  TerminalDecoder decoder_;
  std::deque<InputEvent> queue_;
  std::string keypadOff_;
  bool started_ = false;
  bool suspended_ = false;
  Clock::time_point lastInput_{};
  std::vector<struct sigaction> savedActions_;
};

void TerminalBackend::start(const TextScreen&) {
  if (started_) return;
  if (tcgetattr(fd_, &gTerminal.saved) != 0) {
    throw std::system_error(errno, std::generic_category(), "terminal settings");
  }
  started_ = true;
  gTerminal.fd = fd_;
  termios raw = gTerminal.saved;
  // Raw input: every key as it is typed, Ctrl-C, Ctrl-S and Ctrl-Z as characters (as on DOS).
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                        IXON | IXOFF);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  gTerminal.raw = raw;

  TerminfoStrings info = LoadTerminfo(settings_.term, fd_);
  if (!KnownTerminal(settings_.term)) decoder_ = TerminalDecoder(info.keys);
  keypadOff_ = info.keypadOff;
  writer_.setBackColourErase(info.backColourErase);

  // Alternate screen; Alt sends Esc first (saved and restored, where the terminal can);
  // keypad transmit mode; no autowrap (the last column must not scroll); the mouse with
  // motion, in SGR encoding (1000 before 1002/1003: tmux keeps the last one asked).
  std::string enterText = "\x1b[?1049h\x1b[?1036s\x1b[?1036h" + info.keypadOn + "\x1b[?7l";
  if (settings_.mouse) enterText += "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
  std::string leaveText;
  if (settings_.mouse) leaveText += "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";
  leaveText += "\x1b[0m\x1b[?7h" + keypadOff_ + "\x1b[0 q\x1b[?25h\x1b[?1036r";
  if (settings_.term.rfind("linux", 0) == 0) leaveText += "\x1b[10]\x1b[11]";  // bell defaults
  leaveText += "\x1b[?1049l";
  enterText.resize(std::min(enterText.size(), sizeof gTerminal.enter));
  leaveText.resize(std::min(leaveText.size(), sizeof gTerminal.leave));
  std::memcpy(gTerminal.enter, enterText.data(), enterText.size());
  gTerminal.enterLength = enterText.size();
  std::memcpy(gTerminal.leave, leaveText.data(), leaveText.size());
  gTerminal.leaveLength = leaveText.size();

  int wake[2];
  if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) == 0) {
    gTerminal.wakeRead = wake[0];
    gTerminal.wakeWrite = wake[1];
  }
  static bool atExitRegistered = false;
  if (!atExitRegistered) {
    std::atexit(LeaveAtExit);
    atExitRegistered = true;
  }
  auto install = [this](int sig, void (*handler)(int), int flags) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    struct sigaction old {};
    sigaction(sig, &sa, &old);
    savedActions_.push_back(old);
  };
  for (int sig : EndingSignals()) install(sig, OnFatalSignal, SA_RESETHAND | SA_NODEFER);
  install(SIGTSTP, OnStop, SA_RESTART);
  install(SIGCONT, OnContinue, SA_RESTART);
  install(SIGWINCH, OnResize, SA_RESTART);

  enter();
  // The first frame goes out when the program first waits: a program that clears the screen
  // and draws sends it once.
}

void TerminalBackend::enter() {
  // Signals that touch the terminal wait while it changes hands.
  sigset_t block, old;
  sigfillset(&block);
  sigprocmask(SIG_BLOCK, &block, &old);
  EnterFromSignal();
  sigprocmask(SIG_SETMASK, &old, nullptr);
  fitToTerminal();
}

void TerminalBackend::leave() {
  sigset_t block, old;
  sigfillset(&block);
  sigprocmask(SIG_BLOCK, &block, &old);
  LeaveFromSignal();
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

void TerminalBackend::stop() {
  if (!started_) return;
  leave();
  started_ = false;
  suspended_ = false;
  std::size_t i = 0;
  for (int sig : EndingSignals()) sigaction(sig, &savedActions_[i++], nullptr);
  for (int sig : {SIGTSTP, SIGCONT, SIGWINCH}) sigaction(sig, &savedActions_[i++], nullptr);
  savedActions_.clear();
  if (gTerminal.wakeRead >= 0) {
    ::close(gTerminal.wakeRead);
    ::close(gTerminal.wakeWrite);
    gTerminal.wakeRead = gTerminal.wakeWrite = -1;
  }
}

void TerminalBackend::fitToTerminal() {
  winsize ws{};
  if (ioctl(fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    writer_.resize(ws.ws_col, ws.ws_row);
  } else {
    writer_.resize(kScreenColumns, kScreenRows);
  }
}

void TerminalBackend::present(const TextScreen& screen) {
  if (!started_ || suspended_) return;
  handleWakes();
  std::string out = writer_.render(screen);
  if (!out.empty()) send(out);  // one write per screen
}

void TerminalBackend::handleWakes() {
  if (gTerminal.wakeRead < 0) return;
  char buf[64];
  bool redraw = false;
  ssize_t n;
  while ((n = ::read(gTerminal.wakeRead, buf, sizeof buf)) > 0) {
    for (ssize_t i = 0; i < n; ++i) redraw |= buf[i] == kWakeResize || buf[i] == kWakeContinued;
  }
  if (redraw && started_ && !suspended_) {
    fitToTerminal();
    send(writer_.redraw());
  }
}

bool TerminalBackend::waitInput(std::optional<Clock::time_point> deadline) {
  while (true) {
    int timeout = -1;
    if (deadline) {
      // Past the deadline the terminal is still looked at once (a key may be waiting);
      // before it, rounded up: waking a little early would only spin.
      auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
      timeout = static_cast<int>(std::max<long long>(0, left.count()));
    }
    pollfd fds[2] = {{fd_, POLLIN, 0}, {gTerminal.wakeRead, POLLIN, 0}};
    int r = ::poll(fds, gTerminal.wakeRead >= 0 ? 2 : 1, timeout);
    if (r < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "poll");
    }
    if (r == 0) return false;
    if (fds[1].revents & POLLIN) handleWakes();
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) return true;
  }
}

void TerminalBackend::readInput() {
  char buf[4096];
  ssize_t n;
  do {
    n = ::read(fd_, buf, sizeof buf);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) {
    // The terminal is gone (hung up): nobody is left to answer.
    leave();
    throw ProgramExit{1, {}, false};
  }
  lastInput_ = Clock::now();
  for (const auto& e : decoder_.feed(std::string_view(buf, static_cast<std::size_t>(n)))) {
    queue_.push_back(e);
  }
}

std::optional<InputEvent> TerminalBackend::next(const TextScreen& screen, int timeoutMs) {
  // A look for keys already typed is no wait: the screen goes out when the program waits.
  if (timeoutMs != 0) present(screen);
  std::optional<Clock::time_point> deadline;
  if (timeoutMs >= 0) deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  const auto escDelay = std::chrono::milliseconds(settings_.escDelayMs);
  while (queue_.empty()) {
    // While bytes wait that a next byte could complete, wait at most the Esc delay for it.
    std::optional<Clock::time_point> until = deadline;
    if (decoder_.pending()) {
      auto escEnd = lastInput_ + escDelay;
      if (!until || escEnd < *until) until = escEnd;
    }
    if (waitInput(until)) {
      readInput();
      continue;
    }
    if (decoder_.pending() && Clock::now() >= lastInput_ + escDelay) {
      for (const auto& e : decoder_.flush()) queue_.push_back(e);
      continue;
    }
    if (deadline && Clock::now() >= *deadline) break;
  }
  if (queue_.empty()) return std::nullopt;
  InputEvent e = queue_.front();
  queue_.pop_front();
  return e;
}

void TerminalBackend::pause(int ms) {
  if (ms <= 0) return;
  if (!started_ || gTerminal.wakeRead < 0) {
    SleepFor(ms);
    return;
  }
  // Keys typed meanwhile stay in the terminal's buffer; a resize still redraws.
  auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  while (true) {
    auto now = Clock::now();
    if (now >= deadline) break;
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
    pollfd wake{gTerminal.wakeRead, POLLIN, 0};
    int r = ::poll(&wake, 1, static_cast<int>(left.count()));
    if (r > 0) handleWakes();
  }
}

void TerminalBackend::tone(int hz, int ms) {
  // Clicks are too short for a bell; a beep rings it. The Linux console can even take the
  // pitch and length.
  if (started_ && !suspended_ && settings_.sound && ms >= 50) {
    std::string bell;
    if (settings_.term.rfind("linux", 0) == 0 && hz > 0) {
      bell = "\x1b[10;" + std::to_string(hz) + "]\x1b[11;" + std::to_string(ms) + "]";
    }
    bell += '\a';
    send(bell);
  }
  pause(ms);
}

void TerminalBackend::suspend() {
  if (!started_ || suspended_) return;
  leave();
  suspended_ = true;
}

void TerminalBackend::resume(const TextScreen&) {
  if (!started_ || !suspended_) return;
  suspended_ = false;
  // A fresh size and what the terminal shows unknown: everything is drawn again when the
  // program next waits.
  enter();
}

}  // namespace

std::string TerminalShortcoming(const std::string& term) {
  const TerminfoStrings info = LoadTerminfo(term, -1);
  if (!info.found || (info.clearsScreen && info.placesCursor)) return {};
  std::string lacks = "to clear the screen and to position the cursor";
  if (info.clearsScreen) lacks = "to position the cursor";
  if (info.placesCursor) lacks = "to clear the screen";
  return "Your terminal \"" + term + "\" lacks the ability " + lacks +
         " (set TERM to the terminal's type)";
}

TerminalSettings TerminalSettings::FromEnvironment() {
  TerminalSettings s;
  if (const char* term = std::getenv("TERM")) s.term = term;
  if (const char* ct = std::getenv("COLORTERM")) s.depth = ColourDepthFor(ct);
  s.escDelayMs = EnvInt("BRIXEL_ESCDELAY", 25, 0, 5000);
  s.mouse = !EnvOff("BRIXEL_MOUSE");
  s.sound = !EnvOff("BRIXEL_SOUND");
  return s;
}

std::unique_ptr<Backend> MakeTerminalBackend(int fd, const TerminalSettings& settings) {
  return std::make_unique<TerminalBackend>(fd, false, settings);
}

std::unique_ptr<Backend> MakeTerminalBackend() {
  int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  bool own = fd >= 0;
  // Without a controlling terminal, a terminal on standard input or output still serves.
  for (int standard : {STDIN_FILENO, STDOUT_FILENO}) {
    if (fd < 0 && isatty(standard)) fd = standard;
  }
  if (fd < 0) return nullptr;
  return std::make_unique<TerminalBackend>(fd, own, TerminalSettings::FromEnvironment());
}

}  // namespace brixel::platform
