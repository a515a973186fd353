// The description view of the file selectors, the bar cell without a panel, and the hooks
// that plug the store into the picker.
#include <gtest/gtest.h>

#include "browser/list_line.h"
#include "kit/strings.h"
#include "lispselect/picker_hooks_lite.h"
#include "lispselect/store_fixture.h"

namespace brixel::lispselect::testing {
namespace {

// Formats list lines from hand-made entries and a hand-filled description table, then loads a real
// description file through the picker hooks. Entry supplies the name, extension and DOS attribute
// that the formatter works from; 0x20 marks an ordinary file and 0x10 a directory. The browser
// state wraps the fixture's selector state, so later changes to that state show through it, and
// the hooks answer from the store they were given.
browser::FileEntry Entry(const char* name, const char* ext, std::uint8_t attr = 0x20) {
  browser::FileEntry e;
  e.Name = name;
  e.Ext = ext;
  e.Attr = attr;
  return e;
}

TEST_F(StoreTest, TheDescriptionViewIsFiftyEightCharactersWithTheLastRecordDeciding) {
  browser::BrowserState s(state);
  s.LongView = true;
  store.DescriptionCount = 4;
  // Records start at index 1. FOO.LSP has two of them, and the later one must win.
  store.DescriptionTable[1] = {"FOO.LSP", "first"};
  store.DescriptionTable[2] = {"README", "no extension"};
  store.DescriptionTable[3] = {"FOO.LSP", "0123456789012345678901234567890123456789"};
  store.DescriptionTable[4] = {"SUB", "a directory's record is never shown"};
  const std::string foo = FormatListLineLite(s, store, Entry("FOO", "LSP"));
  // The name field takes 18 columns and the description 40: 7 characters, 11 blanks and 40 digits
  // make 58.
  EXPECT_EQ(foo, "FOO.LSP" + std::string(11, ' ') + "0123456789012345678901234567890123456789");
  EXPECT_EQ(foo.size(), 58u);
  // The line shows a dot after a name without extension, yet the record is found under "README"
  // without it.
  EXPECT_EQ(FormatListLineLite(s, store, Entry("README", "")),
            "README." + std::string(11, ' ') + kit::JustifyLeft("no extension", 40));
  EXPECT_EQ(FormatListLineLite(s, store, Entry("BAR", "LSP")), kit::JustifyLeft("BAR.LSP", 58));
  EXPECT_EQ(FormatListLineLite(s, store, Entry("SUB", "", 0x10)),
            "SUB          <DIR>" + kit::JustifyLeft("            File SubDirectory", 40));

  s.LongView = false;
  // The short view pads to 12 columns, room for an 8-character name, the dot and a 3-character
  // extension.
  EXPECT_EQ(FormatListLineLite(s, store, Entry("FOO", "LSP")), "FOO.LSP     ");
  s.LongView = true;
  state.DescriptionView = false;
  EXPECT_EQ(FormatListLineLite(s, store, Entry("FOO", "LSP")),
            browser::DateViewText(Entry("FOO", "LSP")));
}

TEST_F(StoreTest, TheHooksReloadWithTheBrowsersMaskAndShowTheProgramsKeyLines) {
  files({"FOO.LSP", "NOTE.TXT"});
  descriptionFile({DescHeader(2), DescNamed("NOTE.TXT", "note"), DescNamed("FOO.LSP", "foo")});
  const browser::PickerHooks prendak = FileSelectorPickerHooks(kPrendak, store);
  browser::BrowserState s(state, prendak);
  // The mask must be set before loading, because it decides which records are taken in.
  s.FileMask = "*.TXT";
  // A tag count set beforehand shows that reloading renews the listed count but leaves the tags
  // alone.
  state.TagCount = 1;
  prendak.loadDescriptions(s);
  EXPECT_EQ(state.ListedCount, 1);
  EXPECT_EQ(state.TagCount, 1);
  EXPECT_EQ(prendak.describe(s, "NOTE.TXT"), "note");
  // FOO.LSP exists on the drive and has a record in the file, so the mask alone keeps its
  // description out.
  EXPECT_EQ(prendak.describe(s, "FOO.LSP"), "");
  EXPECT_EQ(prendak.descriptionWidth, 40);
  EXPECT_EQ(prendak.functionKeyLines[1], "F3     Move File.         F4     Copy File.");
  EXPECT_EQ(prendak.functionKeyLines[3], "F7 Editor. (Alt-F7 Edit New.) F8 Print File Desc.");
  for (const FileProgram* p : {&kTolbrask, &kGospare}) {
    EXPECT_EQ(FileSelectorPickerHooks(*p, store).functionKeyLines,
              browser::kDrawingSelectorKeyLines);
  }
}

}  // namespace
}  // namespace brixel::lispselect::testing
