#include "platform/devices.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/scratch_folder.h"

namespace brixel::platform {
namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Printer, NotReadyWithoutATarget) {
  Printer p;
  EXPECT_FALSE(p.ready());
  EXPECT_FALSE(p.write("x"));
}

TEST(Printer, AppendsToAFileAndPipesWithoutAShell) {
  const brixel::testing::ScratchFolder scratch("printer");
  const std::string dir = scratch.path().string();
  const std::string file = dir + "/lpt1.txt";
  {
    std::ofstream(file) << "old\n";
    Printer p;
    p.configure(file);
    EXPECT_TRUE(p.ready());
    EXPECT_TRUE(p.write("line\r\n\f"));
  }
  EXPECT_EQ(Slurp(file), "old\nline\r\n\f");

  // A spool program, run without a shell: "$HOME" reaches it as written.
  const std::string copy = dir + "/spool-$HOME.txt";
  {
    Printer p;
    p.configure("|tee " + copy);
    EXPECT_TRUE(p.ready());
    EXPECT_TRUE(p.write("page"));
  }
  EXPECT_EQ(Slurp(copy), "page");

  Printer bad;
  bad.configure("/nonexistent-folder/lpt1");
  EXPECT_FALSE(bad.ready());
}

TEST(Printer, ASpoolProgramThatEndedIsAWriteFaultNotTheEnd) {
  // The spool program cannot start (or ends at once): its pipe breaks, and a write must fail
  // rather than let SIGPIPE end the program with the terminal still taken.
  Printer p;
  p.configure("|/nonexistent-folder/spooler");
  EXPECT_TRUE(p.ready());
  const std::string block(4096, 'x');
  bool failed = false;
  for (int i = 0; i < 200 && !failed; ++i) {
    failed = !p.write(block);
    if (!failed) usleep(10000);
  }
  EXPECT_TRUE(failed);
  p.close();
}

// The end of a job decides it by the program's status, and collects the program: no child of
// the test is left, not even a zombie.
TEST(Printer, TheEndOfAJobTellsWhetherItsProgramSucceeded) {
  struct Case {
    const char* target;
    bool printed;
  };
  for (const Case& c : {Case{"|cat", true}, Case{"|false", false},
                        Case{"|/nonexistent-folder/spooler", false}}) {
    SCOPED_TRACE(c.target);
    Printer p;
    p.configure(c.target);
    (void)p.write("page\f");  // the program may have ended already: that decides nothing
    EXPECT_EQ(p.endJob(), c.printed);
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child is left";
    EXPECT_EQ(errno, ECHILD);
    EXPECT_TRUE(p.endJob()) << "no job: nothing failed";
  }
}

TEST(Clock, FixedTimeFromTheSetting) {
  auto t = Clock::Parse("2026-12-26T13:05:07");
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->year, 2026);
  EXPECT_EQ(t->hour, 13);
  EXPECT_EQ(t->second, 7);
  EXPECT_EQ(t->dayOfWeek, 6);  // a Saturday
  Clock c;
  c.fix(*t);
  EXPECT_EQ(c.now().minute, 5);
  EXPECT_TRUE(Clock::Parse("2024-02-29T00:00:00").has_value());
  EXPECT_TRUE(Clock::Parse("2000-02-29T00:00:00").has_value());
  for (const char* bad :
       {"", "2026-13-01T00:00:00", "2026-12-26 25:00:00", "2026-12-26T13:05", "2026-02-30T00:00:00",
        "2026-04-31T00:00:00", "2100-02-29T00:00:00", "1979-12-31T23:59:59"}) {
    EXPECT_FALSE(Clock::Parse(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace brixel::platform
