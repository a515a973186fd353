// A reload of the drawing database empties the tag list; the picker must not go on showing
// files as tagged that the next command would not act on.
#include <gtest/gtest.h>

#include "e2e/e2e_support.h"

namespace brixel::e2e {
namespace {

TEST(TagsAndReload, AViewChangeClearsTheTaggedLook) {
  Scratch s("tags-reload");
  s.write("A.DWG", "a");
  s.write("B.DWG", "b");
  // Tag A, move on, and toggle the view twice: each toggle reloads the database.
  auto r = RunBrixel(s, "korven", "Enter Tab snap Right Space Space snap Esc");
  ASSERT_GE(r.screens.size(), 2u) << r.err;
  auto findCell = [](const Screen& sc, const std::string& name, int& col, int& row) {
    for (row = 1; row <= 25; ++row) {
      for (col = 1; col + 4 <= 80; ++col) {
        if (sc.text(row, col, static_cast<int>(name.size())) == name) return true;
      }
    }
    return false;
  };
  int col = 0, row = 0;
  ASSERT_TRUE(findCell(r.screens[0], "A.DWG", col, row));
  EXPECT_EQ(r.screens[0].attr(col, row), 0x8A);  // tagged: blinking light green
  ASSERT_TRUE(findCell(r.screens[1], "A.DWG", col, row));
  EXPECT_NE(r.screens[1].attr(col, row), 0x8A);
  EXPECT_FALSE(r.screens[1].contains(" FILES ARE MARKED "));
}

}  // namespace
}  // namespace brixel::e2e
