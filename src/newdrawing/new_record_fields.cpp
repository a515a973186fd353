/*
 * Copies the title block's fields out of a database record, turning the start date's day number
 * into text on the way.
 */
#include "common/day_number.h"
#include "newdrawing/new_record.h"

namespace brixel::newdrawing {

TitleBlockRecord TitleBlockRecordOf(const drawingdb::DrawingRecord& r) {
  // A field added to TitleBlockRecord keeps its default until it is copied here.
  TitleBlockRecord t;
  t.StartDate = FormatDayNumber(r.StartDate, dayformat::DayMonthFullYear);
  t.Description = r.Description.str();
  t.DrawingNo = r.DrawingNo.str();
  t.DrawingTitle = r.DrawingTitle.str();
  t.MiscNotes = r.MiscNotes.str();
  t.NumProject = r.NumProject.str();
  t.ProjectName = r.ProjectName.str();
  t.ProjectEng = r.ProjectEng.str();
  t.Draftsman = r.Draftsman.str();
  t.Department = r.Department.str();
  t.Group = r.Group.str();
  return t;
}

}  // namespace brixel::newdrawing
