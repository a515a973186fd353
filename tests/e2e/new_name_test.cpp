// A typed name DOS could not make a drawing of is refused when it is given: the failure
// screen names it, then the prompt or the picker as before, and nothing is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace brixel::e2e {
namespace {

TEST(NewDrawingName, AnUnusableTypedNameIsRefusedAndNothingIsWritten) {
  struct Case {
    const char* keys;  // from the picker to the refused name's Enter
    const char* shown;
  };
  // From the picker, or from the empty listing's prompt of a directory that does not exist.
  const Case cases[] = {
      {"\"A B\" Enter", "C:\\A B"},
      {"\"ABCDEFGHI\" Enter", "C:\\ABCDEFGHI"},
      {"\"A+B\" Enter", "C:\\A+B"},
      {R"k("NODIR\\NEW1" Enter)k", "C:\\NODIR\\NEW1"},
      {R"k("NODIR\\" Enter snap "NEW1" Enter)k", "C:\\NODIR\\NEW1"},
      {R"k("NODIR\\" Enter snap "  " Enter)k", "C:\\NODIR\\  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Scratch s("new-name");
    s.write("PART1.DWG", "x");
    const bool fromPrompt = std::string(c.keys).find("snap") != std::string::npos;
    auto r = RunBrixel(s, "korven",
                       std::string("Enter snap ") + c.keys + " snap Space snap Esc Esc Esc");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("Runtime error"), std::string::npos) << r.err;
    const std::size_t at = fromPrompt ? 2 : 1;
    ASSERT_GT(r.screens.size(), at + 1);
    EXPECT_NE(r.screens[at].lines[9].find("The path or the file name is not valid:"),
              std::string::npos);
    EXPECT_NE(r.screens[at].lines[11].find(c.shown), std::string::npos) << r.screens[at].lines[11];
    EXPECT_NE(r.screens[at].lines[13].find("Press any key."), std::string::npos);
    // Then the screen it came from, as it was.
    EXPECT_EQ(r.screens[at + 1].lines, r.screens[at - 1].lines);
    auto names = s.names();
    EXPECT_EQ(names, (std::vector<std::string>{"MASTIL.SCR", "PART1.DWG"}));
    EXPECT_EQ(s.read("MASTIL.SCR").find("NEW1"), std::string::npos);
  }
}

}  // namespace
}  // namespace brixel::e2e
