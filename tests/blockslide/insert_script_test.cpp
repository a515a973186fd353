// TOLBRASK's and GOSPARE's script lines.
#include "blockslide/insert_script.h"

#include <gtest/gtest.h>

namespace brixel::blockslide {
namespace {

// The third and fourth picks carry a dot in a folder name. C:\OLD.DWG\DOOR has no extension, so a
// cut at the last dot of the whole string would leave C:\OLD; just the text after the last
// backslash counts.
TEST(InsertAndSlideLines, ThePickLosesOnlyTheExtensionOfItsLastPart) {
  struct Case {
    const char* pick;
    const char* name;
  };
  const Case cases[] = {
      {"C:\\BLOCKS\\DOOR.DWG", "C:\\BLOCKS\\DOOR"},
      {"C:\\BLOCKS\\DOOR", "C:\\BLOCKS\\DOOR"},
      {"C:\\OLD.DWG\\DOOR.DWG", "C:\\OLD.DWG\\DOOR"},
      {"C:\\OLD.DWG\\DOOR", "C:\\OLD.DWG\\DOOR"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InsertScriptLines(c.pick), (std::vector<std::string>{"INSERT", c.name})) << c.pick;
    EXPECT_EQ(SlideScriptLines(c.pick), (std::vector<std::string>{"VSLIDE " + std::string(c.name)}))
        << c.pick;
  }
}

}  // namespace
}  // namespace brixel::blockslide
