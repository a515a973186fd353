/*
 * Connects the drawing database to the picker and the command layer through callbacks that share
 * one db. Loads bring the file into the table and reset the picker's marks, lookups read
 * descriptions out of the table, and tagging writes Marked flags back into it. The callbacks hold
 * references, so the database must live as long as the hooks and commands.
 */
#include "drawingdb/picker_hooks.h"

#include "browser/list_line.h"
#include "drawingdb/database_report.h"
#include "drawingdb/description_panel.h"
#include "drawingdb/field_search.h"
#include "drawingdb/listed_records.h"
#include "drawingdb/matched_drawings.h"
#include "drawingdb/record_forms.h"

namespace brixel::drawingdb {

std::string DescriptionOf(const browser::SelectorState& state, const DrawingDatabase& db,
                          std::string_view fileName) {
  std::string description;
  // A table left by another directory counts as 0 records, so the result is then empty rather than
  // the text of a file with the same name elsewhere.
  const int count = ListedRecordCount(state, db);
  for (int i = 1; i <= count; ++i) {
    const DrawingRecord& r = TableEntry(db.DrawingTable, i);
    if (r.FileName == fileName) description = r[Field::Description];
  }
  return description;
}

browser::PickerHooks DrawingDatabasePickerHooks(DrawingDatabase& db) {
  browser::PickerHooks hooks;
  hooks.loadDescriptions = [&db](browser::BrowserState& s) {
    LoadDrawingDatabase(s.Program, db, s.Program.CurrentDirectory.view(), s.FileMask.view());
    // The load empties the tag list: no entry may still show as tagged.
    browser::ClearEntryMarks(s);
  };
  hooks.describe = [&db](const browser::BrowserState& s, std::string_view fileName) {
    return DescriptionOf(s.Program, db, fileName);
  };
  hooks.showMarkedStatus = [](browser::BrowserState& s) { browser::DrawMarkedStatus(s); };
  hooks.showDescriptionPanel = [&db](browser::BrowserState& s, std::string_view fileName) {
    ShowDescriptionPanel(s.Program, db, fileName);
  };
  // Matches the width of the Description row in kFields; the two change together.
  hooks.descriptionWidth = 50;
  return hooks;
}

browser::RecordMarks DrawingRecordMarks(browser::SelectorState& state, DrawingDatabase& db) {
  browser::RecordMarks marks;
  marks.markNamed = [&state, &db](std::string_view fileName, bool marked) {
    // Goes by the entries in use rather than ListedRecordCount, so flags change even when the
    // table belongs to another directory.
    const int count = DrawingsInUse(state);
    for (int i = 1; i <= count; ++i) {
      DrawingRecord& r = TableEntry(db.DrawingTable, i);
      if (r.FileName == fileName) r.Marked = marked ? 1 : 0;
    }
  };
  marks.markAll = [&state, &db](bool marked) {
    const int count = DrawingsInUse(state);
    for (int i = 1; i <= count; ++i) TableEntry(db.DrawingTable, i).Marked = marked ? 1 : 0;
  };
  return marks;
}

void PlugDrawingDatabase(browser::CommandSubsystems& subsystems, browser::SelectorState& state,
                         DrawingDatabase& db) {
  // Set before tagByFieldValue, whose lambda copies recordMarks when it is created. The marks work
  // on state while the other commands use s.Program, so state must be the Program of the browser
  // the commands run on.
  subsystems.recordMarks = DrawingRecordMarks(state, db);
  subsystems.editMarkedRecords = [&db](browser::BrowserState& s) {
    EditMarkedRecords(s.Program, db);
  };
  subsystems.tagByFieldValue = [&db, marks = subsystems.recordMarks](
                                   browser::BrowserState& s, char field, std::string_view value) {
    TagByFieldValue(s, db, field, value, marks);
  };
  subsystems.pickMatchedDrawing = [&db](browser::BrowserState& s) {
    return PickMatchedDrawing(s, db);
  };
  subsystems.printDatabase = [&db](browser::BrowserState& s) { PrintDatabase(s, db); };
  subsystems.loadDrawingDatabase = [&db](browser::BrowserState& s) {
    LoadDrawingDatabase(s.Program, db, s.Program.CurrentDirectory.view(), s.FileMask.view());
    // The load empties the tag list: no entry may still show as tagged.
    browser::ClearEntryMarks(s);
  };
}

}  // namespace brixel::drawingdb
