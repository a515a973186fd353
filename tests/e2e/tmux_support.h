#pragma once
// A real terminal for end-to-end tests: a program started in a detached tmux session of 80x25
// on a private server, keys sent to it as a user would type them, the pane read back (with its
// SGR colours when asked), and waits that poll the pane with a bounded timeout.
// The program runs under a small sh that stands for the user's shell: it writes a line
// before (kStartLine), gets the program's arguments as they are ("$@", no parsing), writes
// "[exit N]" after, and keeps the pane open, so what the terminal shows after the program
// (the shell's screen back, last words) can be checked.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/child_process.h"

namespace brixel::e2e {

struct TmuxResult {
  int exitCode = -1;
  std::string out;
};

// Runs tmux with argv (no shell), returning its exit code and standard output.
inline TmuxResult RunTmux(const std::vector<std::string>& args) {
  const testing::ChildResult r = testing::RunChild({.program = "tmux", .args = args});
  return {r.signal != 0 ? -1 : r.exitCode, r.out};
}

// The process and every process below it, parents before their children.
inline std::vector<pid_t> ProcessTree(pid_t root) {
  std::vector<pid_t> tree{root};
  for (std::size_t i = 0; i < tree.size(); ++i) {
    const std::string id = std::to_string(tree[i]);
    std::ifstream children("/proc/" + id + "/task/" + id + "/children");
    for (pid_t child; children >> child;) tree.push_back(child);
  }
  return tree;
}

// The process has ended and been collected (no zombie either).
inline bool ProcessGone(pid_t pid) {
  return !std::filesystem::exists("/proc/" + std::to_string(pid));
}

class TmuxSession {
 public:
  using Clock = std::chrono::steady_clock;

  // tmux is installed.
  static bool Available() { return RunTmux({"-V"}).exitCode == 0; }

  static constexpr const char* kStartLine = "[shell before the program]";
  // How long a wait for something that should come may take: the waits end as soon as it
  // comes, so only a loaded machine (a parallel test run) ever uses much of it.
  static constexpr std::chrono::milliseconds kPatience{20000};

  // Starts command in a session of 80x25 whose terminal is term, with env as NAME=value
  // settings, in cwd.
  TmuxSession(const std::string& name, const std::vector<std::string>& command,
              const std::vector<std::string>& env = {}, const std::string& cwd = {},
              const std::string& term = "tmux-256color")
      : socket_("brixel-" + name + "-" + std::to_string(getpid())) {
    config_ = std::filesystem::temp_directory_path() / (socket_ + ".conf");
    {
      std::ofstream conf(config_);
      conf << "set -g default-terminal " << term << "\n"
           << "set -g status off\n";
    }
    std::vector<std::string> args = {"new-session", "-d", "-s", "main", "-x", "80", "-y", "25"};
    if (!cwd.empty()) {
      args.push_back("-c");
      args.push_back(cwd);
    }
    for (const auto& e : env) {
      args.push_back("-e");
      args.push_back(e);
    }
    args.insert(args.end(), {"sh", "-c",
                             std::string("echo '") + kStartLine +
                                 "'; \"$@\"; echo \"[exit $?]\"; exec sleep 86400",
                             "sh"});
    for (const auto& c : command) args.push_back(c);
    started_ = tmux(args).exitCode == 0;
  }
  ~TmuxSession() {
    tmux({"kill-server"});
    std::error_code ec;
    std::filesystem::remove(config_, ec);
  }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool started() const { return started_; }

  // Keys by tmux's names: "F1", "M-F1", "C-Home", "BTab", "Escape", "Enter", "C-c", ...
  void sendKeys(const std::vector<std::string>& keys) {
    std::vector<std::string> args = {"send-keys", "-t", "main"};
    args.insert(args.end(), keys.begin(), keys.end());
    tmux(args);
  }
  // The terminal takes another size (the program gets SIGWINCH).
  void resize(int columns, int rows) {
    tmux(
        {"resize-window", "-t", "main", "-x", std::to_string(columns), "-y", std::to_string(rows)});
  }
  // Text typed as it stands.
  void sendText(const std::string& text) { tmux({"send-keys", "-t", "main", "-l", text}); }
  // Bytes as the terminal would send them (a mouse report, say).
  void sendBytes(const std::string& bytes) {
    std::vector<std::string> args = {"send-keys", "-t", "main", "-H"};
    for (unsigned char c : bytes) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02x", c);
      args.push_back(hex);
    }
    tmux(args);
  }
  // An SGR mouse click (press and release of the left button) on a 1-based cell.
  void click(int column, int row) {
    std::string at = std::to_string(column) + ";" + std::to_string(row);
    sendBytes("\x1b[<0;" + at + "M\x1b[<0;" + at + "m");
  }

  // The pane's text, one line per row; withEscapes adds the SGR sequences of the cells.
  std::string capture(bool withEscapes = false) {
    std::vector<std::string> args = {"capture-pane", "-p", "-t", "main"};
    if (withEscapes) args.push_back("-e");
    return tmux(args).out;
  }
  std::vector<std::string> lines(bool withEscapes = false) {
    std::vector<std::string> out;
    std::string text = capture(withEscapes);
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      out.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return out;
  }

  // Polls the pane until it shows text; false after timeout.
  bool waitFor(const std::string& text, std::chrono::milliseconds timeout = kPatience,
               bool withEscapes = false) {
    return waitUntil([&] { return capture(withEscapes).find(text) != std::string::npos; }, timeout);
  }
  // Polls the pane until it no longer shows text.
  bool waitForGone(const std::string& text, std::chrono::milliseconds timeout = kPatience) {
    return waitUntil([&] { return capture().find(text) == std::string::npos; }, timeout);
  }

  // The program's exit status once it has ended.
  std::optional<int> exitStatus() {
    std::string text = capture();
    std::size_t at = text.rfind("[exit ");
    if (at == std::string::npos) return std::nullopt;
    std::size_t end = text.find(']', at);
    if (end == std::string::npos) return std::nullopt;
    return std::atoi(text.c_str() + at + 6);
  }
  std::optional<int> waitForExit(std::chrono::milliseconds timeout = kPatience) {
    std::optional<int> status;
    waitUntil([&] { return (status = exitStatus()).has_value(); }, timeout);
    return status;
  }

  // What the terminal is in: alternate screen, mouse modes, application keypad, cursor.
  std::string modes() {
    return tmux({"display-message", "-p", "-t", "main",
                 "alternate=#{alternate_on} mouse=#{mouse_any_flag}#{mouse_button_flag}"
                 "#{mouse_all_flag}#{mouse_sgr_flag} keypad=#{keypad_cursor_flag} "
                 "cursor=#{cursor_flag}"})
        .out;
  }
  static constexpr const char* kRestoredModes = "alternate=0 mouse=0000 keypad=0 cursor=1\n";

  // The program the pane's shell started (its only child), or -1 while there is none.
  pid_t programPid() {
    const std::string shell = tmux({"display-message", "-p", "-t", "main", "#{pane_pid}"}).out;
    std::ifstream children("/proc/" + std::to_string(std::atoi(shell.c_str())) + "/task/" +
                           std::to_string(std::atoi(shell.c_str())) + "/children");
    pid_t pid = -1;
    return children >> pid ? pid : -1;
  }

  template <typename Pred>
  static bool waitUntil(Pred done, std::chrono::milliseconds timeout) {
    auto end = Clock::now() + timeout;
    while (true) {
      if (done()) return true;
      if (Clock::now() >= end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

 private:
  TmuxResult tmux(std::vector<std::string> args) {
    args.insert(args.begin(), {"-L", socket_, "-f", config_.string()});
    return RunTmux(args);
  }

  std::string socket_;
  std::filesystem::path config_;
  bool started_ = false;
};

}  // namespace brixel::e2e
