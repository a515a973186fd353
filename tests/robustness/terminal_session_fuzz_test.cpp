// The programs on a real terminal (a pseudo-terminal), fed what terminals send: broken and
// nested sequences, mouse reports with presses whose release never comes, resizes to any
// size. Whatever came, the program still answers the keys that end it, ends with code 0,
// never spins while it waits, and gives the terminal back as it found it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "e2e/e2e_support.h"

namespace brixel::e2e {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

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

// How program starts: on a new pseudo-terminal of the given size.
testing::ChildOptions SessionOptions(const Scratch& sc, const std::string& program,
                                     const std::vector<std::string>& args, int rows, int columns) {
  testing::ChildOptions opt;
  opt.program = std::string(BRIXEL_BIN_DIR) + "/" + program;
  opt.args = args;
  auto& env = opt.env.emplace(ProgramEnvironment(sc, {"COLORTERM"}));
  env["TERM"] = "xterm-256color";
  env["BRIXEL_DRIVES"] = "C=" + sc.drive().string() + ";A=" + (sc.root() / "a").string() + ",360K";
  env["BRIXEL_ESCDELAY"] = "10";
  env["BRIXEL_SOUND"] = "off";
  opt.cwd = sc.drive();
  opt.terminal = testing::TerminalSize{rows, columns};
  return opt;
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
  testing::Child s(SessionOptions(sc, program, args, std::uniform_int_distribution<>(1, 60)(rng),
                                  std::uniform_int_distribution<>(1, 200)(rng)));
  if (!s.started()) return "no pseudo-terminal";
  const auto start = Clock::now();
  std::string out = s.readFor(50ms);
  std::string sent;
  for (int n = std::uniform_int_distribution<>(5, 60)(rng); n > 0; --n) {
    std::string chunk;
    for (int k = std::uniform_int_distribution<>(1, 8)(rng); k > 0; --k)
      chunk += kPieces[std::uniform_int_distribution<std::size_t>(0, std::size(kPieces) - 1)(rng)];
    s.send(chunk);
    sent += chunk;
    if (std::uniform_int_distribution<>(0, 9)(rng) == 0)
      s.resize(std::uniform_int_distribution<>(1, 60)(rng),
               std::uniform_int_distribution<>(1, 200)(rng));
    out += s.readFor(std::uniform_int_distribution<>(0, 2)(rng) * 10ms);
  }
  s.resize(25, 80);

  // Esc leaves every dialog, menu and form and then the program; the editor asks whether
  // to quit a changed text (Y), KORVEN whether to save the current drawing (N), and a Y or
  // N typed elsewhere is only a letter in a prompt that the next Esc closes.
  const std::vector<std::string> ending =
      program == "fennquil" ? std::vector<std::string>{"\x1b", "Y"}
                            : std::vector<std::string>{"\x1b", "\x1b", "N", "\x1b"};
  std::optional<testing::ChildResult> end;
  for (int round = 0; round < 40 && !end; ++round) {
    for (const auto& key : ending) {
      s.send(key);
      out += s.readFor(120ms);
    }
    end = s.poll();
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  out += s.readFor(20ms);

  std::string what;
  if (!end) {
    what = "does not end: the ending keys are not read";
  } else if (end->signal != 0) {
    what = "killed by signal " + std::to_string(end->signal);
  } else if (end->exitCode != 0) {
    what = "exit code " + std::to_string(end->exitCode);
  } else if (end->cpuSeconds > 0.5 * wall + 0.5) {
    what = "busy while waiting: " + std::to_string(end->cpuSeconds) + " s of processor in " +
           std::to_string(wall) + " s";
  } else {
    const auto entered = out.rfind("\x1b[?1049h");
    const auto left = out.rfind("\x1b[?1049l");
    if (entered == std::string::npos || left == std::string::npos || left < entered ||
        out.find("\x1b[?1000l", entered) == std::string::npos)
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
