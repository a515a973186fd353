#pragma once
// The picker's entry list: splitting Spec into directory and mask, the two reading passes from
// DOS with their heap limits, the n-th entry in the current order, and the sort by five keys.
#include <cstdint>
#include <string_view>

#include "browser/browser_state.h"

namespace brixel::browser {

// Heap a reading pass needs before it starts (two nodes) and before each further entry.
inline constexpr std::size_t kPassStartBytes = 66;
inline constexpr std::size_t kNextEntryBytes = 33;

// Sets Directory and FileMask from Spec.
void ParseFileSpec(BrowserState& s);

// One reading pass of Directory + mask with the DOS search attribute attr, appended to the
// list. Sets Program.OutOfMemory when the heap runs short (the entries read so far stay).
void ReadDirectoryEntries(BrowserState& s, std::string_view mask, std::uint8_t attr);

// The index-th entry (1-based) in the current order; 0 counts as 1.
FileEntry& NodeAt(BrowserState& s, int index);
const FileEntry& NodeAt(const BrowserState& s, int index);

// a > b by SortKey (anything but 1..5 is never greater).
bool IsEntryGreater(std::uint8_t sortKey, const FileEntry& a, const FileEntry& b);
// Sorts the list ascending by SortKey with the gap-halving exchange sort. Not stable.
void SortEntries(BrowserState& s);

// Empties the list for a new reading and takes ScanMark.
void StartNewList(BrowserState& s);
// Frees the nodes read since ScanMark (the current list).
void ReleaseToScanMark(BrowserState& s);
// Frees every node and the screen copy taken when Browse started.
void ReleaseToBrowseMark(BrowserState& s);

}  // namespace brixel::browser
