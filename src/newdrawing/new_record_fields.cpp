/*
 * Builds the title block's copy of a drawing record: the start date formatted as text, the kFields
 * entries copied.
 */
#include "common/day_number.h"
#include "newdrawing/new_record.h"

namespace brixel::newdrawing {

TitleBlockRecord TitleBlockRecordOf(const drawingdb::DrawingRecord& r) {
  TitleBlockRecord t;
  t.StartDate = FormatDayNumber(r.StartDate, dayformat::DayMonthFullYear);
  for (const drawingdb::FieldSpec& f : drawingdb::kFields) t[f.field] = r[f.field];
  return t;
}

}  // namespace brixel::newdrawing
