// RunSwapped with a real child: this test executable, started through our COMMAND.COM,
// reports what it saw of the emulated DOS and the key script.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "platform/automation.h"
#include "platform/exec.h"
#include "platform/machine.h"
#include "platform/runtime.h"
#include "support/scratch_drive.h"

namespace brixel::platform {
namespace {

namespace fs = std::filesystem;

// This variable picks the role of the executable and also carries the path of the report. The
// fixture sets it in the parent, the child started by RunSwapped inherits it, and ChildRole then
// runs ChildBody instead of the tests. The parent reads the report once RunSwapped has returned.
constexpr const char* kReportVar = "BRIXEL_EXEC_TEST_REPORT";

// --- The child role -------------------------------------------------------------------------
// Started with BRIXEL_EXEC_TEST_REPORT set, this executable is the child program: it writes
// the DOS state it took over and its arguments to the report, then reads as many keys as its
// first argument says, writing each one as it comes.
void ChildBody() {
  Machine& m = pc();
  std::ofstream out(std::getenv(kReportVar), std::ios::trunc);
  std::string dir;
  // Drive 0 means the current drive. The text that comes back includes the drive letter, as in
  // "C:\WORK".
  m.dos.currentDirectory(0, dir);
  out << "current " << dir << "\n";
  for (const DriveMapping& d : m.dos.drives()) {
    m.dos.currentDirectory(d.letter, dir);
    out << "drive " << dir << " " << (d.capacity ? std::to_string(*d.capacity) : "-") << "\n";
  }
  const auto& args = ProgramArguments();
  for (const std::string& a : args) out << "arg " << a << "\n";
  // The state has to be in the file before the first wait for a key, because a script that runs
  // out ends the program there.
  out.flush();
  // With no argument, or one that is not a number, the child reads no keys and ends at once.
  int keys = args.empty() ? 0 : std::atoi(args[0].c_str());
  for (int i = 0; i < keys; ++i) {
    char text[16];
    // A key word such as 3062 gives "key 3062", a newline and the closing zero, 10 of the 16
    // bytes.
    std::snprintf(text, sizeof text, "key %04X\n", m.waitKeyWord());
    out << text << std::flush;
  }
}

// Runs at RUN_ALL_TESTS, when every static object of the program is ready.
class ChildRole : public ::testing::Environment {
 public:
  // In the parent the variable is not set yet, so this returns and the tests run. In the child it
  // never returns.
  void SetUp() override {
    if (std::getenv(kReportVar) == nullptr) return;
    // SetUp is given no argc or argv, so the arguments come from the kernel's copy, where each one
    // ends with a zero byte.
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::string> words;
    // "CHILD.EXE", zero, "2", zero becomes two words. Two zeros in a row give an empty word, so an
    // empty argument is kept.
    for (std::size_t s = 0; s < all.size();) {
      std::size_t e = all.find('\0', s);
      if (e == std::string::npos) e = all.size();
      words.push_back(all.substr(s, e - s));
      s = e + 1;
    }
    // The pointers lead into the strings of words, which must not change or move from here on. The
    // closing null is what C programs expect after the last argument.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    // Leaving the process here keeps the child from going on to run the test suite itself. _Exit
    // runs no destructors and flushes no streams, so the report must already be written.
    std::_Exit(RunProgram(static_cast<int>(words.size()), argv.data(), ChildBody));
  }
};
// GoogleTest takes ownership of the object. The variable exists just so that its initializer
// registers the environment before main.
[[maybe_unused]] ::testing::Environment* const kChildRole =
    ::testing::AddGlobalTestEnvironment(new ChildRole);

// --- RunSwapped -----------------------------------------------------------------------------

// Records what the service does with the terminal.
class RecordingBackend : public Backend {
 public:
  // The list belongs to the test, which can go on reading it after the backend has been handed to
  // pc().
  std::vector<std::string>& log;
  explicit RecordingBackend(std::vector<std::string>& l) : log(l) {}
  void present(const TextScreen&) override { log.push_back("present"); }
  // Nobody types here, so a wait for a key ends with 125, the code of a script that has run out,
  // and does not hang.
  std::optional<InputEvent> next(const TextScreen&, int) override {
    throw ProgramExit{125, {}, false};
  }
  void pause(int) override {}
  void tone(int, int) override {}
  void suspend() override { log.push_back("suspend"); }
  void resume(const TextScreen&) override { log.push_back("resume"); }
};

// The platform instance of this process is the parent: drives C:, A: (a floppy) and Z: in
// a scratch folder, Z:\COMMAND.COM our interpreter, C:\CHILD.EXE this executable.
class RunSwappedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drive_.emplace("exec");
    root_ = drive_->root();
    drive_->map('A', 1474560);
    drive_->map('Z', std::nullopt, true);
    for (const char* d : {"c/WORK", "a/SUB"}) fs::create_directories(root_ / d);
    ASSERT_TRUE(fs::exists(fs::path(BRIXEL_BIN_DIR) / "command"));
    e2e::PlaceProgram(fs::path(BRIXEL_BIN_DIR) / "command", root_ / "z/COMMAND.COM");
    e2e::PlaceProgram(fs::read_symlink("/proc/self/exe"), root_ / "c/WORK/CHILD.EXE");

    pc().setBackend(nullptr);
    while (pc().peekKeyWord()) pc().waitKeyWord();
    Dos& dos = pc().dos;
    dos.setEnvironment({"COMSPEC=Z:\\COMMAND.COM", "PATH=Z:\\"});
    // A: gets a current directory of its own besides C:, so the tests can tell whether the child
    // takes over the directory of each drive or just the current one.
    ASSERT_EQ(dos.changeDirectory("A:\\SUB"), doserr::Ok);
    ASSERT_EQ(dos.changeDirectory("C:\\WORK"), doserr::Ok);

    setenv(kReportVar, report().c_str(), 1);
    // This leaves an empty script in BRIXEL_KEYS for the child. The parent's backend, which
    // useScript also installs, is dropped again right after.
    useScript("");
    pc().setBackend(nullptr);
  }
  void TearDown() override {
    // Removed so that no process started later takes itself for the child.
    unsetenv(kReportVar);
    unsetenv("BRIXEL_KEYS");
    pc().setBackend(nullptr);
    drive_.reset();
  }

  std::string report() const { return (root_ / "report").string(); }
  // A report that was never written reads as an empty list.
  std::vector<std::string> reportLines() const {
    std::ifstream in(report());
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  // The parent and its child read the same key script.
  void useScript(const std::string& text) {
    fs::path keys = root_ / "keys.txt";
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before a child can open it.
    std::ofstream(keys) << text;
    setenv("BRIXEL_KEYS", keys.c_str(), 1);
    std::vector<ScriptItem> items;
    std::string error;
    ASSERT_TRUE(ParseKeyScript(text, items, error)) << error;
    pc().setBackend(std::make_unique<AutomationBackend>(std::move(items), "", false, 0));
  }

  std::optional<brixel::testing::ScratchDrive> drive_;
  fs::path root_;  // C: is root_/c, A: root_/a, Z: root_/z
};

TEST_F(RunSwappedTest, ChildSeesTheDrivesAndCurrentDirectories) {
  // CHILD.EXE is found without a path because C:\WORK is the current directory. Its first
  // argument, 0, asks for no keys.
  EXPECT_EQ(RunSwapped(0, 0, "CHILD.EXE 0 C:\\WORK\\A.LSP"), swapres::Done);
  // CHILD.EXE is no program of ours (not on Z:): its DOS path arguments arrive as host paths.
  std::vector<std::string> want{"current C:\\WORK",
                                "drive A:\\SUB 1474560",
                                "drive C:\\WORK -",
                                "drive Z:\\ -",
                                "arg 0",
                                "arg " + (root_ / "c/WORK/A.LSP").string()};
  EXPECT_EQ(reportLines(), want);
}

// The parent reads "a", the child "b" and "c", and the parent goes on with "d". Each side loads
// the whole script, so the position has to travel both ways.
TEST_F(RunSwappedTest, KeyScriptGoesOnInTheChildAndThenInTheParent) {
  useScript("\"a\" \"b\" \"c\" \"d\"");
  EXPECT_EQ(pc().waitKeyWord() & 0xFF, 'a');
  EXPECT_EQ(RunSwapped(0, 0, "CHILD.EXE 2"), swapres::Done);
  auto lines = reportLines();
  ASSERT_GE(lines.size(), 2u);
  std::vector<std::string> keys(lines.end() - 2, lines.end());
  // The low byte is the character and the high byte the scan code: 3062 is "b" (62), 2E63 is "c"
  // (63).
  EXPECT_EQ(keys, (std::vector<std::string>{"key 3062", "key 2E63"}));
  EXPECT_EQ(pc().waitKeyWord() & 0xFF, 'd');
}

TEST_F(RunSwappedTest, ScriptRunningOutInTheChildEndsTheParentToo) {
  useScript("\"a\"");
  // The child wants two keys and gets one, so its second wait ends it. RunSwapped still returns
  // Done, as the command was started.
  EXPECT_EQ(RunSwapped(0, 0, "CHILD.EXE 2"), swapres::Done);
  auto lines = reportLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "key 1E61");
  try {
    pc().waitKeyWord();
    ADD_FAILURE() << "the parent read a key the child had taken";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 125);
  }
}

TEST_F(RunSwappedTest, ResultCodes) {
  // The last row has no COMSPEC and falls back to C:\COMMAND.COM, which therefore has to exist
  // while the table runs.
  e2e::PlaceProgram(fs::path(BRIXEL_BIN_DIR) / "command", root_ / "c/COMMAND.COM");
  struct Case {
    int swapDrive;
    std::vector<std::string> env;
    int result;
    bool childRuns;
  };
  // Swap drives count from 1 for A:, so 27 lies past Z:, and 0 is accepted without naming a drive.
  // The results are written as numbers to pin the values that callers see.
  const Case cases[] = {
      {0, {"COMSPEC=Z:\\COMMAND.COM"}, 0, true},
      {1, {"COMSPEC=Z:\\COMMAND.COM"}, 0, true},     // A:
      {3, {"COMSPEC=Z:\\COMMAND.COM"}, 0, true},     // C:
      {2, {"COMSPEC=Z:\\COMMAND.COM"}, 249, false},  // B: is not mapped
      {4, {"COMSPEC=Z:\\COMMAND.COM"}, 249, false},
      {27, {"COMSPEC=Z:\\COMMAND.COM"}, 249, false},
      {2, {"COMSPEC=Z:\\NONE.COM"}, 249, false},  // the swap drive is checked first
      {0, {"COMSPEC=Z:\\NONE.COM"}, 252, false},
      {0, {"COMSPEC=C:\\WORK"}, 252, false},  // a directory
      {0, {"COMSPEC=Q:\\COMMAND.COM"}, 252, false},
      {0, {}, 0, true},  // absent: C:\COMMAND.COM
  };
  for (const Case& c : cases) {
    // Without this, the report of an earlier row would pass for a child started by this one.
    fs::remove(report());
    pc().dos.setEnvironment(c.env);
    EXPECT_EQ(RunSwapped(c.swapDrive, 0, "CHILD.EXE"), c.result) << c.swapDrive;
    EXPECT_EQ(fs::exists(report()), c.childRuns) << c.swapDrive;
  }
  // With the fallback gone and no COMSPEC, no interpreter is left to find.
  fs::remove(root_ / "c/COMMAND.COM");
  pc().dos.setEnvironment({});
  EXPECT_EQ(RunSwapped(0, 0, "CHILD.EXE"), swapres::NoInterpreter);
}

TEST_F(RunSwappedTest, CommandReachesTheChildVerbatimAndCutAt77) {
  // A host shell would expand $(...) and ${IFS} and split at the semicolon. Here these must arrive
  // as plain text, cut at blanks alone and with the quotes kept. The start is 41 characters long,
  // so a limit of 77 leaves 36 of the 100 Q's.
  std::string start = "CHILD.EXE 0 $(touch${IFS}PWNED);echo \"x\" ";
  std::string command = start + std::string(100, 'Q');
  EXPECT_EQ(RunSwapped(0, 0, command), swapres::Done);
  std::vector<std::string> args;
  for (const std::string& l : reportLines()) {
    if (l.rfind("arg ", 0) == 0) args.push_back(l.substr(4));
  }
  std::vector<std::string> want{"0", "$(touch${IFS}PWNED);echo", "\"x\"",
                                std::string(kSwapCommandLimit - start.size(), 'Q')};
  EXPECT_EQ(args, want);
  // The file would appear in the child's folder or in the one this test runs in, so both are
  // checked.
  EXPECT_FALSE(fs::exists(root_ / "c/WORK/PWNED"));
  EXPECT_FALSE(fs::exists("PWNED"));
}

TEST_F(RunSwappedTest, TerminalIsHandedOverAndTakenBackWithTheScreenKept) {
  std::vector<std::string> log;
  pc().setBackend(std::make_unique<RecordingBackend>(log));
  TextScreen& s = pc().screen;
  // An unusual fill, cursor place and cursor shape, so that a screen reset to its defaults would
  // not pass for one that was kept.
  s.fill(Cell{'#', 0x1E});
  s.cursorColumn = 17;
  s.cursorRow = 9;
  s.cursor = CursorShape{0, 7};
  TextScreen before = s;
  EXPECT_EQ(RunSwapped(0, 0, "CHILD.EXE"), swapres::Done);
  EXPECT_TRUE(fs::exists(report()));
  // The screen is drawn before the terminal is given up, and the terminal is taken back once,
  // after the child.
  EXPECT_EQ(log, (std::vector<std::string>{"present", "suspend", "resume"}));
  EXPECT_EQ(s.cells, before.cells);
  EXPECT_EQ(s.cursorColumn, 17);
  EXPECT_EQ(s.cursorRow, 9);
  EXPECT_EQ(s.cursor, before.cursor);
  std::string dir;
  pc().dos.currentDirectory(0, dir);
  EXPECT_EQ(dir, "C:\\WORK");
}

TEST_F(RunSwappedTest, AProgramRunDirectlyGetsEveryArgumentWholeWithTheSameHandOver) {
  std::vector<std::string> log;
  pc().setBackend(std::make_unique<RecordingBackend>(log));
  // No interpreter is needed, and nothing is cut or split.
  pc().dos.setEnvironment({"COMSPEC=Z:\\NONE.COM"});
  // Longer than the 77 characters at which a command line is cut, to show that the limit does not
  // apply to arguments passed as a list.
  const std::string longArg(120, 'Q');
  EXPECT_EQ(
      RunSwapped(3, 0, "C:\\WORK\\CHILD.EXE", {"0", "two words", "$(touch${IFS}PWNED)", longArg}),
      swapres::Done);
  std::vector<std::string> args;
  for (const std::string& l : reportLines()) {
    if (l.rfind("arg ", 0) == 0) args.push_back(l.substr(4));
  }
  EXPECT_EQ(args, (std::vector<std::string>{"0", "two words", "$(touch${IFS}PWNED)", longArg}));
  EXPECT_EQ(log, (std::vector<std::string>{"present", "suspend", "resume"}));
  EXPECT_FALSE(fs::exists(root_ / "c/WORK/PWNED"));

  struct Case {
    int swapDrive;
    const char* program;
    int result;
  };
  // The first row names a program that exists, so its error can come from the swap drive alone. A
  // directory counts as a file not found, whether given by its path or as ".".
  const Case refused[] = {
      {2, "C:\\WORK\\CHILD.EXE", swapres::InvalidSwapDrive},  // B: is not mapped
      {3, "C:\\WORK\\NONE.EXE", doserr::FileNotFound},
      {3, "C:\\WORK", doserr::FileNotFound},
      {3, ".", doserr::FileNotFound},
  };
  for (const Case& c : refused) {
    fs::remove(report());
    EXPECT_EQ(RunSwapped(c.swapDrive, 0, c.program, {"0"}), c.result) << c.program;
    EXPECT_FALSE(fs::exists(report())) << c.program;
  }
}

}  // namespace
}  // namespace brixel::platform
