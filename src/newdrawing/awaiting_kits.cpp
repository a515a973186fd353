// Interim while the drawing database's record form is written: no record is appended.
// Replaced by the real record step.
#include "newdrawing/new_record.h"

namespace brixel::newdrawing {

TitleBlockRecord EnterNewRecord(browser::SelectorState&, drawingdb::DrawingDatabase&,
                                std::string_view) {
  return {};
}

}  // namespace brixel::newdrawing
