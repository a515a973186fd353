/*
 * Builds a text report line by line and sends it to a disk file or the printer. PrintFileReport
 * asks for the target, then drives one ReportOutput: Start writes the first header, Line and
 * NewPage add the body, and Finish closes the report. The bytes pass through Write, which keeps
 * the first failure in failed_ and drops what follows, so a caller need not check each line.
 * GiveUp shows a write failure, from Start or from Finish; Finish must therefore not follow a
 * Start that returned false.
 */
#include "browser/report_frame.h"

#include <algorithm>
#include <array>

#include "browser/list_line.h"
#include "kit/line_input.h"
#include "kit/message_screen.h"
#include "kit/strings.h"
#include "kit/windows.h"
#include "platform/machine.h"

namespace brixel::browser {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kFormFeed = "\f";
constexpr std::string_view kPrinterName = "LPT1";
constexpr std::string_view kNotWritten = kit::kFileNotWritten;
constexpr std::string_view kNotReady = "The printer is not ready:";

constexpr std::array<std::string_view, 12> kMonths{"Jan ", "Feb ", "Mar ", "Apr ", "May ", "Jun ",
                                                   "Jul ", "Aug ", "Sep ", "Oct ", "Nov ", "Dec "};

// Page 1 carries 55 file lines: the 56th counted line starts a page and is not counted on it.
constexpr int kPageBreakCount = 56;

}  // namespace

bool PrinterReady() {
  return platform::pc().printer.ready();
}

std::string ReportFilePath(std::string_view directory) {
  return std::string(directory) + "\\" + std::string(kReportFileName);
}

ReportTarget ChooseReportTarget(int preset) {
  int choice = preset;
  // The position of the chosen word becomes the enum value, so the words must stay in the order of
  // ReportTarget: DISK 1, PRINTER 2, ABORT 3.
  return static_cast<ReportTarget>(
      kit::ChooseWord(25, 10, "Print to:  ", "^DISK PRINTER ABORT", choice));
}

bool ReportOutput::Start(ReportTarget target, std::string_view directory, ReportFrame frame) {
  target_ = target;
  frame_ = std::move(frame);
  directory_ = directory;
  if (target_ == ReportTarget::Printer) {
    if (!PrinterReady()) {
      kit::ShowFailureScreen(kNotReady, kPrinterName);
      return false;
    }
    // Set before Header, which prints the number; a disk report stays at 0 and gets no page line.
    page_ = 1;
  } else {
    path_ = ReportFilePath(directory);
    if (platform::pc().dos.replace(path_, report_) != platform::doserr::Ok) {
      kit::ShowFailureScreen(kNotWritten, path_);
      return false;
    }
  }
  Header();
  // GiveUp returns false on both of its paths, so a header that failed makes Start return false.
  return !failed_ || GiveUp();
}

void ReportOutput::Write(std::string_view bytes) {
  // Nothing sets failed_ back to false, so one ReportOutput serves one report. Empty text is no
  // write at all: Line("") sends just CR LF.
  if (failed_ || bytes.empty()) return;
  if (target_ == ReportTarget::Printer) {
    failed_ = !platform::pc().printer.write(bytes);
    return;
  }
  std::size_t written = 0;
  const int err = report_.file().write(bytes.data(), bytes.size(), written);
  // DOS reports a full disk as a short count without an error code, so the count must be compared
  // too.
  failed_ = err != platform::doserr::Ok || written != bytes.size();
}

void ReportOutput::Line(std::string_view text) {
  Write(text);
  Write(kLineEnd);
}

void ReportOutput::Header() {
  if (target_ == ReportTarget::Printer)
    Write(frame_.Indent + "Page: " + kit::LongToText(page_) + std::string(8, ' '));
  // The backslash closes a directory kept without one: "C:" prints as "C:\" and "C:\DWG" as
  // "C:\DWG\".
  Line(frame_.Indent + "FILE PATH: " + std::string(directory_) + "\\");
  for (const std::string& l : frame_.HeaderLines) Line(l);
}

void ReportOutput::NewPage() {
  if (target_ != ReportTarget::Printer) return;
  Write(kFormFeed);
  ++page_;
  Header();
}

bool ReportOutput::Finish(int total) {
  // After an earlier failure these writes do nothing, and control still reaches GiveUp below.
  Line("");
  Line(frame_.Indent + "Total Files: " + kit::LongToText(total));
  if (target_ == ReportTarget::Printer) {
    Write(kFormFeed);
    // A printer program that failed printed nothing the user can count on.
    if (!failed_ && !platform::pc().printer.endJob()) failed_ = true;
    return failed_ ? GiveUp() : true;
  }
  // The report takes the place of an earlier one only when it is whole.
  if (!failed_ && report_.commit() != platform::doserr::Ok) failed_ = true;
  return failed_ ? GiveUp() : true;
}

bool ReportOutput::GiveUp() {
  if (target_ == ReportTarget::Printer) {
    (void)platform::pc().printer.endJob();
    kit::ShowFailureScreen(kNotWritten, kPrinterName);
    return false;
  }
  // A cut-off report would pass for the whole one: it goes, and an earlier one stays.
  report_.abandon();
  kit::ShowFailureScreen(kNotWritten, path_);
  return false;
}

std::string ReportFileColumns(const FileEntry& e) {
  // The upper 16 bits hold the DOS date: years since 1980 in 7 bits, month in 4, day in 5. A date
  // word of 2A43h gives 21, 2 and 3, printed as "Feb 03,2001". Unsigned, because years from 2044
  // on set the top bit and a signed shift would make them negative.
  const auto t = static_cast<std::uint32_t>(e.Time);
  const int year = 1980 + static_cast<int>(t >> 25);
  const int month = static_cast<int>((t >> 21) & 0x0F);
  const int day = static_cast<int>((t >> 16) & 0x1F);
  std::string s = kit::JustifyLeft(e.Name.str() + "." + e.Ext.str(), 12);
  s += kit::JustifyRight(kit::LongToText(e.Size), 8);
  s += "    ";
  if (month >= 1 && month <= 12) s += kMonths[static_cast<std::size_t>(month - 1)];
  s += kit::JustifyRight(kit::LongToText(day), 2, '0');
  s += ",";
  s += kit::LongToText(year);
  s += "    ";
  return s;
}

void PrintFileReport(const BrowserState& s, const FileReportLayout& layout) {
  const bool ownScreen = layout.Screen == ReportScreen::Own;
  if (ownScreen) {
    kit::SaveScreen(8);
    platform::pc().console.clearScreen();
  }
  const ReportTarget target = ChooseReportTarget(1);
  ReportOutput out;
  const std::string indent(layout.Indent);
  ReportFrame frame{indent,
                    {"", indent + std::string(layout.Heading),
                     std::string(static_cast<std::size_t>(layout.RuleWidth), '=')}};
  if (target != ReportTarget::Abort &&
      out.Start(target, s.Program.CurrentDirectory.view(), std::move(frame))) {
    int total = 0;
    int lineCount = 0;
    // The smaller of the two counts keeps the index inside Entries.
    const int count = std::min<int>(s.EntryCount, static_cast<int>(s.Entries.size()));
    for (int i = 0; i < count && !out.Failed(); ++i) {
      const FileEntry& e = s.Entries[static_cast<std::size_t>(i)];
      if (IsDirectory(e.Attr)) continue;
      std::string line = indent + ReportFileColumns(e);
      if (layout.Describe) {
        const std::string d = layout.Describe(EntryName(e));
        // A negative width would turn into a huge unsigned length and keep the whole text; it
        // counts as 0 instead.
        line += d.substr(0, static_cast<std::size_t>(std::max(layout.DescriptionWidth, 0)));
      }
      ++total;
      // The count runs for the printer only. File 56 turns the page and is printed there
      // uncounted, so page 2 holds files 56 to 111 and file 112 opens page 3.
      if (out.ToPrinter() && ++lineCount == kPageBreakCount) {
        lineCount = 0;
        out.NewPage();
      }
      out.Line(line);
    }
    // Also called when the loop stopped on a failure, since this is where the user is told of it.
    out.Finish(total);
  }
  if (ownScreen) {
    kit::RestoreScreen(8);
    kit::DisposeScreen(8);
  }
}

void PrintFileDescriptions(BrowserState& s) {
  FileReportLayout layout;
  if (s.Picker.describe) {
    layout.Describe = [&s](std::string_view fileName) { return s.Picker.describe(s, fileName); };
  }
  PrintFileReport(s, layout);
}

}  // namespace brixel::browser
