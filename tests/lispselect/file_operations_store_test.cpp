// The description store the file operations work through: records given a description,
// added within the file's 325, renamed, and loaded under the browser's mask.
#include "lispselect/file_operations_lite.h"

#include "browser/browser_state.h"
#include "store_fixture.h"

namespace brixel::lispselect::testing {
namespace {

using FileOperationsStoreTest = StoreTest;

TEST_F(FileOperationsStoreTest, ADescriptionGoesToTheRecordOfItsNameOrANewOne) {
  files({"A.LSP", "B.LSP"});
  descriptionFile({DescHeader(1), DescNamed("A.LSP", "old")});
  browser::BrowserState s(state);
  s.FileMask = "*.LSP";
  fileops::DescriptionStore ops = FileDescriptionStore(store);
  ops.load(s, "C:", browser::OverLimit::Stop);
  ASSERT_EQ(store.DescriptionCount, 2);

  EXPECT_TRUE(ops.putDescription(s, "A.LSP", "Draws a border"));
  EXPECT_TRUE(ops.putDescription(s, "NEW.LSP", "carried"));
  EXPECT_EQ(store.DescriptionCount, 3);
  EXPECT_EQ(ops.describe(s, "A.LSP"), "Draws a border");
  EXPECT_EQ(ops.describe(s, "NEW.LSP"), "carried");
  EXPECT_EQ(ops.describe(s, "B.LSP"), "");

  ops.renameRecords(s, "A.LSP", "RENAMED.LSP");
  EXPECT_EQ(ops.describe(s, "A.LSP"), "");
  EXPECT_EQ(ops.describe(s, "RENAMED.LSP"), "Draws a border");
  ASSERT_TRUE(ops.save(s, "C:"));
  EXPECT_EQ(readHost("LISPFILE.DAT"),
            DescBytes({DescHeader(3), DescNamed("RENAMED.LSP", "Draws a border"),
                       DescNamed("B.LSP"), DescNamed("NEW.LSP", "carried")}));
}

TEST_F(FileOperationsStoreTest, ANewRecordIsRefusedOnceTheFileWouldHoldMoreThan325) {
  files({"A.LSP", "KEEP.TXT"});
  // KEEP.TXT's record is kept behind the table at every save while its file is there;
  // GONE.LSP's is not.
  descriptionFile({DescHeader(2), DescNamed("KEEP.TXT", "kept"), DescNamed("GONE.LSP", "gone")});
  browser::BrowserState s(state);
  s.FileMask = "*.LSP";
  fileops::DescriptionStore ops = FileDescriptionStore(store);
  ops.load(s, "C:", browser::OverLimit::Stop);
  for (int i = store.DescriptionCount + 1; i <= kMaxDescriptions - 1; ++i)
    store.DescriptionTable[static_cast<std::size_t>(i)].FileName = "N" + std::to_string(i);
  store.DescriptionCount = kMaxDescriptions - 1;

  EXPECT_FALSE(ops.putDescription(s, "NEW.LSP", "no room"));
  EXPECT_EQ(store.DescriptionCount, kMaxDescriptions - 1);
  // An existing record still takes its description.
  EXPECT_TRUE(ops.putDescription(s, "A.LSP", "fits"));

  std::filesystem::remove(host("KEEP.TXT"));
  EXPECT_TRUE(ops.putDescription(s, "NEW.LSP", "room now"));
  EXPECT_EQ(store.DescriptionCount, kMaxDescriptions);
  EXPECT_FALSE(ops.putDescription(s, "MORE.LSP", "full"));
}

}  // namespace
}  // namespace brixel::lispselect::testing
