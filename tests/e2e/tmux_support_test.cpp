// The tmux harness itself, on programs whose behaviour is known: cat -v shows the bytes that
// keys send, printf leaves colours behind.
#include "e2e/tmux_support.h"

#include <gtest/gtest.h>

namespace brixel::e2e {
namespace {

TEST(TmuxSupport, KeysReachTheProgramAndThePaneIsRead) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession s("cat", {"cat", "-v"});
  ASSERT_TRUE(s.started());
  // Keys typed before the pane's terminal is set up may be dropped: wait for the shell.
  ASSERT_TRUE(s.waitFor(TmuxSession::kStartLine));
  s.sendText("hello");
  s.sendKeys({"Enter"});
  ASSERT_TRUE(s.waitFor("hello\nhello"));  // echoed, then written back by cat
  EXPECT_EQ(s.lines().at(0), TmuxSession::kStartLine);
  s.sendKeys({"F1", "M-F1", "C-Home", "BTab", "Enter"});
  EXPECT_TRUE(s.waitFor("^[OP^[[1;3P^[[1;5H^[[Z\n"));
  s.click(5, 7);
  s.sendKeys({"Enter"});
  EXPECT_TRUE(s.waitFor("^[[<0;5;7M^[[<0;5;7m"));
  EXPECT_EQ(s.lines().size(), 25u);
  EXPECT_FALSE(s.exitStatus().has_value());
  s.sendKeys({"C-d"});
  EXPECT_EQ(s.waitForExit(), 0);
}

TEST(TmuxSupport, ColoursAndExitStatus) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession s("printf", {"printf", "\\033[31;44mRED\\033[0m plain"});
  ASSERT_TRUE(s.started());
  EXPECT_EQ(s.waitForExit(), 0);
  EXPECT_TRUE(s.waitFor("RED plain"));
  std::string coloured = s.capture(true);
  EXPECT_NE(coloured.find("31"), std::string::npos) << coloured;
  EXPECT_NE(coloured.find("44m"), std::string::npos) << coloured;
  EXPECT_FALSE(s.waitFor("never shown", std::chrono::milliseconds(100)));

  TmuxSession f("false", {"sh", "-c", "exit 3"});
  EXPECT_EQ(f.waitForExit(), 3);
}

}  // namespace
}  // namespace brixel::e2e
