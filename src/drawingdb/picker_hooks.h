#pragma once
// How the drawing database plugs into the shared picker: the full header reloads it, the
// description view and the panel read it, and tagging marks its records.
#include <string>
#include <string_view>

#include "browser/browser_state.h"
#include "browser/commands.h"
#include "browser/tags.h"
#include "drawingdb/drawing_database.h"

namespace brixel::drawingdb {

// The Description of the record of fileName; the last of several records of that name
// decides, and '' when there is none.
std::string DescriptionOf(const browser::SelectorState& state, const DrawingDatabase& db,
                          std::string_view fileName);

// loadDescriptions (LoadDrawingDatabase of CurrentDirectory with the browser's mask),
// describe, the marked-files status line and the description panel. db must outlive the
// hooks.
browser::PickerHooks DrawingDatabasePickerHooks(DrawingDatabase& db);

// The Marked flags of the records, for ToggleTag, TagAllFiles and UntagAllFiles.
browser::RecordMarks DrawingRecordMarks(browser::SelectorState& state, DrawingDatabase& db);

// The command layer's database pieces: the record marks, the edit form of the marked records
// (describe, Edit Data Base, Setup Data Base), the search by field value, the matched-drawings
// list and the reload after an erase.
void PlugDrawingDatabase(browser::CommandSubsystems& subsystems, browser::SelectorState& state,
                         DrawingDatabase& db);

}  // namespace brixel::drawingdb
