#pragma once
// Which records the searches, the value lists and the matched list may use: those of the
// listed directory only, and of them only the ones that name a file the picker lists.
#include <string_view>

#include "browser/browser_state.h"
#include "browser/selector_state.h"
#include "drawingdb/drawing_database.h"

namespace brixel::drawingdb {

// Entries 1..n of DrawingTable describe the listed directory (CurrentDirectory). A table
// that another directory's load left (the small header lists without loading) gives 0.
int ListedRecordCount(const browser::SelectorState& state, const DrawingDatabase& db);

// The index of the listed entry that is a file (not a directory) named fileName as DOS
// spells it; 0 when the picker lists no such file.
int ListedFileIndex(const browser::BrowserState& s, std::string_view fileName);

}  // namespace brixel::drawingdb
