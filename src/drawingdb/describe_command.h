#pragma once
// The browser commands that open the edit form: describe (F2, and "E - Edit File " of the
// MAIN menu, pick "7") and Edit Data Base (pick "9").
#include "browser/browser_state.h"
#include "drawingdb/drawing_database.h"

namespace brixel::drawingdb {

// OperationLabel "Describe"; toggles the tag of the file under the bar; the edit form on every
// marked record; untags everything and redraws the entry under the bar.
void DescribeFile(browser::BrowserState& s, DrawingDatabase& db);

// Tags the file under the bar when nothing is tagged; the edit form on every marked record;
// untags everything.
void EditDatabase(browser::BrowserState& s, DrawingDatabase& db);

}  // namespace brixel::drawingdb
