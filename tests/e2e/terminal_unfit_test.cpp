// Terminals that cannot show the whole screen: one whose terminfo entry can neither clear the
// screen nor place the cursor is refused before anything reaches it, a terminal terminfo does
// not know is served as xterm's kin, and a small one shows what fits with a whole note.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "e2e/tmux_support.h"

namespace brixel::e2e {
namespace {

struct PtyRun {
  int exitCode = -1;
  std::string terminal;  // every byte the program wrote to its terminal
  std::string err;       // standard error, kept apart from the terminal
};

// Runs a built program on a pseudo-terminal with TERM=term and C: on the scratch drive. A
// program still running once it has been quiet for a while (it waits for a key) is hung up, as
// when the terminal's window closes.
PtyRun RunOnPty(const Scratch& s, const std::string& program, const std::string& term) {
  PtyRun r;
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return r;
  const std::string slaveName = ptsname(master);
  // Held open here too, so the terminal's end is not seen before the program opens it.
  int slave = open(slaveName.c_str(), O_RDWR | O_NOCTTY);
  int errPipe[2];
  if (slave < 0 || pipe(errPipe) != 0) return r;
  const std::string exe = std::string(BRIXEL_BIN_DIR) + "/" + program;
  const std::string drive = s.drive().string();
  pid_t pid = fork();
  if (pid == 0) {
    setsid();
    int own = open(slaveName.c_str(), O_RDWR);  // the controlling terminal
    dup2(own, STDIN_FILENO);
    dup2(own, STDOUT_FILENO);
    dup2(errPipe[1], STDERR_FILENO);
    if (chdir(drive.c_str()) != 0) _exit(126);
    unsetenv("BRIXEL_KEYS");
    setenv("TERM", term.c_str(), 1);
    setenv("BRIXEL_DRIVES", ("C=" + drive).c_str(), 1);
    execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(errPipe[1]);
  char buf[4096];
  int status = 0;
  bool ended = false;
  for (int quietPolls = 0; !ended;) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 100) > 0) {
      ssize_t got = read(master, buf, sizeof buf);
      if (got > 0) r.terminal.append(buf, static_cast<std::size_t>(got));
      quietPolls = 0;
      continue;
    }
    ended = waitpid(pid, &status, WNOHANG) == pid;
    if (!ended && ++quietPolls == 20) kill(pid, SIGHUP);
  }
  for (pollfd p{master, POLLIN, 0}; poll(&p, 1, 0) > 0;) {
    ssize_t got = read(master, buf, sizeof buf);
    if (got <= 0) break;
    r.terminal.append(buf, static_cast<std::size_t>(got));
  }
  for (ssize_t got; (got = read(errPipe[0], buf, sizeof buf)) > 0;)
    r.err.append(buf, static_cast<std::size_t>(got));
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  close(slave);
  close(master);
  close(errPipe[0]);
  return r;
}

TEST(TerminalUnfit, ATerminalThatCannotPlaceTheCursorIsRefusedUntouched) {
  Scratch s("unfit-dumb");
  s.write("A.DWG", "a");
  s.write("A.LSP", "(princ)");
  for (const char* program : {"korven", "mastil", "prendak", "tolbrask", "gospare", "fennquil"}) {
    SCOPED_TRACE(program);
    const PtyRun r = RunOnPty(s, program, "dumb");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.terminal, "");
    std::string name = program;
    for (char& c : name) c = static_cast<char>(toupper(c));
    EXPECT_EQ(r.err, name +
                         ": Your terminal \"dumb\" lacks the ability to clear the screen and to "
                         "position the cursor (set TERM to the terminal's type)\n");
    EXPECT_FALSE(s.exists("MASTIL.SCR"));
  }
}

TEST(TerminalUnfit, ATerminalTerminfoDoesNotKnowIsServedAsXterm) {
  Scratch s("unfit-unknown");
  s.write("A.DWG", "a");
  const PtyRun r = RunOnPty(s, "korven", "no-such-terminal-here");
  EXPECT_NE(r.terminal.find("\x1b[?1049h"), std::string::npos);
  EXPECT_NE(r.terminal.find("Save Current Drawing?"), std::string::npos);
  EXPECT_EQ(r.err, "");
}

TEST(TerminalUnfit, ASmallTerminalShowsTheWholeNote) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  Scratch s("unfit-small");
  s.write("A.DWG", "a");
  TmuxSession t("unfit-small", {std::string(BRIXEL_BIN_DIR) + "/korven"},
                {"BRIXEL_KEYS=", "BRIXEL_DRIVES=C=" + s.drive().string()}, s.drive().string());
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("Save Current Drawing? Y")) << t.capture();
  for (const char* note :
       {"Terminal is 60x20: enlarge it to 80x25", "Terminal is 40x10: enlarge it to 80x25"}) {
    const std::string size = std::string(note).substr(12, 5);
    t.resize(std::stoi(size.substr(0, 2)), std::stoi(size.substr(3)));
    ASSERT_TRUE(t.waitFor(note)) << t.capture();
    // The last row holds the note and nothing after it (no cut longer form).
    std::vector<std::string> lines = t.lines();
    ASSERT_FALSE(lines.empty());
    std::string last = lines.back();
    last.erase(last.find_last_not_of(' ') + 1);
    EXPECT_EQ(last, note) << t.capture();
  }
  t.resize(80, 25);
  EXPECT_TRUE(t.waitForGone("enlarge")) << t.capture();
  t.sendKeys({"Escape"});
}

}  // namespace
}  // namespace brixel::e2e
