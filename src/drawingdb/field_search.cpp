/*
 * Marks the records that match a search, then turns marks into picker tags and redraws the list.
 * The second pass reads every marked record, not just the new matches, so successive searches add
 * up. Three places are kept in step: the record's Marked, the program's TagList and the list
 * entry's Mark.
 */
#include "drawingdb/field_search.h"

#include <optional>

#include "browser/entry_list.h"
#include "browser/list_line.h"
#include "browser/picker_page.h"
#include "drawingdb/listed_records.h"

namespace brixel::drawingdb {
namespace {

bool TagListHolds(const browser::SelectorState& p, std::string_view name) {
  for (int i = 1; i <= p.TagCount; ++i)
    if (p.TagList[static_cast<std::size_t>(i)].Name == name) return true;
  return false;
}

}  // namespace

void TagByFieldValue(browser::BrowserState& s, DrawingDatabase& db, char letter,
                     std::string_view value, const browser::RecordMarks& marks) {
  browser::SelectorState& p = s.Program;
  p.ProceedFlag = false;
  if (letter == '6') {
    browser::TagAllFiles(s, marks);
    return;
  }
  const int count = ListedRecordCount(p, db);
  // Letters without a field, 'T' among them, give no value here, so the comparison with value is
  // skipped for them.
  const std::optional<Field> field = FieldOfLetter(letter);
  for (int i = 1; i <= count; ++i) {
    DrawingRecord& r = TableEntry(db.DrawingTable, i);
    if (letter == 'T') r.Marked = 1;
    if (field && r[*field] == value) r.Marked = 1;
  }

  bool anyMarked = false;
  for (int i = 1; i <= count; ++i) {
    DrawingRecord& r = TableEntry(db.DrawingTable, i);
    if (r.Marked == 0) continue;
    anyMarked = true;
    // Directories, hidden files and the database itself are never tagged: they get no slot.
    const int entry = ListedFileIndex(s, r.FileName.view());
    if (entry == 0) continue;
    // The name is looked up first so that a repeated search does not spend a second slot on it.
    if (!TagListHolds(p, r.FileName.view()) && !browser::AddTag(p, r.FileName.view())) {
      // Every slot in use: the file stays untagged, as Tab would leave it.
      r.Marked = 0;
      continue;
    }
    browser::NodeAt(s, entry).Mark = 1;
  }

  if (anyMarked) {
    for (int i = 1; i <= s.EntryCount; ++i) {
      if (browser::IsDirectory(browser::NodeAt(s, i).Attr)) continue;
      if (browser::NodeAt(s, i).Mark == 1)
        browser::DrawTaggedEntry(s, i);
      else if (i == s.Current)
        browser::DrawCurrentEntry(s, i);
      else
        browser::DrawEntry(s, i);
    }
  }
  browser::ShowMarkedStatus(s);
}

}  // namespace brixel::drawingdb
