/*
 * Keeps the searches and lists to records that belong to the picker's listing, tested by directory
 * and by file name.
 */
#include "drawingdb/listed_records.h"

#include "browser/entry_list.h"
#include "browser/list_line.h"
#include "browser/picker_page.h"

namespace brixel::drawingdb {

int ListedRecordCount(const browser::SelectorState& state, const DrawingDatabase& db) {
  // While TableDirectory is empty there is nothing to compare, and the count is used as it stands.
  if (!db.TableDirectory.empty() && !TableIsOf(db, state.CurrentDirectory.view())) return 0;
  return DrawingsInUse(state);
}

int ListedFileIndex(const browser::BrowserState& s, std::string_view fileName) {
  for (int i = 1; i <= s.EntryCount; ++i) {
    if (browser::IsDirectory(browser::NodeAt(s, i).Attr)) continue;
    if (browser::EntryFileName(s, i) == fileName) return i;
  }
  return 0;
}

}  // namespace brixel::drawingdb
