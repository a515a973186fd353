/*
 * Wraps the drawing database in a set of callbacks that the copy, move, rename and erase
 * operations run over. The callbacks hold db by reference and work on the table of the last load,
 * so a load comes before describing, changing or renaming records. putDescription and
 * renameRecords change only the table in memory; save is what writes it to disk.
 */
#include "drawingdb/file_store.h"

#include "drawingdb/picker_hooks.h"
#include "fileops/tagged_files.h"

namespace brixel::drawingdb {

fileops::DescriptionStore DrawingFileStore(DrawingDatabase& db) {
  fileops::DescriptionStore store;
  store.load = [&db](browser::BrowserState& s, std::string_view directory,
                     browser::OverLimit overLimit) {
    LoadDrawingDatabase(s.Program, db, directory, s.FileMask.view(), overLimit);
  };
  store.save = [&db](browser::BrowserState& s, std::string_view directory) {
    return SaveDrawingDatabase(s.Program, db, directory);
  };
  store.describe = [&db](const browser::BrowserState& s, std::string_view fileName) {
    return DescriptionOf(s.Program, db, fileName);
  };
  store.putDescription = [&db](browser::BrowserState& s, std::string_view fileName,
                               std::string_view description) {
    const int count = DrawingsInUse(s.Program);
    bool found = false;
    // The loop runs on after a match, so duplicates of a name all get the same text.
    for (int i = 1; i <= count; ++i) {
      DrawingRecord& r = TableEntry(db.DrawingTable, i);
      if (r.FileName != fileName) continue;
      r.Set(Field::Description, description);
      found = true;
    }
    if (found) return true;
    // The records a save keeps for unlisted files count towards the 90 as well.
    if (SavedRecordCount(s.Program, db, db.TableDirectory.view()) >= kMaxDrawings) return false;
    // SavedRecordCount includes the table's own records, so count is at most 89 here and the new
    // entry stays within 1..90. With 80 in the table and 10 kept from the file the sum is 90 and
    // the description is refused.
    DrawingRecord& added = TableEntry(db.DrawingTable, count + 1);
    added = EmptyRecord(fileName);
    added.Set(Field::Description, description);
    s.Program.DrawingCount = static_cast<std::int8_t>(count + 1);
    return true;
  };
  store.renameRecords = [&db](browser::BrowserState& s, std::string_view oldName,
                              std::string_view newName) {
    const int count = DrawingsInUse(s.Program);
    for (int i = 1; i <= count; ++i) {
      DrawingRecord& r = TableEntry(db.DrawingTable, i);
      if (r.FileName == oldName) r.FileName = newName;
    }
  };
  return store;
}

void PlugDrawingFileOperations(browser::CommandSubsystems& subsystems, DrawingDatabase& db,
                               fileops::LocatorState& locator) {
  // Each command keeps its own copy of ops, but the copies lead to the same db and locator, which
  // must both outlive the commands.
  const fileops::FileOperations ops{fileops::kDrawingProfile, DrawingFileStore(db), &locator};
  subsystems.copyTaggedFiles = [ops](browser::BrowserState& s, browser::MenuState& m) {
    fileops::CopyTaggedFiles(s, m, ops);
  };
  subsystems.moveTaggedFiles = [ops](browser::BrowserState& s, browser::MenuState& m) {
    fileops::MoveTaggedFiles(s, m, ops);
  };
  subsystems.renameTaggedFiles = [ops](browser::BrowserState& s) {
    fileops::RenameTaggedFiles(s, ops);
  };
  subsystems.deleteTaggedFiles = [ops](browser::BrowserState& s) {
    fileops::DeleteTaggedFiles(s, ops);
  };
}

}  // namespace brixel::drawingdb
