/*
 * Checks the routines that build and judge the paths of the file operations as plain text, with no
 * drive mapped and no file made. They turn a drawing into its title block file, a tagged name into
 * its target, and a typed rename into a full path, and they recognise the description stores. Dots
 * and backslashes decide the results, so the tables mix directories that have a dot with names
 * that have none.
 */
#include "fileops/operation_paths.h"

#include <gtest/gtest.h>

namespace brixel::fileops {
namespace {

// The dot in PROJ.V2 belongs to a directory and must not be taken for the start of an extension; a
// name without one gets .DAT added.
TEST(OperationPaths, TitleBlockFileReplacesTheExtensionOfTheLastPartOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\A.DWG", "C:\\A.DAT"},
      {"C:\\SUB\\README", "C:\\SUB\\README.DAT"},
      {"C:\\PROJ.V2\\README", "C:\\PROJ.V2\\README.DAT"},
      {"C:\\PROJ.V2\\PART.DWG", "C:\\PROJ.V2\\PART.DAT"},
  };
  for (const auto& [drawing, titleBlock] : cases) EXPECT_EQ(TitleBlockFile(drawing), titleBlock);
}

TEST(OperationPaths, CarriedTargetGetsTheDefaultExtensionOnlyWithoutADot) {
  EXPECT_EQ(CarriedTargetPath("C:\\SUB\\", "README", "DWG"), "C:\\SUB\\README.DWG");
  EXPECT_EQ(CarriedTargetPath("A:\\", "FOO", "LSP"), "A:\\FOO.LSP");
  EXPECT_EQ(CarriedTargetPath("C:\\PROJ.V2\\", "X.BAK", "SLD"), "C:\\PROJ.V2\\X.BAK");
  // A root directory comes back as "C:" without its backslash, the same form in which the rename
  // cases below give the listed directory.
  const SplitPath root = SplitAtLastBackslash("C:\\A.DWG");
  EXPECT_EQ(root.directory, "C:");
  EXPECT_EQ(root.name, "A.DWG");
}

TEST(OperationPaths, RenameTargetsAreMadeFullOnTheListedDirectory) {
  struct Case {
    const char* typed;
    const char* listed;
    const char* full;
  };
  // The listed directory counts only for its own drive: "C:Y.DWG" lands in C:\SUB, but "A:Y.DWG"
  // goes to A:'s root. A ".." is kept in the text, not worked out.
  const Case cases[] = {
      {"C:\\B2.DWG", "C:", "C:\\B2.DWG"},
      {"Y.DWG", "C:\\SUB", "C:\\SUB\\Y.DWG"},
      {"Y.DWG", "C:", "C:\\Y.DWG"},
      {"\\OTHER\\Y.DWG", "C:\\SUB", "C:\\OTHER\\Y.DWG"},
      {"C:Y.DWG", "C:\\SUB", "C:\\SUB\\Y.DWG"},
      {"..\\Y.DWG", "C:\\SUB", "C:\\SUB\\..\\Y.DWG"},
      {"A:\\A.DWG", "C:\\SUB", "A:\\A.DWG"},
      {"A:Y.DWG", "C:\\SUB", "A:\\Y.DWG"},
  };
  for (const Case& c : cases) EXPECT_EQ(FullRenameTarget(c.typed, c.listed), c.full) << c.typed;
}

TEST(OperationPaths, EveryDescriptionStoreFileIsKnownInAnyCase) {
  for (const char* store :
       {"C:\\DRAWINGS.DAT", "C:\\SUB\\lispfile.dat", "A:\\BLOCKS.DAT", "PLOMVERA.DAT"}) {
    EXPECT_TRUE(IsDescriptionStoreFile(store)) << store;
  }
  // The whole last part has to match: the extension alone, the stem alone or a directory of that
  // name is not enough.
  for (const char* other : {"C:\\A.DAT", "C:\\DRAWINGS.DAT\\A.DAT", "C:\\DRAWINGS.PRN"}) {
    EXPECT_FALSE(IsDescriptionStoreFile(other)) << other;
  }
}

}  // namespace
}  // namespace brixel::fileops
