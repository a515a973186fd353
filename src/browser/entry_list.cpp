/*
 * Splits a file spec into directory and mask, reads the matching DOS entries into BrowserState and
 * serves them in either order. ParseFileSpec sets the Directory and FileMask of a reading,
 * StartNewList empties the list, and each ReadDirectoryEntries pass appends to it. Entries holds
 * the payloads, while NodeCharges accounts for their cost on the DOS heap. SortEntries sorts
 * ascending; NodeAt turns the order round when Ascending is off. ReleaseToScanMark has to run
 * before the next StartNewList, which moves the mark past every charge still held.
 */
#include "browser/entry_list.h"

#include <string>
#include <utility>

#include "browser/path_routines.h"
#include "kit/screen_write.h"
#include "kit/strings.h"
#include "platform/machine.h"

namespace brixel::browser {
namespace {

platform::Heap& heap() {
  return platform::pc().heap;
}

// The payload of a found entry; Number and the counters follow the list.
void FillFileEntry(BrowserState& s, FileEntry& e, const platform::SearchRec& rec) {
  e.Attr = rec.attr;
  e.Time = static_cast<std::int32_t>(rec.time);
  e.Size = rec.size;
  e.Mark = 0;
  std::string_view name = rec.name;
  // Taken before the search for a dot, which would split ".." into an empty name and the extension
  // ".".
  if (name == "..") {
    e.Name = "..";
    e.Ext.clear();
  } else if (auto dot = name.find('.'); dot == std::string_view::npos) {
    e.Name = name;
    e.Ext.clear();
  } else {
    e.Name = name.substr(0, dot);
    e.Ext = name.substr(dot + 1);
  }
  // Read before the increment below, so the first entry gets 0 + 1 = 1; a second pass into the
  // same list carries the numbers on.
  e.Number = static_cast<std::uint16_t>(s.EntryCount + 1);
  // The sum wraps like the 32-bit counter it is.
  s.TotalBytes = static_cast<std::int32_t>(static_cast<std::uint32_t>(s.TotalBytes) +
                                           static_cast<std::uint32_t>(e.Size));
  ++s.EntryCount;
  if (e.Attr == platform::dosattr::Directory) ++s.DirectoryCount;
}

void AppendFileEntry(BrowserState& s, std::uint8_t passAttr, const platform::SearchRec& rec,
                     int error) {
  if (error != platform::doserr::Ok) return;
  if (passAttr == platform::dosattr::Directory && rec.attr != platform::dosattr::Directory) return;
  if (rec.name == ".") return;
  platform::HeapBlock charge(heap(), kFileEntryBytes);
  if (!charge) {
    s.Program.OutOfMemory = true;
    return;
  }
  s.NodeCharges.push_back(std::move(charge));
  FileEntry e;
  FillFileEntry(s, e, rec);
  s.Entries.push_back(e);
}

}  // namespace

void ParseFileSpec(BrowserState& s) {
  std::string_view spec = s.Spec.view();
  auto lastBackslash = spec.rfind('\\');
  auto firstColon = spec.find(':');
  // 1-based positions, 0 when absent.
  std::size_t k = lastBackslash == std::string_view::npos ? 0 : lastBackslash + 1;
  std::size_t c = firstColon == std::string_view::npos ? 0 : firstColon + 1;
  // An empty spec is caught here, before the test k == spec.size() could take it for a path ending
  // in a backslash.
  if (k == 0 && c == 0) {
    s.FileMask = spec;
    s.Directory = EnsureTrailingBackslash(s.StartDirectory);
  } else if (k == spec.size()) {
    s.FileMask = "*.*";
    s.Directory = spec;
  } else if (k == 0 && c == 2) {
    s.FileMask = spec.substr(2);
    const char letter = kit::UpperCaseChar(spec[0]);
    std::string dir;
    if (platform::pc().dos.currentDirectory(letter, dir) == platform::doserr::Ok) {
      s.Directory = EnsureTrailingBackslash(dir);
    } else {
      s.Directory = EnsureTrailingBackslash(s.StartDirectory);
    }
  } else {
    // C:\DWG\*.DWG gives k = 7: the mask is what follows, at most the 12 characters of an 8.3
    // name, and the directory keeps its backslash.
    s.FileMask = spec.substr(k, 12);
    s.Directory = spec.substr(0, k);
  }
}

void ReadDirectoryEntries(BrowserState& s, std::string_view mask, std::uint8_t attr) {
  if (heap().largestFreeBlock() < kPassStartBytes) {
    s.Program.OutOfMemory = true;
    return;
  }
  const PickerOptions& o = s.Options;
  kit::WriteWithAttr(s.Left + 2, s.ListTop + 1, Blinking(MakeAttr(o.Entries())), "Reading files");
  const std::string path = s.Directory.str() + std::string(mask);
  auto& dos = platform::pc().dos;
  platform::SearchRec rec;
  platform::FindSearch search;
  // The directory pass keeps directories only: their search leaves the files unread.
  int error = attr == platform::dosattr::Directory ? dos.findDirectories(path, attr, rec, search)
                                                   : dos.findFirst(path, attr, rec, search);
  if (error != platform::doserr::Ok) return;
  AppendFileEntry(s, attr, rec, error);
  while (error == platform::doserr::Ok && !s.Program.OutOfMemory) {
    if (heap().largestFreeBlock() < kNextEntryBytes) {
      s.Program.OutOfMemory = true;
      break;
    }
    error = dos.findNext(search, rec);
    AppendFileEntry(s, attr, rec, error);
  }
}

FileEntry& NodeAt(BrowserState& s, int index) {
  // The cast only restores write access to the entries of s; on an empty list the result is the
  // shared constant blank, which must not be written to.
  return const_cast<FileEntry&>(NodeAt(static_cast<const BrowserState&>(s), index));
}

const FileEntry& NodeAt(const BrowserState& s, int index) {
  // Callers pass 1..EntryCount; an empty list still answers with a blank entry.
  static const FileEntry kNone{};
  const int n = static_cast<int>(s.Entries.size());
  if (n == 0) return kNone;
  if (index < 1) index = 1;
  if (index > n) index = n;
  // Of 5 entries, index 2 is element 1 ascending and element 5 - 2 = 3 descending.
  const std::size_t at =
      s.Ascending ? static_cast<std::size_t>(index - 1) : static_cast<std::size_t>(n - index);
  return s.Entries[at];
}

// Equal entries must give false: SortEntries repeats a gap until nothing is swapped and would
// never finish if equal ones kept changing places.
bool IsEntryGreater(std::uint8_t sortKey, const FileEntry& a, const FileEntry& b) {
  switch (sortKey) {
    case sortkey::DosSort:
      return a.Number > b.Number;
    case sortkey::NameSort: {
      int c = a.Name.view().compare(b.Name.view());
      return c > 0 || (c == 0 && a.Ext.view().compare(b.Ext.view()) > 0);
    }
    case sortkey::ExtensionSort: {
      int c = a.Ext.view().compare(b.Ext.view());
      return c > 0 || (c == 0 && a.Name.view().compare(b.Name.view()) > 0);
    }
    case sortkey::SizeSort:
      return a.Size > b.Size;
    case sortkey::TimeSort:
      return a.Time > b.Time;
    default:
      return false;
  }
}

void SortEntries(BrowserState& s) {
  auto& list = s.Entries;
  const std::size_t n = list.size();
  // Ten entries are compared at gaps 5, 2 and 1; the passes at gap 1 leave all neighbours in order
  // and so the whole list. A single entry has gap 0 and is only compared with itself.
  std::size_t gap = n / 2;
  for (;;) {
    bool swapped;
    do {
      swapped = false;
      for (std::size_t a = 0; a + gap < n; ++a) {
        if (IsEntryGreater(s.SortKey, list[a], list[a + gap])) {
          std::swap(list[a], list[a + gap]);
          swapped = true;
        }
      }
    } while (swapped);
    gap /= 2;
    if (gap == 0) break;
  }
}

void StartNewList(BrowserState& s) {
  s.Entries.clear();
  s.EntryCount = 0;
  s.DirectoryCount = 0;
  s.TotalBytes = 0;
  s.ScanMark = s.NodeCharges.size();
}

void ReleaseToScanMark(BrowserState& s) {
  // Only the charges go; Entries keeps its contents until StartNewList. A second call finds
  // nothing past the mark.
  if (s.ScanMark < s.NodeCharges.size()) {
    s.NodeCharges.erase(s.NodeCharges.begin() + static_cast<std::ptrdiff_t>(s.ScanMark),
                        s.NodeCharges.end());
  }
}

void ReleaseToBrowseMark(BrowserState& s) {
  s.NodeCharges.clear();
  // A mark left above the emptied stack would make ReleaseToScanMark skip the charges of later
  // readings.
  s.ScanMark = 0;
  s.SavedScreenCharge.release();
}

}  // namespace brixel::browser
