// A signal that ends a program gives the user's terminal back first (alternate screen and mouse
// reporting off), then ends the program by that same signal, so the shell sees which one.
#include <signal.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "e2e/tmux_support.h"

namespace brixel::e2e {
namespace {

struct SignalCase {
  const char* name;
  int sig;
};

TEST(TmuxSignals, EachEndingSignalRestoresTheTerminalAndEndsByThatSignal) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  const std::vector<SignalCase> cases = {
      {"INT", SIGINT},   {"PIPE", SIGPIPE}, {"ALRM", SIGALRM},     {"USR1", SIGUSR1},
      {"USR2", SIGUSR2}, {"XCPU", SIGXCPU}, {"VTALRM", SIGVTALRM}, {"PROF", SIGPROF},
      {"TERM", SIGTERM}, {"HUP", SIGHUP},   {"RTMIN", SIGRTMIN},
  };
  for (const SignalCase& c : cases) {
    SCOPED_TRACE(c.name);
    Scratch s(std::string("tmux-sig-") + c.name);
    TmuxSession t(std::string("sig") + c.name, {std::string(BRIXEL_BIN_DIR) + "/korven"},
                  {"BRIXEL_KEYS=", "BRIXEL_DRIVES=C=" + s.drive().string()}, s.drive().string());
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.waitFor("Save Current Drawing")) << t.capture();
    ASSERT_NE(t.modes(), TmuxSession::kRestoredModes);
    const pid_t pid = t.programPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, c.sig), 0);
    EXPECT_EQ(t.waitForExit(), 128 + c.sig) << t.capture();
    EXPECT_EQ(t.modes(), TmuxSession::kRestoredModes);
  }
}

// A signal that ends a selector while its child runs (the formatter of the disk-full dialog,
// the editor of F7) is passed to the child; the selector waits for it and ends by the signal
// after it, with the terminal given back. Nothing is left running: a "y" typed afterwards
// formats nothing.
TEST(TmuxSignals, AChildEndsWithItsParent) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  struct ChildCase {
    const char* name;
    const char* program;
    std::vector<std::string> args;
    std::vector<std::string> keys;  // tmux key names; a quoted "a" is typed text
    const char* childShows;
    int sig;
  };
  const ChildCase cases[] = {
      {"korven-format",
       "korven",
       {},
       {"Enter", "F4", "\"a", "Enter", "Down", "Enter"},
       "Format the disk in drive A:? All its files will be lost (Y/N)",
       SIGTERM},
      // Sent by a process, not typed: the selector's to pass on.
      {"prendak-fennquil", "prendak", {"/DC:\\LISP"}, {"Right", "Right", "F7"}, ";FOO", SIGINT},
  };
  for (const ChildCase& c : cases) {
    SCOPED_TRACE(c.name);
    Scratch s(std::string("tmux-child-") + c.name);
    s.write("A.DWG", std::string(6000, 'a'));
    s.write("LISP/BAR.LSP", "(bar)");
    s.write("LISP/FOO.LSP", ";FOO\r\n");
    const fs::path floppy = s.root() / "a";
    WriteAll(floppy / "OLD.DWG", std::string(25000, 'o'));
    std::vector<std::string> command{std::string(BRIXEL_BIN_DIR) + "/" + c.program};
    command.insert(command.end(), c.args.begin(), c.args.end());
    TmuxSession t(std::string("child-") + c.name, command,
                  {"BRIXEL_KEYS=",
                   "BRIXEL_DRIVES=C=" + s.drive().string() + ";A=" + floppy.string() + ",30K"},
                  s.drive().string());
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.waitFor(c.name == std::string("korven-format") ? "Save Current Drawing"
                                                                 : "Matching files"))
        << t.capture();
    for (const std::string& key : c.keys) {
      if (key[0] == '"') {
        t.sendText(key.substr(1));
      } else {
        t.sendKeys({key});
      }
    }
    ASSERT_TRUE(t.waitFor(c.childShows)) << t.capture();
    const pid_t parent = t.programPid();
    ASSERT_GT(parent, 0);
    const std::vector<pid_t> tree = ProcessTree(parent);
    ASSERT_GE(tree.size(), 2u) << "the child runs";

    ASSERT_EQ(kill(parent, c.sig), 0);
    EXPECT_EQ(t.waitForExit(), 128 + c.sig) << t.capture();
    EXPECT_EQ(t.modes(), TmuxSession::kRestoredModes);
    for (pid_t pid : tree) EXPECT_TRUE(ProcessGone(pid)) << "process " << pid << " is left";
    t.sendText("y");
    t.sendKeys({"Enter"});
    EXPECT_FALSE(t.waitFor("Format complete", std::chrono::milliseconds(500))) << t.capture();
    EXPECT_TRUE(fs::exists(floppy / "OLD.DWG"));
    EXPECT_EQ(s.read("LISP/FOO.LSP"), ";FOO\r\n");
  }
}

}  // namespace
}  // namespace brixel::e2e
