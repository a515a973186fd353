#pragma once
// The new drawing's record: appended to the drawing table, filled in with the new-record form
// and saved with the database of the directory the browser showed last.
#include <string_view>

#include "browser/selector_state.h"
#include "drawingdb/drawing_database.h"
#include "newdrawing/title_block.h"

namespace brixel::newdrawing {

// The fields of a record that the title block carries; the start date as DD/MM/YYYY.
TitleBlockRecord TitleBlockRecordOf(const drawingdb::DrawingRecord& record);

// Runs the record form for the drawing name and returns the fields the title block carries.
TitleBlockRecord EnterNewRecord(browser::SelectorState& state, drawingdb::DrawingDatabase& db,
                                std::string_view name);

}  // namespace brixel::newdrawing
