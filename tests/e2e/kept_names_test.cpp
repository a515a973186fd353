// The names the programs keep for their description stores (DRAWINGS.DAT, LISPFILE.DAT,
// BLOCKS.DAT, PLOMVERA.DAT), run headless in KORVEN and PRENDAK: no rename, copy or move
// makes a file of one of them; each refusal is shown and the next slot goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/fileops_fixture.h"

namespace brixel::e2e {
namespace {

constexpr const char* kKeptNames[] = {"DRAWINGS.DAT", "LISPFILE.DAT", "BLOCKS.DAT", "PLOMVERA.DAT"};
constexpr const char* kKeptText = "The name is kept for a data base file:";

struct Program {
  const char* name;
  const char* extension;
};
constexpr Program kPrograms[] = {{"korven", "DWG"}, {"prendak", "LSP"}};

TEST(KeptNames, ARenameOntoAKeptNameIsRefusedAndTheNextFileIsRenamed) {
  for (const Program& p : kPrograms) {
    for (const char* kept : kKeptNames) {
      SCOPED_TRACE(std::string(p.name) + " " + kept);
      // No store file yet: the rename would find the name free, and the save after it would
      // write the store over the renamed file.
      Scratch s(std::string("kept-rename-") + p.name);
      const std::string first = std::string("A.") + p.extension;
      const std::string second = std::string("B.") + p.extension;
      MadeInOrder(s, first, "bytes of A");
      MadeInOrder(s, second, "bytes of B");
      const std::string renamed = std::string("C.") + p.extension;
      // Both tagged: the first to the kept name, the second to C.
      const RunResult r = Selector(s, p.name,
                                   std::string("Alt-M F5 Alt-D \"C:\\\\") + kept +
                                       "\" Enter snap Enter Alt-D \"" + renamed + "\" Enter");
      EXPECT_EQ(r.exitCode, 0) << r.err;
      ASSERT_GE(r.screens.size(), 1u) << r.err;
      EXPECT_TRUE(ShowsFailure(r.screens[0], kKeptText, std::string("C:\\") + kept))
          << r.screens[0].text(10, 1, 80);
      EXPECT_EQ(s.read(first), "bytes of A");
      EXPECT_EQ(s.read(renamed), "bytes of B");
      EXPECT_FALSE(s.exists(second));
      EXPECT_EQ(s.read(kept).find("bytes of A"), std::string::npos) << "no file took A's bytes";
    }
  }
}

TEST(KeptNames, ACopyOrMoveOfAFileNamedSoIsRefusedAndTheTargetsFileStays) {
  struct Case {
    const Program& program;
    const char* kept;
    const char* command;
  };
  const Case cases[] = {
      {kPrograms[0], "LISPFILE.DAT", "F4"},
      {kPrograms[0], "PLOMVERA.DAT", "F3"},
      {kPrograms[1], "BLOCKS.DAT", "F4"},
      {kPrograms[1], "DRAWINGS.DAT", "F3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program.name) + " " + c.command + " " + c.kept);
    Scratch s(std::string("kept-carry-") + c.program.name);
    MadeInOrder(s, c.kept, "the listed directory's file");
    MadeInOrder(s, std::string("NEW/") + c.kept, "another program's store");
    // Listed under *.DAT and tagged, then to C:\NEW (Select Drive's C:, the item below the root).
    const RunResult r = Selector(
        s, c.program.name,
        std::string("Alt-F2 \"*.DAT\" Enter Alt-M ") + c.command + " \"c\" Down Enter snap Enter");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_GE(r.screens.size(), 1u) << r.err;
    EXPECT_TRUE(ShowsFailure(r.screens[0], kKeptText, std::string("C:\\NEW\\") + c.kept))
        << r.screens[0].text(10, 1, 80);
    EXPECT_EQ(s.read(c.kept), "the listed directory's file");
    EXPECT_EQ(s.read(std::string("NEW/") + c.kept), "another program's store");
  }
}

}  // namespace
}  // namespace brixel::e2e
