#include "newdrawing/new_record.h"
#include "drawingdb/record_forms.h"

namespace brixel::newdrawing {

TitleBlockRecord EnterNewRecord(browser::SelectorState& state, drawingdb::DrawingDatabase& db,
                                std::string_view name) {
  // No mask of our own: the record form lists with the start mask when it must load.
  return TitleBlockRecordOf(drawingdb::EnterNewDrawingRecord(state, db, name, {}));
}

}  // namespace brixel::newdrawing
