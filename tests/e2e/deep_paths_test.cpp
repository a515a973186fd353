// Paths as long as DOS allows reach the file operations whole: a copy into a directory of 64
// characters makes every file there under its own name.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "e2e/fileops_fixture.h"

namespace brixel::e2e {
namespace {

TEST(DeepPaths, CopyIntoA64CharacterDirectoryCutsNoName) {
  Scratch s("deep-copy");
  Drawings(s);
  std::string dos = "C:";
  fs::path host = s.drive();
  for (int i = 0; dos.size() + 8 + 2 <= 64; ++i) {
    const std::string part = "DIRECT" + std::to_string(i);
    dos += "\\" + part;
    host /= part;
  }
  const std::string last(64 - dos.size() - 1, 'X');
  dos += "\\" + last;
  host /= last;
  ASSERT_EQ(dos.size(), 64u);
  fs::create_directories(host);

  // The deepest directory is the last of the Directories menu.
  const RunResult r = Selector(s, "korven", "F4 \"c\" End Enter", {});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(host)) names.insert(e.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"A.DAT", "A.DWG", "DRAWINGS.DAT"}));
  EXPECT_EQ(ReadAll(host / "A.DWG"), s.read("A.DWG"));
  EXPECT_EQ(ReadAll(host / "A.DAT"), s.read("A.DAT"));
}

}  // namespace
}  // namespace brixel::e2e
