/*
 * Fills in a layout for the browser's shared file report and runs it, taking each description from
 * the store already in memory.
 */
#include "lispselect/description_report.h"

#include "browser/report_frame.h"

namespace brixel::lispselect {

void PrintFileDescriptionsLite(FileSelectorCommands& c, browser::BrowserState& s) {
  browser::FileReportLayout layout;
  layout.Indent = "";
  layout.RuleWidth = 78;
  layout.DescriptionWidth = static_cast<int>(kDescriptionTextWidth);
  layout.Screen = browser::ReportScreen::Caller;
  // A name without a record in the table gives an empty description.
  layout.Describe = [&c](std::string_view fileName) { return DescriptionOf(c.Store, fileName); };
  browser::PrintFileReport(s, layout);
}

}  // namespace brixel::lispselect
