// Terminals that cannot show the whole screen: one whose terminfo entry can neither clear the
// screen nor place the cursor is refused before anything reaches it, a terminal terminfo does
// not know is served as xterm's kin, and a small one shows what fits with a whole note.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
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
  testing::ChildOptions opt{.program = std::string(BRIXEL_BIN_DIR) + "/" + program,
                            .env = testing::InheritedEnvironment({"BRIXEL_KEYS="}),
                            .cwd = s.drive(),
                            .terminal = testing::TerminalSize{},
                            .errorApart = true};
  (*opt.env)["TERM"] = term;
  (*opt.env)["BRIXEL_DRIVES"] = "C=" + s.drive().string();
  testing::Child child(opt);
  PtyRun r;
  if (!child.started()) return r;
  for (int quietPolls = 0; !child.poll();) {
    const std::string got = child.readFor(std::chrono::milliseconds(100));
    r.terminal += got;
    quietPolls = got.empty() ? quietPolls + 1 : 0;
    if (quietPolls == 20) child.signal(SIGHUP);
  }
  const testing::ChildResult ended = child.wait();
  r.terminal += child.readFor(std::chrono::milliseconds(0));
  r.exitCode = ended.exitCode;
  r.err = ended.err;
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
