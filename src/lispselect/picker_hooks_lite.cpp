/*
 * Connects one description store to the shared picker through a set of hooks. One hook fills the
 * store for the listed directory and mask; the others look names up in it while lines are
 * formatted. The bar takes its text from the same formatter as the plain lines, so both show the
 * same text. The closures hold the store by reference, so a reload shows in the next line
 * formatted.
 */
#include "lispselect/picker_hooks_lite.h"

#include "browser/entry_list.h"
#include "browser/list_line.h"
#include "browser/picker_page.h"
#include "browser/tags.h"

namespace brixel::lispselect {

std::string FormatListLineLite(browser::BrowserState& s, const DescriptionStore& store,
                               const browser::FileEntry& e) {
  browser::ShowMarkedStatus(s);
  if (!s.LongView) return browser::ShortViewText(e);
  if (!s.Program.DescriptionView) return browser::DateViewText(e);
  // A directory skips the lookup and gets an empty description, even if the store has a record
  // under its name.
  const std::string description =
      browser::IsDirectory(e.Attr) ? std::string{} : DescriptionOf(store, browser::EntryName(e));
  return browser::DescriptionViewText(e, description, static_cast<int>(kDescriptionTextWidth));
}

void DrawCurrentEntryLite(browser::BrowserState& s, const DescriptionStore& store, int index) {
  // An entry off the page returns before formatting, which would also have refreshed the
  // marked-files status.
  if (index < s.FirstVisible || index > s.LastVisible) return;
  const browser::PickerOptions& o = s.Options;
  browser::DrawCellText(s, index, FormatListLineLite(s, store, browser::NodeAt(s, index)),
                        MakeAttr({o.BarForeground, o.BarBackground}));
}

browser::PickerHooks FileSelectorPickerHooks(const FileProgram& program, DescriptionStore& store) {
  browser::PickerHooks hooks;
  hooks.loadDescriptions = [&store](browser::BrowserState& s) {
    LoadDescriptionFile(store, s.Program.CurrentDirectory.view(), s.FileMask.view(),
                        s.Program.ListedCount);
  };
  hooks.describe = [&store](const browser::BrowserState&, std::string_view fileName) {
    return DescriptionOf(store, fileName);
  };
  hooks.descriptionWidth = static_cast<int>(kDescriptionTextWidth);
  hooks.formatListLine = [&store](browser::BrowserState& s, const browser::FileEntry& e) {
    return FormatListLineLite(s, store, e);
  };
  hooks.drawCurrentEntry = [&store](browser::BrowserState& s, int index) {
    DrawCurrentEntryLite(s, store, index);
  };
  hooks.showMarkedStatus = [](browser::BrowserState& s) { browser::DrawMarkedStatus(s); };
  hooks.functionKeyLines = program.KeyLines;
  return hooks;
}

}  // namespace brixel::lispselect
