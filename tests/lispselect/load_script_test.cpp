// PRENDAK's load script: the first line read from the AutoLISP file and the two script lines.
#include <gtest/gtest.h>

#include <filesystem>

#include "browser/selector_defaults.h"
#include "lispselect/load_script.h"
#include "lispselect/store_fixture.h"

namespace brixel::lispselect::testing {
namespace {

using LoadScriptTest = StoreTest;

// ReadFirstLine has two kinds of outcome: a string, possibly empty, once a file was read, and
// nullopt when nothing could be read. A caller has to test for nullopt and not for an empty line,
// since a file of no bytes still counts as read.
TEST_F(LoadScriptTest, TheFirstLineEndsAtCrOrCtrlZAndHoldsAtMost255Characters) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string line;
  };
  // A lone line feed stays in the result, so a file with bare line feeds runs on into its second
  // line. In the long case 300 characters go in and 255 come out: the semicolon and 254 X's.
  const std::vector<Case> cases = {
      {"CR LF", ";FOO\r\nBAR\r\n", ";FOO"},
      {"a line feed does not end it", ";FOO\nBAR", ";FOO\nBAR"},
      {"^Z",
       ";FOO\x1a"
       "BAR",
       ";FOO"},
      {"300 characters", ";" + std::string(299, 'X'), ";" + std::string(254, 'X')},
      {"an empty file", "", ""},
  };
  for (const Case& c : cases) {
    writeHost("FOO.LSP", c.bytes);
    EXPECT_EQ(ReadFirstLine("C:\\FOO.LSP"), c.line) << c.what;
  }
  EXPECT_EQ(ReadFirstLine("C:\\NONE.LSP"), std::nullopt);
  // The name exists here but is a directory, so a mere test for existence would not be enough to
  // give nullopt.
  std::filesystem::create_directory(host("DIR.LSP"));
  EXPECT_EQ(ReadFirstLine("C:\\DIR.LSP"), std::nullopt);
}

TEST(LoadScriptLines, OnlyTheLastPathPartCarriesAnExtension) {
  struct Case {
    const char* pick;
    const char* file;
    const char* load;
  };
  // The script path gets forward slashes because a backslash is an escape character in an AutoLISP
  // string. For C:\LISP.OLD\FOO the only dot belongs to the directory; cutting there would load
  // C:/LISP.
  const Case cases[] = {
      {"C:\\LISP\\FOO.LSP", "C:\\LISP\\FOO.LSP", "(LOAD \"C:/LISP/FOO\")"},
      {"C:\\LISP\\FOO", "C:\\LISP\\FOO.LSP", "(LOAD \"C:/LISP/FOO\")"},
      {"C:\\LISP\\FOO.TXT", "C:\\LISP\\FOO.LSP", "(LOAD \"C:/LISP/FOO\")"},
      {"C:\\LISP.OLD\\FOO.LSP", "C:\\LISP.OLD\\FOO.LSP", "(LOAD \"C:/LISP.OLD/FOO\")"},
      {"C:\\LISP.OLD\\FOO", "C:\\LISP.OLD\\FOO.LSP", "(LOAD \"C:/LISP.OLD/FOO\")"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LispFileOf(c.pick), c.file) << c.pick;
    EXPECT_EQ(LoadScriptLines(c.pick, ";FOO"), (std::vector<std::string>{c.load, "FOO"})) << c.pick;
  }
  EXPECT_EQ(LoadScriptLines("C:\\A", ";"), (std::vector<std::string>{"(LOAD \"C:/A\")", ""}));
  EXPECT_EQ(LoadScriptLines("C:\\A", ""), (std::vector<std::string>{"(LOAD \"C:/A\")", ""}));
}

// The old text makes the empty script meaningful: it has to go even though no new line replaces
// it.
TEST_F(LoadScriptTest, AFileThatCannotBeReadLeavesTheScriptEmptyAndNamesIt) {
  writeHost("MASTIL.SCR", "old text");
  browser::RememberStartupAndCreateScript(state);
  keys({"Enter"});
  state.PickedPath = "C:\\LISP\\NOSUCH.LSP";
  RunLoadScriptTail(state);
  EXPECT_FALSE(state.ScriptFile.isOpen());
  EXPECT_EQ(readHost("MASTIL.SCR"), "");
  EXPECT_NE(row(12).find("C:\\LISP\\NOSUCH.LSP"), std::string::npos) << row(12);

  // A second run on the same state succeeds after the failed one. The pick has no extension, so
  // the first line comes from C:\FOO.LSP while the load line names C:/FOO.
  writeHost("FOO.LSP", ";FOO\r\n");
  browser::RememberStartupAndCreateScript(state);
  state.PickedPath = "C:\\FOO";
  RunLoadScriptTail(state);
  EXPECT_EQ(readHost("MASTIL.SCR"), "(LOAD \"C:/FOO\")\r\nFOO\r\n");
}

}  // namespace
}  // namespace brixel::lispselect::testing
