#pragma once
// The database report: one block of labelled fields for every marked record of a listed
// drawing, into DRAWINGS.PRN or on the printer, five blocks a printer page, in the frame of
// the file-descriptions report (browser/report_frame.h).
#include <string>
#include <vector>

#include "browser/browser_state.h"
#include "drawingdb/drawing_database.h"
#include "drawingdb/drawing_record.h"

namespace brixel::drawingdb {

// The lines of a record's block: an empty line, then File Name (the report line's name, size
// and date columns of entry), Start Date (MM/DD/YYYY) and the reported fields of kFields in
// record order, each as five blanks, the field's caption left-justified in 20 and the value
// as stored.
std::vector<std::string> RecordBlock(const browser::FileEntry& entry, const DrawingRecord& r);

// "Print :  " Group_Files (the marked records) / All_Files (every record marked first) /
// ABORT, then the "Print to:" dialog with the highlight on DISK after Group_Files and on
// PRINTER after All_Files. Records are printed in list order (ascending whatever the display
// direction), a listed file once for each marked record of its name. Marks are left as they
// are (All_Files leaves every record marked); the caller clears them.
void PrintDatabase(browser::BrowserState& s, DrawingDatabase& db);

}  // namespace brixel::drawingdb
