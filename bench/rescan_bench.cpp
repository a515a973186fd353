// A rescan of the listed directory with its description store, in the program itself: the
// directory read twice, sorted, the window and full header drawn (which reloads the store)
// and the first page shown. PRENDAK with 325 files and a LISPFILE.DAT of 325 descriptions
// stands beside KORVEN with 90 drawings and a DRAWINGS.DAT of 90 records.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "browser/browser_state.h"
#include "browser/entry_list.h"
#include "browser/picker_page.h"
#include "browser/picker_window.h"
#include "browser/selector_defaults.h"
#include "drawingdb/drawing_database.h"
#include "drawingdb/picker_hooks.h"
#include "kit/toolkit.h"
#include "lispselect/defaults_lite.h"
#include "lispselect/description_file.h"
#include "lispselect/picker_hooks_lite.h"
#include "platform/machine.h"
#include "support/bench_report.h"
#include "support/fake_backend.h"

namespace brixel::bench {
namespace {

constexpr int kRuns = 200;

// A drive C: of its own with count files NAME.ext, made before the platform reads it.
class Folder {
 public:
  // Counting from 10001 gives every number five digits: F10001.LSP to F10325.LSP fit DOS's
  // eight-character names and sort by name in the order they were made.
  Folder(const std::string& tag, int count, const std::string& ext) {
    char tmpl[] = "/tmp/brixel-bench-XXXXXX";
    // mkdtemp replaces the X's in place, so the template has to be a writable array.
    root_ = mkdtemp(tmpl);
    for (int i = 1; i <= count; ++i) {
      std::ofstream(root_ + "/" + tag + std::to_string(10000 + i) + "." + ext) << "(princ)\r\n";
    }
    auto& dos = platform::pc().dos;
    // The DOS layer is shared by both measurements, so the drive left by the previous folder is
    // dropped before C: is mapped again.
    dos.clearDrives();
    dos.mapDrive({'C', root_, std::nullopt, false});
    dos.setCurrentDrive('C');
    dos.changeDirectory("C:\\");
  }
  ~Folder() {
    // The error_code form reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

 private:
  std::string root_;
};

// The state Browse sets up before its first rescan.
void StartBrowse(browser::BrowserState& s, std::string_view mask) {
  const browser::PickerOptions& o = s.Options;
  s.Spec = mask;
  s.LongView = o.StartLong;
  s.Ascending = o.Order == 1;
  s.SortKey = o.SortKey;
  s.Columns = o.Columns;
  s.StartDirectory = "C:\\";
  // The mask and the options have to be in place before the parsing and layout steps. NormalBottom
  // is copied last, so that it holds the value of Bottom the layout leaves.
  browser::ParseFileSpec(s);
  browser::ComputeWindowLayout(s);
  s.NormalBottom = s.Bottom;
}

// Median milliseconds of one rescan, and of the store's load alone.
struct Timing {
  double rescan = 0;
  double load = 0;
  int listed = 0;
};

// Times two things in turn: the rescan, which includes a reload of the store, and then that load
// by itself. Their medians show how much of a rescan the store accounts for. The listed count is
// that of the last rescan.
Timing Measure(browser::BrowserState& s, const std::function<void()>& load) {
  std::vector<double> rescans, loads;
  for (int i = 0; i < kRuns; ++i) {
    auto start = Clock::now();
    // The release belongs to repeating a scan, so it is inside the timed span.
    browser::ReleaseToScanMark(s);
    browser::RescanDirectory(s);
    rescans.push_back(MillisecondsSince(start));
    start = Clock::now();
    load();
    loads.push_back(MillisecondsSince(start));
  }
  return {Median(rescans), Median(loads), s.EntryCount};
}

Timing Prendak() {
  // Declared first and therefore destroyed last: the directory outlives the state, store and
  // browser that work on it.
  Folder folder("F", lispselect::kMaxDescriptions, "LSP");
  browser::SelectorState state;
  browser::SetDisplayDefaults(state.Options);
  lispselect::SetDefaultsLite(state, lispselect::kPrendak);
  lispselect::DescriptionStore store(lispselect::kPrendak);
  // This load sets the number of descriptions that the loop below fills in.
  lispselect::LoadDescriptionFile(store, "C:", "*.LSP", state.ListedCount);
  // The table is used from 1 to DescriptionCount inclusive.
  for (int i = 1; i <= store.DescriptionCount; ++i)
    store.DescriptionTable[static_cast<std::size_t>(i)].Description =
        "Draws the border of sheet " + std::to_string(i);
  // Saved before timing starts, so the timed loads read a file with filled-in descriptions.
  lispselect::SaveDescriptionFile(store, "C:");
  browser::BrowserState s(state, lispselect::FileSelectorPickerHooks(lispselect::kPrendak, store));
  StartBrowse(s, "*.LSP");
  const Timing t =
      Measure(s, [&] { lispselect::LoadDescriptionFile(store, "C:", "*.LSP", state.ListedCount); });
  // Closed while the folder still exists; it is removed when this function returns.
  state.ScriptFile.close();
  return t;
}

Timing Korven() {
  Folder folder("P", drawingdb::kMaxDrawings, "DWG");
  browser::SelectorState state;
  browser::SetDisplayDefaults(state.Options);
  browser::SetDefaults(state);
  drawingdb::DrawingDatabase db;
  drawingdb::LoadDrawingDatabase(state, db, "C:", "*.DWG");
  for (int i = 1; i <= state.DrawingCount; ++i)
    db.DrawingTable[static_cast<std::size_t>(i)].Set(drawingdb::Field::Description,
                                                     "Main bracket, sheet " + std::to_string(i));
  drawingdb::SaveDrawingDatabase(state, db, "C:");
  browser::BrowserState s(state, drawingdb::DrawingDatabasePickerHooks(db));
  StartBrowse(s, "*.DWG");
  const Timing t = Measure(s, [&] { drawingdb::LoadDrawingDatabase(state, db, "C:", "*.DWG"); });
  state.ScriptFile.close();
  return t;
}

}  // namespace
}  // namespace brixel::bench

int main() {
  using namespace brixel::bench;
  brixel::kit::Toolkit toolkit;
  brixel::testing::UseFakeBackend();
  const Timing korven = Korven();
  const Timing prendak = Prendak();
  Heading("Rescan with the description store (in process, median of " + std::to_string(kRuns) +
          ")");
  Row("PRENDAK rescan, 325 files, LISPFILE.DAT", Figure(prendak.rescan, 3), "ms",
      Beside("KORVEN 90", korven.rescan, prendak.rescan, 3));
  Row("PRENDAK description load, 325 records", Figure(prendak.load, 3), "ms",
      Beside("KORVEN 90", korven.load, prendak.load, 3));
  Row("PRENDAK rescan per listed entry", Figure(1000 * prendak.rescan / prendak.listed, 1), "us",
      Beside("KORVEN", 1000 * korven.rescan / korven.listed, 1000 * prendak.rescan / prendak.listed,
             1));
  return prendak.listed == 325 && korven.listed == 90 ? 0 : 1;
}
