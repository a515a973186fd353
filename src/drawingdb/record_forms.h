#pragma once
// The two full-screen forms of the drawing records: the new-record form of a drawing about
// to be begun, and the edit form shown for every marked record in turn. Both save the
// database when they end, whatever key ended the form.
#include <string_view>

#include "browser/selector_state.h"
#include "drawingdb/drawing_database.h"

namespace brixel::drawingdb {

inline constexpr std::string_view kFormHint = "Press F10 to SAVE input <Esc> to Abort";

// Appends the record of the drawing path names (its name + ".DWG", cut to 12; StartDate
// today), runs the new-record form on it and saves the database. The record goes into the
// database of the directory path names: that of CurrentDirectory when path names none (or
// none that exists), else that directory's, loaded with mask first. When that table holds a
// record of the name already, the form runs on that record as stored and no record is added.
// With 90 records already in the table no record is added: a note says so and the form
// still runs on a scratch record. Returns the record as the form left it.
DrawingRecord EnterNewDrawingRecord(browser::SelectorState& state, DrawingDatabase& db,
                                    std::string_view path, std::string_view mask);

// Runs the edit form on every marked record in table order (each ends unmarked) and saves the
// database of CurrentDirectory, also when nothing was marked. The screen is kept in slot 8
// and put back at the end.
void EditMarkedRecords(browser::SelectorState& state, DrawingDatabase& db);

}  // namespace brixel::drawingdb
