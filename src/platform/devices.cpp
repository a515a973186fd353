#include "platform/devices.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <ctime>
#include <sstream>

namespace brixel::platform {

DateTime Clock::now() const {
  if (fixed_) return *fixed_;
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm lt{};
  localtime_r(&ts.tv_sec, &lt);
  DateTime t;
  t.year = lt.tm_year + 1900;
  t.month = lt.tm_mon + 1;
  t.day = lt.tm_mday;
  t.hour = lt.tm_hour;
  t.minute = lt.tm_min;
  t.second = lt.tm_sec;
  t.hundredths = static_cast<int>(ts.tv_nsec / 10000000);
  t.dayOfWeek = lt.tm_wday;
  return t;
}

std::optional<DateTime> Clock::Parse(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' ||
      (text[10] != 'T' && text[10] != ' ') || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  auto num = [&](std::size_t at, std::size_t n, int& out) {
    auto r = std::from_chars(text.data() + at, text.data() + at + n, out);
    return r.ec == std::errc() && r.ptr == text.data() + at + n;
  };
  DateTime t;
  if (!num(0, 4, t.year) || !num(5, 2, t.month) || !num(8, 2, t.day) || !num(11, 2, t.hour) ||
      !num(14, 2, t.minute) || !num(17, 2, t.second))
    return std::nullopt;
  // The years DOS's clock can be set to, and only days the calendar has.
  constexpr int kDaysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = t.year % 4 == 0 && (t.year % 100 != 0 || t.year % 400 == 0);
  if (t.year < 1980 || t.year > 2099 || t.month < 1 || t.month > 12 || t.day < 1 ||
      t.day > kDaysIn[t.month - 1] + (t.month == 2 && leap ? 1 : 0) || t.hour > 23 ||
      t.minute > 59 || t.second > 59)
    return std::nullopt;
  tm lt{};
  lt.tm_year = t.year - 1900;
  lt.tm_mon = t.month - 1;
  lt.tm_mday = t.day;
  lt.tm_hour = 12;
  timegm(&lt);
  t.dayOfWeek = lt.tm_wday;
  return t;
}

namespace {
// While it lives, a write into a pipe whose reader has gone fails with EPIPE instead of
// ending the program by SIGPIPE (with the terminal still taken). Only for the write itself:
// children must not inherit an ignored SIGPIPE.
class IgnoreBrokenPipe {
 public:
  IgnoreBrokenPipe() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &saved_);
  }
  ~IgnoreBrokenPipe() { sigaction(SIGPIPE, &saved_, nullptr); }
  IgnoreBrokenPipe(const IgnoreBrokenPipe&) = delete;
  IgnoreBrokenPipe& operator=(const IgnoreBrokenPipe&) = delete;

 private:
  struct sigaction saved_ {};
};

// Printer programs left to finish after their job: the SIGCHLD handler collects each one the
// moment it ends, so none stays a zombie; the exit waits for those still running.
constexpr std::size_t kMaxRunningJobs = 16;
volatile sig_atomic_t gRunningJobs[kMaxRunningJobs] = {};

void CollectEndedJobs(int) {
  const int saved = errno;
  for (volatile sig_atomic_t& pid : gRunningJobs) {
    int status = 0;
    if (pid > 0 && waitpid(static_cast<pid_t>(pid), &status, WNOHANG) == pid) pid = 0;
  }
  errno = saved;
}

void CollectOnSigchld() {
  static bool installed = false;
  if (installed) return;
  struct sigaction sa {};
  sa.sa_handler = CollectEndedJobs;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART | SA_NOCLDSTOP;
  sigaction(SIGCHLD, &sa, nullptr);
  installed = true;
}

// Leaves pid to finish on its own; false when no slot is free.
bool LeaveRunning(pid_t pid) {
  CollectOnSigchld();
  for (volatile sig_atomic_t& slot : gRunningJobs) {
    if (slot == 0) {
      slot = pid;
      // It may have ended before it had a slot: collect it now.
      CollectEndedJobs(0);
      return true;
    }
  }
  return false;
}

bool SucceededStatus(int status) {
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> SplitWords(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}
}  // namespace

bool Printer::ready() const {
  if (target_.empty()) return false;
  if (fd_ >= 0) return true;
  if (target_[0] == '|') return !SplitWords(target_.substr(1)).empty();
  // Opening is the test, so a missing file is created here, still empty.
  int fd = ::open(target_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool Printer::write(std::string_view bytes) {
  if (fd_ < 0) {
    if (target_.empty()) return false;
    if (target_[0] == '|') {
      // A spool program, run without a shell.
      auto words = SplitWords(target_.substr(1));
      if (words.empty()) return false;
      int pipefd[2];
      // Close-on-exec keeps the write end out of the spool program, which would otherwise never
      // see the end of its own input.
      if (pipe2(pipefd, O_CLOEXEC) != 0) return false;
      pid_t pid = fork();
      if (pid < 0) {
        ::close(pipefd[0]);
        ::close(pipefd[1]);
        return false;
      }
      if (pid == 0) {
        dup2(pipefd[0], 0);
        int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
          dup2(devnull, 1);
          dup2(devnull, 2);
        }
        std::vector<char*> argv;
        for (auto& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only when execvp fails; _exit leaves the parent's exit handlers and copied stdio
        // buffers alone.
        _exit(127);
      }
      ::close(pipefd[0]);
      fd_ = pipefd[1];
      child_ = pid;
    } else {
      fd_ = ::open(target_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
      if (fd_ < 0) return false;
    }
  }
  // Must stay below the fork, as an ignored signal stays ignored through exec.
  IgnoreBrokenPipe quiet;
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool Printer::endJob() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (child_ <= 0) return true;
  const pid_t pid = child_;
  child_ = -1;
  // Its input has ended: a spooler takes it and ends at once, its status tells the job's fate.
  constexpr int kStepMs = 5;
  for (int waited = 0; waited <= kJobGraceMs; waited += kStepMs) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return SucceededStatus(status);
    if (r < 0 && errno != EINTR) return false;
    timespec step{0, kStepMs * 1000000L};
    nanosleep(&step, nullptr);
  }
  if (!LeaveRunning(pid)) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return SucceededStatus(status);
  }
  return true;
}

void Printer::close() {
  (void)endJob();
  for (volatile sig_atomic_t& slot : gRunningJobs) {
    const pid_t pid = static_cast<pid_t>(slot);
    int status = 0;
    if (pid > 0) {
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      slot = 0;
    }
  }
}

}  // namespace brixel::platform
