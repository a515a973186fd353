#include "browser/tags.h"

#include <array>

#include "browser/entry_list.h"
#include "browser/help_screens.h"
#include "browser/list_line.h"
#include "browser/picker_page.h"
#include "browser/picker_window.h"
#include "kit/keys.h"
#include "kit/screen_write.h"
#include "kit/windows.h"
#include "platform/machine.h"

namespace brixel::browser {
namespace {

constexpr std::string_view kMarkedLabel = " FILES ARE MARKED ";
constexpr Colours kMarked{Colour::White, Colour::LightRed};  // blinks: background 8 or more
constexpr int kLabelLeft = 40 - static_cast<int>(kMarkedLabel.size()) / 2;
constexpr int kLabelRight = kLabelLeft + static_cast<int>(kMarkedLabel.size()) - 1;

bool IsDirectoryEntry(const BrowserState& s, int index) {
  return IsDirectory(NodeAt(s, index).Attr);
}

void MarkNamed(const RecordMarks& marks, std::string_view name, bool marked) {
  if (marks.markNamed) marks.markNamed(name, marked);
}
void MarkAll(const RecordMarks& marks, bool marked) {
  if (marks.markAll) marks.markAll(marked);
}

bool LabelShown(int row) {
  const auto& screen = platform::pc().screen;
  if (row < 1 || row > kit::ScreenRows()) return false;
  for (int i = 0; i < static_cast<int>(kMarkedLabel.size()); ++i) {
    const platform::Cell& c = screen.at(kLabelLeft + i, row);
    if (c.ch != static_cast<std::uint8_t>(kMarkedLabel[static_cast<std::size_t>(i)]) ||
        c.attr != MakeAttr(kMarked))
      return false;
  }
  return true;
}

// T-pieces that join the separator to the side borders, by frame style without shadow.
constexpr std::array<std::array<std::uint8_t, 2>, 5> kSeparatorEnds{{
    {32, 32},
    {195, 180},
    {204, 185},
    {199, 182},
    {198, 181},
}};

// What the window shows under the label once it goes: the separator between header and
// list where the label sits on it, the list background elsewhere inside the window, and
// outside it the screen that the picker was drawn over.
void EraseLabel(BrowserState& s, int row) {
  const PickerOptions& o = s.Options;
  const int style = (o.BoxStyle >= 5 && o.BoxStyle <= 9) ? o.BoxStyle - 5 : o.BoxStyle;
  const bool separator = HasHeaderBlock(s) && row == s.ListTop;
  const Attr box = MakeAttr(o.Box());
  for (int col = kLabelLeft; col <= kLabelRight; ++col) {
    platform::Cell cell = s.SavedScreen[static_cast<std::size_t>((row - 1) * 80 + (col - 1))];
    const bool inside = col >= s.Left && col <= s.Right && row >= s.Top && row <= s.Bottom;
    if (inside && separator) {
      const bool end = col == s.Left || col == s.Right;
      const auto& ends = kSeparatorEnds[style <= 4 ? static_cast<std::size_t>(style) : 0];
      cell.ch = end ? ends[col == s.Left ? 0 : 1]
                    : kit::LineCharFor(o.BoxStyle == 5 ? 0 : o.BoxStyle, false);
      cell.attr = box;
    } else if (inside) {
      cell = {' ', MakeAttr(o.Entries())};
    } else if (o.BoxStyle >= 5 && o.BoxStyle <= 9 && col == s.Right + 1 && row > s.Top &&
               row <= s.Bottom + 1) {
      cell = {219, MakeAttr({Colour::DarkGrey, Colour::Black})};  // the shadow
    }
    kit::PutCell(col, row, cell.ch, cell.attr);
  }
}

}  // namespace

bool AddTag(SelectorState& p, std::string_view name) {
  if (p.TagCount >= p.TagCapacity) return false;
  ++p.TagCount;
  p.TagList[p.TagCount].Name = name;
  return true;
}

void RemoveTag(SelectorState& p, std::string_view name) {
  for (int i = 1; i <= p.TagCount; ++i)
    if (p.TagList[static_cast<std::size_t>(i)].Name == name)
      p.TagList[static_cast<std::size_t>(i)].Name = kEmptyTagSlot;
  while (p.TagCount > 0 && p.TagList[p.TagCount].Name == kEmptyTagSlot) --p.TagCount;
}

void ToggleTag(BrowserState& s, const RecordMarks& marks) {
  SelectorState& p = s.Program;
  if (s.EntryCount == 0) return;  // a command chain may have emptied the listing
  FileEntry& e = NodeAt(s, s.Current);
  const std::string name = EntryFileName(s, s.Current);
  if (IsDirectoryEntry(s, s.Current)) {
    kit::SaveScreen(8);
    ShowCannotMessage(p.OperationLabel);
    p.ProceedFlag = false;
    kit::RestoreScreen(8);
    kit::DisposeScreen(8);
    e.Mark = 0;
  } else if (e.Mark == 1) {
    e.Mark = 0;
    MarkNamed(marks, name, false);
    RemoveTag(p, name);
    DrawCurrentEntry(s, s.Current);
  } else if (AddTag(p, name)) {
    DrawTaggedEntry(s, s.Current);
    e.Mark = 1;  // also when the entry is off the page
    MarkNamed(marks, name, true);
  } else {
    kit::Beep();  // every slot is in use
  }
  ShowMarkedStatus(s);
  if (p.TagCount == 0) {
    p.WorkPath = name;
    if (s.Picker.showDescriptionPanel) s.Picker.showDescriptionPanel(s, p.WorkPath);
  }
}

void TagAllFiles(BrowserState& s, const RecordMarks& marks) {
  SelectorState& p = s.Program;
  p.TagCount = 0;
  bool anyFile = false;
  bool refused = false;
  for (int i = 1; i <= s.EntryCount; ++i) {
    if (IsDirectoryEntry(s, i)) continue;
    anyFile = true;
    FileEntry& e = NodeAt(s, i);
    if (AddTag(p, EntryFileName(s, i))) {
      e.Mark = 1;
      DrawTaggedEntry(s, i);
      continue;
    }
    refused = true;
    if (e.Mark == 1) {
      // Past the last slot: a mark left from an earlier Tab would show a file the next
      // command does not act on.
      e.Mark = 0;
      if (i == s.Current)
        DrawCurrentEntry(s, i);
      else
        DrawEntry(s, i);
    }
  }
  if (anyFile) MarkAll(marks, true);
  // Once, for all the files the slots could not take.
  if (refused) kit::Beep();
  ShowMarkedStatus(s);
}

void UntagAllFiles(BrowserState& s, const RecordMarks& marks) {
  s.Program.TagCount = 0;
  for (int i = 1; i <= s.EntryCount; ++i) {
    if (IsDirectoryEntry(s, i)) continue;
    NodeAt(s, i).Mark = 0;
    if (i == s.Current)
      DrawCurrentEntry(s, i);
    else
      DrawEntry(s, i);
  }
  MarkAll(marks, false);
  ShowMarkedStatus(s);
}

void ClearEntryMarks(BrowserState& s) {
  for (FileEntry& e : s.Entries) e.Mark = 0;
}

void DrawMarkedStatus(BrowserState& s) {
  const int row = s.Options.Top + 4;
  if (s.Program.TagCount > 0) {
    kit::WriteCentred(row, kMarked, kMarkedLabel);
  } else if (LabelShown(row)) {
    EraseLabel(s, row);
  }
}

}  // namespace brixel::browser
