#pragma once
// The list area of the picker: entry cells in their four states, the visible page and the
// bar, scrolling and jumps, and the two operations that fill the window: the rescan and
// the sort-and-redraw.
#include <string>
#include <string_view>

#include "browser/browser_state.h"
#include "common/attr.h"

namespace brixel::browser {

// Cell position of an entry on the page.
int EntryRow(const BrowserState& s, int index);
int EntryColumn(const BrowserState& s, int index);

// Position tests of Current.
bool IsOnFirstRow(const BrowserState& s);
bool IsOnLastRow(const BrowserState& s);
bool IsInFirstColumn(const BrowserState& s);
bool IsInLastColumn(const BrowserState& s);

// FirstVisible from LastVisible, so that the page ends with LastVisible's row.
void ComputeFirstVisible(BrowserState& s);
// LastVisible from FirstVisible, at most EntryCount.
void ComputeLastVisible(BrowserState& s);

// One cell, when the entry is on the page. Tagged: 8Ah, and Mark := 1. Normal: the file or
// directory colours, then tagged over it when marked. Current: the bar colours (the
// selector's drawCurrentEntry hook when it has one; in panel mode the description panel).
void DrawTaggedEntry(BrowserState& s, int index);
void DrawEntry(BrowserState& s, int index);
void DrawCurrentEntry(BrowserState& s, int index);
// " " + text + " " at the entry's cell in attr, when the entry is on the page.
void DrawCellText(BrowserState& s, int index, std::string_view text, Attr attr);

// Name and, when it has one, "." and extension of the index-th entry.
std::string EntryFileName(const BrowserState& s, int index);

void RedrawPage(BrowserState& s);
void ScrollRowDown(BrowserState& s);
void ScrollRowUp(BrowserState& s);
void GoToFirstEntry(BrowserState& s);
void GoToLastEntry(BrowserState& s);

// Reads the directory afresh (directory pass, mask pass), draws frame and header, sorts
// and shows the first page, or "No files ... ". The previous list is not released here.
void RescanDirectory(BrowserState& s);
// Sorts by SortKey under a "Sorting files" note and shows the first page.
void SortAndRedraw(BrowserState& s);

}  // namespace brixel::browser
