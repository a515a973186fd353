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

}  // namespace
}  // namespace brixel::e2e
