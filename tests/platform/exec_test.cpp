// The command interpreter's side of running a program: the "/c" line, finding the program
// as DOS does, and host paths for programs outside the suite.
#include "platform/exec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos_test_folder.h"

namespace brixel::platform {
namespace {

// --- The "/c" line --------------------------------------------------------------------------

TEST(InterpreterLine, ProgramAndArgumentsAfterSlashC) {
  struct Case {
    const char* tail;
    bool runs;
    const char* program;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"/c Z:\\FENNQUIL.EXE C:\\LISP\\TOOLS.LSP",
       true,
       "Z:\\FENNQUIL.EXE",
       {"C:\\LISP\\TOOLS.LSP"}},
      {"  /C  FORMAT\t A:  ", true, "FORMAT", {"A:"}},
      {"/cPROG X Y", true, "PROG", {"X", "Y"}},
      {"/c . A:", true, ".", {"A:"}},
      {"/c", false, "", {}},
      {"/c   ", false, "", {}},
      {"", false, "", {}},
      {"PROG /c X", false, "", {}},
      {"/k PROG", false, "", {}},
  };
  for (const Case& c : cases) {
    auto cmd = ParseInterpreterLine(c.tail);
    ASSERT_EQ(cmd.has_value(), c.runs) << c.tail;
    if (!cmd) continue;
    EXPECT_EQ(cmd->program, c.program) << c.tail;
    EXPECT_EQ(cmd->arguments, c.args) << c.tail;
  }
}

// --- Finding the program --------------------------------------------------------------------

class ProgramSearch : public testing::DosFolderTest {
 protected:
  void SetUp() override {
    DosFolderTest::SetUp();
    hostDir("d");
    dos.mapDrive(DriveMapping{'D', root + "/d", std::nullopt, false});
    for (const char* f :
         {"c/WORK/TOOL.EXE", "c/WORK/BOTH.COM", "c/BIN/TOOL.COM", "c/BIN/BOTH.EXE",
          "c/BIN/ONLY.EXE", "c/BIN/README.TXT", "d/ONLY.COM", "d/DIRPROG.EXE", "c/WORK/A.LSP"}) {
      hostFile(f);
    }
    hostDir("c/BIN/DIRPROG.COM");
    ASSERT_EQ(dos.changeDirectory("C:\\WORK"), doserr::Ok);
    dos.setEnvironment({"COMSPEC=Z:\\COMMAND.COM", "PATH=C:\\BIN; ;D:\\"});
  }
};

TEST_F(ProgramSearch, CurrentDirectoryThenPathComBeforeExe) {
  struct Case {
    const char* name;
    const char* found;
  };
  const Case cases[] = {
      {"TOOL", "C:\\WORK\\TOOL.EXE"},  // the current directory before PATH
      {"BOTH", "C:\\WORK\\BOTH.COM"},
      {"only", "C:\\BIN\\ONLY.EXE"},   // PATH in its order, upper case back
      {"ONLY.COM", "D:\\ONLY.COM"},    // an extension given: only that file
      {"DIRPROG", "D:\\DIRPROG.EXE"},  // a directory is no program
      {"\\BIN\\TOOL", "C:\\BIN\\TOOL.COM"},
      {"..\\BIN\\ONLY", "C:\\BIN\\ONLY.EXE"},
      {"C:TOOL", "C:\\WORK\\TOOL.EXE"},
      {"D:TOOL", ""},  // a drive given: not looked for along PATH
      {"C:\\BIN\\README.TXT", ""},
      {"README", ""},
      {"A.LSP", ""},
      {"NOPE", ""},
      {".", ""},
      {"", ""},
      {"T*", ""},
      {"Q:\\TOOL.EXE", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveCommandProgram(dos, c.name), c.found) << c.name;
}

TEST_F(ProgramSearch, OutsideProgramsGetHostPathsForDosPaths) {
  std::vector<std::string> args{
      "C:\\WORK\\A.LSP", "C:\\WORK\\NEW.LSP", "D:", "..\\BIN\\", "NEW.LSP", "/X",
      "Q:\\X",           "C:\\NOWHERE\\X"};
  std::vector<std::string> want{host("c/WORK/A.LSP"),
                                host("c/WORK/NEW.LSP"),
                                host("d"),
                                host("c/BIN"),
                                "NEW.LSP",
                                "/X",
                                "Q:\\X",
                                "C:\\NOWHERE\\X"};
  EXPECT_EQ(HostArguments(dos, args), want);
}

}  // namespace
}  // namespace brixel::platform
