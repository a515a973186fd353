// The short view (/C2: two names a row, the small header) lists more files than a description
// store holds; a copy from it carries the tagged files and the run goes on.
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_support.h"

namespace brixel::e2e {
namespace {

TEST(ShortViewCarry, F4OfEveryTaggedFileCopiesTheTagListAndTheRunGoesOn) {
  struct Case {
    const char* program;
    const char* opening;  // KORVEN's question before the list
    const char* extension;
    int files;
    int tags;  // the tag list's slots
  };
  const Case cases[] = {{"korven", "Enter ", "DWG", 120, 90}, {"prendak", "", "LSP", 330, 325}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    Scratch s(std::string("short-carry-") + c.program);
    fs::create_directories(s.path("NEW"));
    const auto name = [&](int i) { return "F" + std::to_string(1000 + i) + "." + c.extension; };
    for (int i = 0; i < c.files; ++i) s.write(name(i), name(i));
    RunOptions o;
    o.args = {"/C2"};
    // Alt-M tags every file the tag list holds; F4 to C:\NEW (Select Drive's C:, the item
    // below the root).
    const RunResult r =
        RunBrixel(s, c.program, std::string(c.opening) + "Alt-M F4 \"c\" Down Enter snap Esc", o);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_GE(r.screens.size(), 2u) << "the program ended before the snap";
    EXPECT_FALSE(r.screens[0].contains("ABORTING"));
    EXPECT_TRUE(r.screens[0].contains(name(0)));
    int copied = 0;
    for (int i = 0; i < c.files; ++i) {
      if (!s.exists("NEW/" + name(i))) continue;
      ++copied;
      EXPECT_LT(i, c.tags) << name(i) << " is past the tag list";
      EXPECT_EQ(s.read("NEW/" + name(i)), name(i));
    }
    EXPECT_EQ(copied, c.tags);
  }
}

}  // namespace
}  // namespace brixel::e2e
