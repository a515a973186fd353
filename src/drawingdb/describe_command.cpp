/*
 * Both commands run the edit form on the marked records and then clear the tags, using one set of
 * record marks for tagging and untagging.
 */
#include "drawingdb/describe_command.h"

#include "browser/picker_page.h"
#include "browser/tags.h"
#include "drawingdb/picker_hooks.h"
#include "drawingdb/record_forms.h"

namespace brixel::drawingdb {

void DescribeFile(browser::BrowserState& s, DrawingDatabase& db) {
  const browser::RecordMarks marks = DrawingRecordMarks(s.Program, db);
  s.Program.OperationLabel = "Describe";
  browser::ToggleTag(s, marks);
  EditMarkedRecords(s.Program, db);
  browser::UntagAllFiles(s, marks);
  browser::DrawCurrentEntry(s, s.Current);
}

void EditDatabase(browser::BrowserState& s, DrawingDatabase& db) {
  const browser::RecordMarks marks = DrawingRecordMarks(s.Program, db);
  // Tags the user has set stand as the choice; toggling then could take the file under the bar out
  // of it.
  if (s.Program.TagCount == 0) browser::ToggleTag(s, marks);
  EditMarkedRecords(s.Program, db);
  browser::UntagAllFiles(s, marks);
}

}  // namespace brixel::drawingdb
