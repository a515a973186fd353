// The picker and the directory search under it: KORVEN's time from the answered question to
// the listed picker on an 80x25 pseudo-terminal, for folders of 100, 1,000 and 10,000 entries
// under a mask that matches few (0.6 %) and one that matches all; and the DOS layer's own
// search and lookups in-process, with the host calls they make.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_internal.h"
#include "support/programs.h"
#include "support/pty_session.h"

namespace brixel::bench {
namespace {

constexpr int kRuns = 5;
constexpr int kSizes[] = {100, 1000, 10000};

struct Folder {
  int entries;
  bool allMatch;
  int matches() const { return allMatch ? entries : std::max(1, entries * 6 / 1000); }
  std::string label() const {
    return std::to_string(entries) + (allMatch ? " entries, all *.DWG" : " entries, few *.DWG");
  }
};

void Fill(const e2e::Scratch& s, const Folder& f) {
  FillFolder(s, f.matches(), f.entries - f.matches());
}

struct PickerTimes {
  double questionMs = -1;  // KORVEN's question frame
  double listMs = -1;      // to the listed picker
};

// KORVEN: its question frame, then from the answer to the listed picker. A selector without
// the question (and without KORVEN's 90 drawings): from its start to the listed picker.
PickerTimes Picker(const e2e::Scratch& s, const std::string& program) {
  std::vector<double> question, list;
  for (int run = 0; run < kRuns; ++run) {
    // A large heap, so that 10,000 entries fit the list.
    PtySession p(ProgramPath(program), {},
                 ProgramEnvironment(s.drive().string(), {"BRIXEL_HEAP=16M", "BRIXEL_SOUND=off"}),
                 s.drive().string());
    PtyOutput first = p.collect();
    if (first.bytes.empty()) return {};
    if (program != "korven") {
      list.push_back(MillisecondsSince(p.startedAt(), first.last));
      continue;
    }
    question.push_back(MillisecondsSince(p.startedAt(), first.last));
    auto sent = p.send("n");
    PtyOutput o = p.collect();
    if (o.bytes.empty()) return {};
    list.push_back(MillisecondsSince(sent, o.last));
  }
  return {question.empty() ? -1 : Median(question), Median(list)};
}

void ReportPicker(const std::string& what, double ms, const std::string& note) {
  if (ms < 0) {
    Missing(what, "not measured: no picker");
    return;
  }
  Row(what, Figure(ms, 1), "ms", note);
}

struct SearchFigures {
  double ms = 0;
  std::size_t found = 0;
  platform::dosimpl::HostCallCounts calls;
};

SearchFigures Search(const e2e::Scratch& s, const std::string& spec) {
  std::vector<double> ms;
  SearchFigures f;
  for (int run = 0; run < kRuns; ++run) {
    platform::Dos dos;
    dos.mapDrive(platform::DriveMapping{'C', s.drive().string(), std::nullopt, false});
    platform::dosimpl::HostCalls() = {};
    auto start = Clock::now();
    platform::SearchRec rec;
    platform::FindSearch state;
    std::size_t found = 0;
    for (int e = dos.findFirst(spec, platform::dosattr::Directory, rec, state);
         e == platform::doserr::Ok; e = dos.findNext(state, rec)) {
      ++found;
    }
    ms.push_back(MillisecondsSince(start));
    f.found = found;
    f.calls = platform::dosimpl::HostCalls();
  }
  f.ms = Median(ms);
  return f;
}

// Looking up names one after the other in a folder that does not change, after the first.
double LookupUs(const e2e::Scratch& s, int entries) {
  platform::Dos dos;
  dos.mapDrive(platform::DriveMapping{'C', s.drive().string(), std::nullopt, false});
  constexpr int kLookups = 200;
  char name[32];
  std::uint8_t first = 0;
  dos.getAttributes("C:\\X0000.TXT", first);  // the one read of the folder
  auto start = Clock::now();
  for (int i = 0; i < kLookups; ++i) {
    std::snprintf(name, sizeof name, "C:\\X%04d.TXT", (i * 37) % std::max(1, entries - 100));
    std::uint8_t attr = 0;
    dos.getAttributes(name, attr);
  }
  return MillisecondsSince(start) * 1000.0 / kLookups;
}

std::string Calls(const SearchFigures& f) {
  return std::to_string(f.calls.stats) + " statx, " + std::to_string(f.calls.attrReads) +
         " xattr, " + std::to_string(f.calls.folderReads) + " folder reads";
}

}  // namespace
}  // namespace brixel::bench

int main() {
  using namespace brixel::bench;
  Heading("Picker and directory search (medians of 5 runs)");
  for (int size : kSizes) {
    for (bool all : {false, true}) {
      Folder f{size, all};
      brixel::e2e::Scratch s("bench-picker-" + std::to_string(size) + (all ? "a" : "f"));
      Fill(s, f);
      // KORVEN keeps at most 90 drawings: it lists the folders that match few.
      if (Built("korven") && !all) {
        PickerTimes t = Picker(s, "korven");
        ReportPicker("KORVEN question frame, " + f.label(), t.questionMs,
                     size == 10000 ? "before: 19 ms (9 ms in an empty folder)" : "");
        ReportPicker("KORVEN picker after the answer, " + f.label(), t.listMs,
                     size == 10000 ? "before: 232 ms; a quarter of mc's 171 ms wanted" : "");
      }
      // The other selectors keep at most 325 entries (more stop the program with a message).
      if (Built("tolbrask") && f.matches() <= 325) {
        ReportPicker("TOLBRASK start to listed picker, " + f.label(), Picker(s, "tolbrask").listMs,
                     "");
      }
      SearchFigures search = Search(s, "C:\\*.DWG");
      // 10,000 matching entries: only the search shows them, as every selector stops past 325.
      Row("search *.DWG, " + f.label(), Figure(search.ms, 2), "ms",
          std::to_string(search.found) + " found; " + Calls(search) +
              (size == 10000 && all ? "; before: 217 ms, mc lists all: 171 ms" : ""));
      if (!all && size >= 1000) {
        Row("lookup of one name among " + std::to_string(size), Figure(LookupUs(s, size), 1), "us");
      }
    }
  }
  return 0;
}
