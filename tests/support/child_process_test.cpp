// The child-process helper on programs whose behaviour is known: the shell, sleep, stty.
#include "support/child_process.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>

namespace brixel::testing {
namespace {

using namespace std::chrono_literals;

TEST(ChildProcess, GetsItsArgumentsEnvironmentAndFolderAndGivesBackWhatItWrote) {
  // With sh -c, the first word after the script becomes $0, so the second "sh" fills that place
  // and "one" arrives as $1.
  ChildOptions o{.program = "sh",
                 .args = {"-c", "echo \"$1 $WHO $(pwd)\"; echo oops >&2; exit 3", "sh", "one"},
                 .env = std::map<std::string, std::string>{{"WHO", "me"}, {"PATH", "/usr/bin:/bin"}},
                 .cwd = "/tmp"};
  const ChildResult r = RunChild(o);
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.signal, 0);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.out, "one me /tmp\n");
  EXPECT_EQ(r.err, "oops\n");
}

TEST(ChildProcess, InheritedEnvironmentLeavesOutTheDroppedNames) {
  setenv("BRIXEL_CHILD_TEST", "x", 1);
  setenv("KEPT_CHILD_TEST", "y", 1);
  // The argument is the start of a name, not a whole one: "BRIXEL_" takes out BRIXEL_CHILD_TEST,
  // while KEPT_CHILD_TEST stays with its value.
  const auto env = InheritedEnvironment({"BRIXEL_"});
  EXPECT_FALSE(env.contains("BRIXEL_CHILD_TEST"));
  EXPECT_EQ(env.at("KEPT_CHILD_TEST"), "y");
  unsetenv("BRIXEL_CHILD_TEST");
  unsetenv("KEPT_CHILD_TEST");
}

TEST(ChildProcess, ALimitHoldsInTheChild) {
  const ChildResult r = RunChild(
      {.program = "sh", .args = {"-c", "ulimit -f"}, .limits = {{RLIMIT_FSIZE, 8 * 512}}});
  // The limit is set in bytes, but ulimit -f in sh reports 512-byte blocks, so 8 * 512 = 4096
  // bytes reads back as 8.
  EXPECT_EQ(r.out, "8\n");
}

TEST(ChildProcess, ATimeoutKillsTheChildAndWhatItStarted) {
  // The background sleep holds the output pipe: only killing the whole group ends the run.
  const ChildResult r =
      RunChild({.program = "sh", .args = {"-c", "echo started; sleep 30 & wait"}, .timeout = 200ms});
  EXPECT_TRUE(r.timedOut);
  EXPECT_EQ(r.signal, SIGKILL);
  // A death by signal is also given as an exit code in the shell's manner: 128 + 9 = 137 for
  // SIGKILL.
  EXPECT_EQ(r.exitCode, 128 + SIGKILL);
  EXPECT_EQ(r.out, "started\n");
}

TEST(ChildProcess, APseudoTerminalOfTheGivenSizeIsTheChildsTerminal) {
  if (access("/dev/ptmx", R_OK | W_OK) != 0) GTEST_SKIP() << "no pseudo-terminals here";
  Child c({.program = "sh",
           .args = {"-c", "stty size; read line; echo \"got $line\""},
           .terminal = TerminalSize{30, 100}});
  ASSERT_TRUE(c.started());
  std::string out;
  // Output can come in pieces, so reads are gathered until the text is whole; 100 reads of 50 ms
  // bound the wait to about five seconds.
  for (int i = 0; i < 100 && out.find("30 100") == std::string::npos; ++i) out += c.readFor(50ms);
  EXPECT_NE(out.find("30 100"), std::string::npos) << out;
  c.send("hello\n");
  // The terminal may echo the typed "hello" itself, so only "got hello" shows that the script read
  // the line.
  for (int i = 0; i < 100 && out.find("got hello") == std::string::npos; ++i)
    out += c.readFor(50ms);
  EXPECT_NE(out.find("got hello"), std::string::npos) << out;
  const ChildResult r = c.wait();
  EXPECT_EQ(r.exitCode, 0);
}

TEST(ChildProcess, ErrorApartFromTheTerminalGoesToItsOwnPipe) {
  if (access("/dev/ptmx", R_OK | W_OK) != 0) GTEST_SKIP() << "no pseudo-terminals here";
  Child c({.program = "sh",
           .args = {"-c", "echo shown; echo apart >&2"},
           .terminal = TerminalSize{},
           .errorApart = true});
  ASSERT_TRUE(c.started());
  std::string shown;
  while (!c.poll()) shown += c.readFor(50ms);
  const ChildResult r = c.wait();
  // Picks up output that came between the loop's last read and the poll that ended it.
  shown += c.readFor(0ms);
  EXPECT_NE(shown.find("shown"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("apart"), std::string::npos) << shown;
  // The pipe's text can be compared exactly, whereas a terminal may turn "\n" into "\r\n", hence
  // the searches above.
  EXPECT_EQ(r.err, "apart\n");
}

}  // namespace
}  // namespace brixel::testing
