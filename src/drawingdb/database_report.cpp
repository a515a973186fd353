/*
 * Prints the marked drawing records as blocks of labelled lines. PrintDatabase asks for the
 * selection and the target, then walks the browser's entries and, for each file, the whole drawing
 * table, so the entries set the order of the output. RecordBlock only builds the lines; paging,
 * counting and error checks stay in the loop.
 */
#include "drawingdb/database_report.h"

#include <algorithm>

#include "browser/list_line.h"
#include "browser/report_frame.h"
#include "common/config_block.h"
#include "common/day_number.h"
#include "drawingdb/listed_records.h"
#include "kit/line_input.h"
#include "kit/strings.h"
#include "kit/windows.h"
#include "platform/machine.h"

namespace brixel::drawingdb {
namespace {

constexpr std::string_view kIndent = "     ";
constexpr int kBlocksPerPage = 5;

// Five blanks and a caption of 20 columns put the value in column 26.
std::string Label(std::string_view caption) {
  return std::string(kIndent) + kit::JustifyLeft(caption, 20);
}

// The values follow the order of the words in the ChooseWord prompt, so the two must change
// together.
enum Selection : int { GroupFiles = 1, AllFiles = 2, Abort = 3 };

}  // namespace

std::vector<std::string> RecordBlock(const browser::FileEntry& entry, const DrawingRecord& r) {
  std::vector<std::string> block{""};
  block.push_back(Label(config::FieldCaption(kFileNameCaption)) +
                  browser::ReportFileColumns(entry));
  block.push_back(Label(config::FieldCaption(kStartDateCaption)) +
                  FormatDayNumber(r.StartDate, dayformat::MonthDayFullYear));
  for (const FieldSpec& f : kFields) {
    if (f.reported) block.push_back(Label(CaptionOf(f.field)) + std::string(r[f.field]));
  }
  return block;
}

void PrintDatabase(browser::BrowserState& s, DrawingDatabase& db) {
  kit::SaveScreen(8);
  auto& console = platform::pc().console;
  console.clearScreen();
  int selection = GroupFiles;
  kit::ChooseWord(25, 10, "Print :  ", "^Group_Files All_Files ABORT", selection);
  const int count = ListedRecordCount(s.Program, db);
  if (selection != Abort) {
    if (selection == AllFiles) {
      for (int j = 1; j <= count; ++j) TableEntry(db.DrawingTable, j).Marked = 1;
    }
    console.clearScreen();
    const browser::ReportTarget target = browser::ChooseReportTarget(selection);
    browser::ReportOutput out;
    if (target != browser::ReportTarget::Abort &&
        out.Start(target, s.Program.CurrentDirectory.view(), {std::string(kIndent), {""}})) {
      int blocks = 0;
      int blocksOnPage = 0;
      // Keeps the index inside Entries even if EntryCount is larger than the array.
      const int entries = std::min<int>(s.EntryCount, static_cast<int>(s.Entries.size()));
      for (int i = 0; i < entries && !out.Failed(); ++i) {
        const browser::FileEntry& e = s.Entries[static_cast<std::size_t>(i)];
        if (browser::IsDirectory(e.Attr)) continue;
        const std::string key = browser::EntryName(e);
        for (int j = 1; j <= count && !out.Failed(); ++j) {
          const DrawingRecord& r = TableEntry(db.DrawingTable, j);
          if (r.Marked == 0 || r.FileName != key) continue;
          // Blocks are counted per page only on the printer. The sixth block raises the count to
          // 6, starts a new page and is itself counted as that page's first, hence the reset to 1.
          if (out.ToPrinter() && ++blocksOnPage > kBlocksPerPage) {
            blocksOnPage = 1;
            out.NewPage();
          }
          ++blocks;
          for (const std::string& line : RecordBlock(e, r)) out.Line(line);
        }
      }
      // Reached after a failed write too, but not when Start returned false.
      out.Finish(blocks);
    }
  }
  // Runs on every path, ABORT included, to match the SaveScreen at the top.
  kit::RestoreScreen(8);
  kit::DisposeScreen(8);
}

}  // namespace brixel::drawingdb
