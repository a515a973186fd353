#pragma once
// The search by field value: every record that holds the value is marked, and the listed
// files of the marked records are tagged and drawn tagged.
#include <string_view>

#include "browser/browser_state.h"
#include "browser/tags.h"
#include "drawingdb/drawing_database.h"

namespace brixel::drawingdb {

// letter: a field's search letter (kFields) marks the records that hold value in it; "T"
// marks every record; "6" tags every listed file (with marks, the record marks to keep in
// step). Records marked before stay marked. Only a record whose name is a file the picker
// lists gets a tag slot; one that finds every slot in use is unmarked again and not drawn
// tagged.
void TagByFieldValue(browser::BrowserState& s, DrawingDatabase& db, char letter,
                     std::string_view value, const browser::RecordMarks& marks = {});

}  // namespace brixel::drawingdb
