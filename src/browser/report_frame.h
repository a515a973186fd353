#pragma once
// The frame that every printed list of the browser's files shares: the "Print to:" dialog,
// the printer check, DRAWINGS.PRN in the listed directory or the printer LPT1, the path line,
// the page line and page breaks, the total line, the closing form feed, and what a failure
// shows. Every line ends CR LF; the page line and the form feeds have no line end, so that
// the path line continues the page line.
//
// A list of the files with their descriptions gives only what differs, and gets the dialog,
// the entry walk (list order, directories skipped), the paging (55 file lines on page 1, 56
// on later pages) and the totals:
//
//   FileReportLayout layout;                  // the drawing selectors' report as it stands
//   layout.Indent = "";                       // the file selectors' report: no indent,
//   layout.RuleWidth = 78;                    // a longer rule,
//   layout.DescriptionWidth = 40;             // 40-character descriptions (column 40 on),
//   layout.Screen = ReportScreen::Caller;     // the caller saves, clears and restores
//   layout.Describe = [&](std::string_view fileName) { return DescriptionOf(fileName); };
//   PrintFileReport(s, layout);
//
// A report of its own blocks (the database report) builds on the pieces: the dialog
// (ChooseReportTarget), then a ReportOutput that it starts, fills with Line and NewPage, and
// finishes.
//
// Failures end no program and lose nothing: a printer that is not ready shows "The printer is
// not ready:" / "LPT1", a DRAWINGS.PRN that cannot be created, written or closed, or a printer
// write that fails (or a printer program that fails at the end of the report), shows "The file
// could not be written:" with the file's DOS path (or LPT1), each with "Press any key."
// (kit::ShowFailureScreen); after the key the report is given up. The report goes to
// DRAWINGS.PRN through a platform::FileReplacement: it takes the place of an earlier report
// only when it is whole, so that no part of a report passes for the whole and a failure leaves
// the earlier one (or a read-only one) as it was.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "browser/browser_state.h"
#include "browser/file_entry.h"
#include "platform/dos.h"

namespace brixel::browser {

inline constexpr std::string_view kReportFileName = "DRAWINGS.PRN";

// The answers of the "Print to:" dialog.
enum class ReportTarget : std::uint8_t { Disk = 1, Printer = 2, Abort = 3 };

// LPT1 is ready: not busy, selected, paper present, no I/O error.
bool PrinterReady();

// directory (CurrentDirectory: no closing backslash, "C:" at a root) + "\DRAWINGS.PRN".
std::string ReportFilePath(std::string_view directory);

// "Print to:  " at (25, 10) with DISK, PRINTER and ABORT below one another at column 36, the
// highlight starting on word preset (1..3); Enter and Esc take the highlighted word. The
// screen is not cleared here.
ReportTarget ChooseReportTarget(int preset);

// What stands around the body of a report: the indent of the path, page and total lines, and
// the header lines after the path line (on every printer page too).
struct ReportFrame {
  std::string Indent = "     ";
  std::vector<std::string> HeaderLines;
};

// One report on its way to DRAWINGS.PRN or the printer. Once a write has failed nothing more
// is written and Failed() is true; Finish shows the failure.
class ReportOutput {
 public:
  ReportOutput() = default;
  ReportOutput(const ReportOutput&) = delete;
  ReportOutput& operator=(const ReportOutput&) = delete;

  // Disk: creates the report file in directory and writes the header. Printer: checks that
  // it is ready, then page 1's page line and header. False when nothing can be written, after
  // the failure screen has had its key; target must not be Abort.
  bool Start(ReportTarget target, std::string_view directory, ReportFrame frame);
  // text + CR LF.
  void Line(std::string_view text);
  // On the printer: a form feed, then the next page's page line and header.
  void NewPage();
  // The empty line, Indent + "Total Files: " + total, on the printer a form feed; closes the
  // file. A failure on the way shows its screen (one key); false then.
  bool Finish(int total);

  bool Failed() const { return failed_; }
  bool ToPrinter() const { return target_ == ReportTarget::Printer; }
  int PageNumber() const { return page_; }

 private:
  void Write(std::string_view bytes);
  void Header();
  bool GiveUp();

  ReportTarget target_ = ReportTarget::Abort;
  ReportFrame frame_;
  std::string directory_;
  std::string path_;  // the report file's DOS path
  platform::FileReplacement report_;
  bool failed_ = false;
  int page_ = 0;
};

// How a report treats the screen: Own keeps it in slot 8, clears it for the dialog and puts
// it back at the end; Caller leaves all of that to the caller (the dialog is drawn on the
// screen the caller prepared).
enum class ReportScreen : std::uint8_t { Own, Caller };

// The layout of a list of the files with their descriptions. The file line is Indent, the
// name in 12, the size right-justified in 8 (a longer number keeps its first 8 digits), four
// blanks, the date ("Feb 03,2001"; no month text outside 1..12), four blanks and the
// description, cut to DescriptionWidth and not filled. The defaults are the drawing
// selectors' report.
struct FileReportLayout {
  std::string_view Indent = "     ";
  // Header line 3 after the indent; its words stand over the file line's columns.
  std::string_view Heading = "FILE NAME      SIZE     DATE           DESCRIPTION";
  int RuleWidth = 73;  // header line 4: that many "="
  int DescriptionWidth = 50;
  ReportScreen Screen = ReportScreen::Own;
  // The description of a listed file by its name as DOS spells it ("A.DWG", "README"); ''
  // when there is none. Empty: every description is blank.
  std::function<std::string(std::string_view fileName)> Describe;
};

// The name, size and date columns of an entry's report line, without indent (39 characters,
// 35 when the month is not 1..12): "A.DWG           2000    Feb 03,2001    ".
std::string ReportFileColumns(const FileEntry& e);

// The dialog, then the list of the files of the entry list in list order (ascending whatever
// the display direction; directories get no line) into DRAWINGS.PRN or on the printer.
void PrintFileReport(const BrowserState& s, const FileReportLayout& layout);

// The drawing selectors' report (F8, MAIN "F"): descriptions from the picker's describe hook.
void PrintFileDescriptions(BrowserState& s);

}  // namespace brixel::browser
