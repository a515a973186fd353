/*
 * Draws the list as a grid of 14-column cells, filled row by row. FirstVisible and LastVisible
 * bound the page, Current is the bar, and the cell routines skip an index off the page. Scrolling
 * and jumps change these numbers first and then redraw everything through RedrawPage. A rescan
 * refills the list before sorting it and showing its first page.
 */
#include "browser/picker_page.h"

#include <algorithm>
#include <string>

#include "browser/entry_list.h"
#include "browser/list_line.h"
#include "browser/picker_window.h"
#include "kit/screen_write.h"
#include "platform/dos.h"

namespace brixel::browser {
namespace {

constexpr Attr kTaggedAttr = MakeAttr({Colour::LightGreen, Colour::DarkGrey});  // blinks

// The test against 1 and EntryCount keeps an index outside the list away from NodeAt in the
// drawing routines.
bool OnPage(const BrowserState& s, int index) {
  return index >= s.FirstVisible && index <= s.LastVisible && index >= 1 && index <= s.EntryCount;
}

}  // namespace

int EntryRow(const BrowserState& s, int index) {
  // With FirstVisible 1 and 5 columns, entry 7 gives 6 / 5 = 1, the second row, at ListTop + 2.
  return (index - s.FirstVisible) / s.Columns + s.ListTop + 1;
}

int EntryColumn(const BrowserState& s, int index) {
  // Entry 7 of the same page gives 6 % 5 = 1, the second cell, at Left + 15.
  return ((index - s.FirstVisible) % s.Columns) * 14 + s.Left + 1;
}

bool IsOnFirstRow(const BrowserState& s) {
  return s.Current <= s.Columns;
}
bool IsOnLastRow(const BrowserState& s) {
  // True when no entry lies straight below: of 12 entries in 5 columns, 8 passes as well as 11 and
  // 12.
  return s.Current + s.Columns > s.EntryCount;
}
bool IsInFirstColumn(const BrowserState& s) {
  // One column needs its own test, since a remainder by 1 is always 0.
  return s.Columns == 1 || s.Current % s.Columns == 1;
}
bool IsInLastColumn(const BrowserState& s) {
  return s.Current % s.Columns == 0;
}

void ComputeFirstVisible(BrowserState& s) {
  const int k = s.Columns;
  if (k == 1) {
    s.FirstVisible = s.LastVisible - s.Rows + 1;
  } else {
    // Steps back Rows - 1 full rows and then to the start of that row: LastVisible 52 with 5
    // columns and 8 rows gives 52 - 35 - 1 = 16.
    s.FirstVisible = s.LastVisible - k * (s.Rows - 1) - ((s.LastVisible - 1) % k);
  }
  if (s.FirstVisible < 1) s.FirstVisible = 1;
}

void ComputeLastVisible(BrowserState& s) {
  s.LastVisible = std::min(s.FirstVisible + s.Rows * s.Columns - 1, s.EntryCount);
}

void DrawCellText(BrowserState& s, int index, std::string_view text, Attr attr) {
  if (!OnPage(s, index)) return;
  kit::WriteWithAttr(EntryColumn(s, index), EntryRow(s, index), attr,
                     " " + std::string(text) + " ");
}

void DrawTaggedEntry(BrowserState& s, int index) {
  if (!OnPage(s, index)) return;
  FileEntry& e = NodeAt(s, index);
  DrawCellText(s, index, FormatListLine(s, e), kTaggedAttr);
  e.Mark = 1;
}

void DrawEntry(BrowserState& s, int index) {
  if (!OnPage(s, index)) return;
  FileEntry& e = NodeAt(s, index);
  const PickerOptions& o = s.Options;
  const Colour fg = IsDirectory(e.Attr) ? o.DirectoryForeground : o.EntryForeground;
  DrawCellText(s, index, FormatListLine(s, e), MakeAttr({fg, o.ListBackground}));
  if (e.Mark == 1) DrawTaggedEntry(s, index);
}

void DrawCurrentEntry(BrowserState& s, int index) {
  // The hook replaces the whole drawing, the description panel included.
  if (s.Picker.drawCurrentEntry) {
    s.Picker.drawCurrentEntry(s, index);
    return;
  }
  if (!OnPage(s, index)) return;
  const FileEntry& e = NodeAt(s, index);
  const PickerOptions& o = s.Options;
  DrawCellText(s, index, FormatListLine(s, e), MakeAttr(o.Bar()));
  if (!s.Program.PanelMode) return;
  if (IsDirectory(e.Attr)) {
    kit::ClearArea({4, 1, 75, 9}, {Colour::Black, Colour::Black});
  } else {
    s.Program.WorkPath = EntryFileName(s, index);
    if (s.Picker.showDescriptionPanel) s.Picker.showDescriptionPanel(s, s.Program.WorkPath);
  }
}

std::string EntryFileName(const BrowserState& s, int index) {
  return EntryName(NodeAt(s, index));
}

void RedrawPage(BrowserState& s) {
  const PickerOptions& o = s.Options;
  // The last row may be only partly filled, and drawing its cells would leave the previous page's
  // text beside them, so it is blanked first.
  if (s.Columns > 1 && s.LastVisible == s.EntryCount) {
    kit::ClearArea({s.Left + 1, s.Bottom - 1, s.Right - 1, s.Bottom - 1}, o.Entries());
  }
  for (int i = s.FirstVisible; i <= s.LastVisible; ++i) {
    if (i != s.Current) DrawEntry(s, i);
  }
  DrawCurrentEntry(s, s.Current);
}

void ScrollRowDown(BrowserState& s) {
  // Current stays as it is; the caller moves it so that the bar is on the new page.
  s.FirstVisible += s.Columns;
  ComputeLastVisible(s);
  RedrawPage(s);
}

void ScrollRowUp(BrowserState& s) {
  s.FirstVisible -= s.Columns;
  if (s.FirstVisible < 1) s.FirstVisible = 1;
  ComputeLastVisible(s);
  RedrawPage(s);
}

void GoToFirstEntry(BrowserState& s) {
  s.FirstVisible = 1;
  ComputeLastVisible(s);
  s.Current = 1;
  RedrawPage(s);
}

void GoToLastEntry(BrowserState& s) {
  s.FirstVisible = std::max(1, s.EntryCount - s.Rows + 1);
  s.LastVisible = s.EntryCount;
  s.Current = s.EntryCount;
  RedrawPage(s);
}

void RescanDirectory(BrowserState& s) {
  DrawWindowFrame(s);
  StartNewList(s);
  const PickerOptions& o = s.Options;
  // Directories are read in a pass of their own with *.*, so that the file mask does not hide
  // them.
  if ((o.DirectoryKeys || o.ReturnDirectory) && (o.FileAttributes & platform::dosattr::Directory))
    ReadDirectoryEntries(s, "*.*", platform::dosattr::Directory);
  // 0x27 drops the directory bit, which keeps the second pass from listing directories again: 0x31
  // becomes 0x21.
  ReadDirectoryEntries(s, s.FileMask, static_cast<std::uint8_t>(o.FileAttributes & 0x27));
  // The header shows the file count and total bytes, so it has to follow both reading passes.
  DrawWindowHeader(s);
  if (s.SortKey != sortkey::DosSort) SortEntries(s);
  if (s.EntryCount == 0) {
    kit::PutText(s.Left + 2, s.ListTop + 1, o.Entries(), "No files ... ");
  } else {
    GoToFirstEntry(s);
  }
}

void SortAndRedraw(BrowserState& s) {
  const PickerOptions& o = s.Options;
  kit::ClearArea({s.Left + 1, s.ListTop + 1, s.Right - 1, s.Bottom - 1}, o.Entries());
  kit::WriteWithAttr(s.Left + 2, s.ListTop + 1, Blinking(MakeAttr(o.Entries())), "Sorting files");
  SortEntries(s);
  s.FirstVisible = 1;
  s.Current = 1;
  ComputeLastVisible(s);
  RedrawPage(s);
}

}  // namespace brixel::browser
