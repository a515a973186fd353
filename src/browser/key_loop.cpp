/*
 * Reads keys and acts on the picker's list until something is picked, the user leaves or a command
 * ends it. RunKeyLoop asks for a name while the list is empty, then hands one upper-cased key at a
 * time to HandleBrowserKey, which tries the key table, typed names and the selector's hook in that
 * order. An action changes the shared BrowserState and returns true to end the loop, with its
 * outcome left in Picked or Code.
 */
#include "browser/key_loop.h"

#include <algorithm>
#include <array>
#include <string>

#include "browser/entry_list.h"
#include "browser/list_line.h"
#include "browser/path_routines.h"
#include "browser/picker_page.h"
#include "browser/picker_prompts.h"
#include "browser/picker_window.h"
#include "browser/saved_screen.h"
#include "kit/keys.h"
#include "kit/strings.h"
#include "kit/windows.h"
#include "platform/machine.h"

namespace brixel::browser {
namespace {

// The old cell redrawn normally, the new one under the bar.
void Drawn(BrowserState& s, int old) {
  // The old cell comes first: when Current has not changed, as with Home on entry 1, the second
  // call puts the bar back.
  DrawEntry(s, old);
  DrawCurrentEntry(s, s.Current);
}

// --- Moving the bar -------------------------------------------------------------------------

// The bar n entries on or back, scrolling a row when it leaves the page.
void StepForward(BrowserState& s, int n) {
  const int old = s.Current;
  s.Current += n;
  if (s.Current > s.LastVisible)
    ScrollRowDown(s);
  else
    Drawn(s, old);
}

void StepBack(BrowserState& s, int n) {
  const int old = s.Current;
  s.Current -= n;
  if (s.Current < s.FirstVisible)
    ScrollRowUp(s);
  else
    Drawn(s, old);
}

bool MoveDown(BrowserState& s) {
  if (!IsOnLastRow(s)) StepForward(s, s.Columns);
  return false;
}

bool MoveUp(BrowserState& s) {
  if (!IsOnFirstRow(s)) StepBack(s, s.Columns);
  return false;
}

bool MoveRight(BrowserState& s) {
  if (s.Current < s.EntryCount) StepForward(s, 1);
  return false;
}

bool MoveLeft(BrowserState& s) {
  if (s.Current > 1) StepBack(s, 1);
  return false;
}

// The mouse moves the bar within the page only.
bool MouseRight(BrowserState& s) {
  // The last row can be short, so the column test alone would let the bar run past LastVisible.
  if (IsInLastColumn(s) || s.Current >= s.LastVisible) return false;
  const int old = s.Current++;
  Drawn(s, old);
  return false;
}

bool MouseLeft(BrowserState& s) {
  if (IsInFirstColumn(s)) return false;
  const int old = s.Current--;
  Drawn(s, old);
  return false;
}

bool Home(BrowserState& s) {
  const int old = s.Current;
  if (s.Columns == 1) {
    if (s.FirstVisible == 1) {
      s.Current = 1;
      Drawn(s, old);
    } else {
      GoToFirstEntry(s);
    }
  } else if (!IsInFirstColumn(s)) {
    // With 3 columns entry 8 goes back (8 - 1) % 3 = 1 to entry 7, the first of its row.
    s.Current -= (s.Current - 1) % s.Columns;
    Drawn(s, old);
  }
  return false;
}

bool End(BrowserState& s) {
  const int old = s.Current;
  if (s.Columns == 1) {
    if (s.EntryCount <= s.LastVisible) {
      s.Current = s.EntryCount;
      Drawn(s, old);
    } else {
      GoToLastEntry(s);
    }
  } else if (!IsInLastColumn(s)) {
    // With 3 columns entry 7 goes to 7 + 3 - 1 = 9, or to LastVisible in a short row. Entry 9
    // would go on to 12, which is why the last column is excluded.
    s.Current = std::min(s.Current + s.Columns - s.Current % s.Columns, s.LastVisible);
    Drawn(s, old);
  }
  return false;
}

bool CtrlHome(BrowserState& s) {
  if (s.Current <= 1) return false;
  const int old = s.Current;
  if (s.FirstVisible == 1) {
    s.Current = 1;
    Drawn(s, old);
  } else {
    GoToFirstEntry(s);
  }
  return false;
}

bool CtrlEnd(BrowserState& s) {
  if (s.Current >= s.EntryCount) return false;
  const int old = s.Current;
  if (s.LastVisible == s.EntryCount) {
    s.Current = s.EntryCount;
    Drawn(s, old);
  } else {
    s.LastVisible = s.EntryCount;
    ComputeFirstVisible(s);
    s.Current = s.EntryCount;
    RedrawPage(s);
  }
  return false;
}

bool PageUp(BrowserState& s) {
  if (s.Current <= 1) return false;
  const int page = s.Columns * s.Rows;
  // With 10 entries a page, FirstVisible 15 and the bar on 18 become 5 and 8; the next press stops
  // both at 1.
  if (s.FirstVisible != 1) s.FirstVisible = std::max(1, s.FirstVisible - page);
  ComputeLastVisible(s);
  s.Current = std::max(1, s.Current - page);
  RedrawPage(s);
  return false;
}

bool PageDown(BrowserState& s) {
  if (s.Current >= s.EntryCount) return false;
  const int page = s.Columns * s.Rows;
  if (s.LastVisible < s.EntryCount) {
    s.FirstVisible += page;
    s.LastVisible += page;
    s.Current += page;
    // With 25 entries, 10 a page and the bar on 20 of 11..20, LastVisible becomes 30 and is cut to
    // 25, FirstVisible is worked out again from it, and the bar goes from 30 to 25.
    if (s.LastVisible > s.EntryCount) {
      s.LastVisible = s.EntryCount;
      ComputeFirstVisible(s);
      while (s.Current < s.FirstVisible) s.Current += s.Columns;
      if (s.Current > s.LastVisible) s.Current = s.LastVisible;
    }
    RedrawPage(s);
  } else {
    const int old = s.Current;
    if (IsOnLastRow(s))
      s.Current = s.LastVisible;
    else
      s.Current = std::min(s.Current + page, s.LastVisible);
    Drawn(s, old);
  }
  return false;
}

// --- Views and sorting ------------------------------------------------------------------------

// The page that holds Current after a change of view; the last page is a full page that
// ends with the last entry. With several names a row it starts at the first name of a row
// (as Ctrl-End's does): a page starting mid-row would show every name in another column
// than the row keys count it in, and Home could move the bar off the page.
void FindPageOfCurrent(BrowserState& s) {
  // 25 entries at 10 a page are tried as 1..10, 11..20 and then 21..30, which is cut to 25 and
  // started earlier to be full. A list shorter than a page keeps FirstVisible at 1.
  const int page = s.Rows * s.Columns;
  for (s.FirstVisible = 1;; s.FirstVisible += page) {
    s.LastVisible = s.FirstVisible + page - 1;
    if (s.LastVisible > s.EntryCount) {
      s.LastVisible = s.EntryCount;
      if (s.EntryCount - (page - 1) > 0) ComputeFirstVisible(s);
    }
    if (s.FirstVisible <= s.Current && s.Current <= s.LastVisible) return;
    // Ends the search even when no page holds Current, for example on an empty list.
    if (s.LastVisible >= s.EntryCount) return;
  }
}

void ChangeView(BrowserState& s, bool descriptionView) {
  if (!s.Options.ViewToggleKeys) return;
  // Either key leaves the long view; when it is entered, this flag decides between descriptions
  // and dates.
  s.Program.DescriptionView = descriptionView;
  s.LongView = !s.LongView;
  s.Columns = s.LongView ? 1 : ShortViewColumns(s);
  // The old window comes off before the layout changes, or a narrower new one would leave its
  // edges on the screen. The page is looked for only once Rows and Columns are final.
  PutBackSavedScreen(s);
  ComputeWindowLayout(s);
  if (s.Zoomed) {
    s.Bottom = s.Options.ZoomBottom;
    s.Rows = s.Bottom - s.ListTop - 1;
  }
  FindPageOfCurrent(s);
  DrawWindowFrame(s);
  DrawWindowHeader(s);
  RedrawPage(s);
}

bool ToggleDescriptionView(BrowserState& s) {
  ChangeView(s, true);
  return false;
}

bool ToggleDateView(BrowserState& s) {
  ChangeView(s, false);
  return false;
}

void ShowZoomed(BrowserState& s) {
  s.Rows = s.Bottom - s.ListTop - 1;
  ComputeLastVisible(s);
  // Going back to the small window can end the page above the bar, which then moves up to the last
  // visible entry.
  s.Current = std::min(s.Current, s.LastVisible);
  DrawWindowFrame(s);
  DrawWindowHeader(s);
  RedrawPage(s);
}

bool Zoom(BrowserState& s) {
  if (!s.Options.ZoomKey) return false;
  if (s.Zoomed) {
    PutBackSavedScreen(s);
    s.Zoomed = false;
    s.Bottom = s.NormalBottom;
    ShowZoomed(s);
  } else if (s.Options.ZoomBottom > s.Bottom && s.Options.ZoomBottom <= kit::ScreenRows()) {
    PutBackSavedScreen(s);
    s.Zoomed = true;
    s.Bottom = s.Options.ZoomBottom;
    ShowZoomed(s);
  }
  return false;
}

bool FlipOrder(BrowserState& s) {
  if (!s.Options.SortKeys) return false;
  // Nothing is sorted again: NodeAt reads the same list from its other end.
  s.Ascending = !s.Ascending;
  s.FirstVisible = 1;
  s.Current = 1;
  ComputeLastVisible(s);
  RedrawPage(s);
  return false;
}

template <std::uint8_t Key>
bool SortBy(BrowserState& s) {
  if (!s.Options.SortKeys || s.SortKey == Key) return false;
  s.SortKey = Key;
  SortAndRedraw(s);
  return false;
}

bool KeyHelp(BrowserState& s) {
  if (!s.Options.HelpKey) return false;
  kit::SaveScreen(8);
  // Without room for the slot there is nothing to bring the list back with.
  if (!kit::ScreenSlotInUse(8)) return false;
  platform::pc().console.clearScreen();
  ShowKeyHelp(s);
  kit::RestoreScreen(8);
  kit::DisposeScreen(8);
  return false;
}

// --- Picking and leaving ----------------------------------------------------------------------

void ListNewDirectory(BrowserState& s) {
  ReleaseToScanMark(s);
  RescanDirectory(s);
}

bool Select(BrowserState& s) {
  // This reference points into the list and must not be used after ListNewDirectory, which refills
  // it.
  const FileEntry& e = NodeAt(s, s.Current);
  if (!IsDirectory(e.Attr)) {
    s.Picked = s.Directory.str() + EntryFileName(s, s.Current);
    return true;
  }
  if (e.Name == "..") {
    s.Directory = GetParentDirectory(s.Directory);
  } else {
    // The whole name: a directory such as PROJ.1 is entered as PROJ.1.
    s.Directory = GetSubdirectoryPath(s.Directory, EntryFileName(s, s.Current));
  }
  if (s.Options.ReturnDirectory) {
    s.Picked = DropTrailingBackslash(s.Directory);
    return true;
  }
  ListNewDirectory(s);
  return false;
}

bool Escape(BrowserState& s) {
  s.Code = BrowseEscaped;
  s.Picked.clear();
  return true;
}

bool BackUp(BrowserState& s) {
  if (!s.Options.DirectoryKeys || s.Directory.size() <= 3) return false;
  s.Directory = GetParentDirectory(s.Directory);
  ListNewDirectory(s);
  return false;
}

bool ChangeDirectory(BrowserState& s) {
  if (s.Options.DirectoryKeys) AskDirectorySpec(s);
  return false;
}

bool TypeName(BrowserState& s, KeyCode key) {
  if (!s.Options.TypeName) return false;
  std::string name = AskFileName(s, static_cast<char>(key));
  // Needed before the calls to back(), which require a non-empty string.
  if (name.empty()) return false;
  // A bare drive takes the current mask along: A: with *.DWG becomes A:*.DWG, which the wildcard
  // test below turns into a new listing.
  if (name.back() == ':') name += s.FileMask.str();
  if (name.find_first_of("*?") != std::string::npos || name.back() == '\\') {
    s.Spec = name;
    ParseFileSpec(s);
    ListNewDirectory(s);
    return false;
  }
  if (name.find_first_of("\\:") == std::string::npos) name = s.Directory.str() + name;
  // Refused now rather than after the forms, when nothing could be written under it.
  if (RefuseUnusableName(name)) return false;
  s.Picked = name;
  return true;
}

// --- The key table ----------------------------------------------------------------------------

using KeyAction = bool (*)(BrowserState&);
struct KeyBinding {
  KeyCode key;
  KeyAction action;
};

// The first match wins. The size has to equal the number of rows: a spare row would hold key 0 and
// a null action.
constexpr std::array<KeyBinding, 29> kKeyTable{{
    {key::Down, MoveDown},
    {key::MouseDown, MoveDown},
    {key::Up, MoveUp},
    {key::MouseUp, MoveUp},
    {key::Right, MoveRight},
    {key::Left, MoveLeft},
    {key::MouseRight, MouseRight},
    {key::MouseLeft, MouseLeft},
    {key::Home, Home},
    {key::End, End},
    {key::CtrlHome, CtrlHome},
    {key::CtrlEnd, CtrlEnd},
    {key::PgUp, PageUp},
    {key::PgDn, PageDown},
    {key::Space, ToggleDescriptionView},
    {key::F10, ToggleDateView},
    {key::AltZ, Zoom},
    {key::AltO, FlipOrder},
    {key::AltD, SortBy<sortkey::DosSort>},
    {key::AltN, SortBy<sortkey::NameSort>},
    {key::AltE, SortBy<sortkey::ExtensionSort>},
    {key::AltS, SortBy<sortkey::SizeSort>},
    {key::AltT, SortBy<sortkey::TimeSort>},
    {key::AltF1, KeyHelp},
    {key::Enter, Select},
    {key::LeftButton, Select},
    {key::Esc, Escape},
    {key::AltB, BackUp},
    {key::AltC, ChangeDirectory},
}};

}  // namespace

// An option of 0 gives 1 and 9 gives 5; a result that is never 0 also keeps the remainders by
// Columns in Home and End valid.
int ShortViewColumns(const BrowserState& s) {
  return std::clamp<int>(s.Options.Columns, 1, 5);
}

bool HandleBrowserKey(BrowserState& s, KeyCode key) {
  for (const KeyBinding& b : kKeyTable) {
    if (b.key == key) return b.action(s);
  }
  if (key >= 33 && key <= 126) return TypeName(s, key);
  // The hook sees only keys without a table row and outside 33..126; a table key whose option is
  // off is used up without reaching it.
  if (s.Commands.onKey) return s.Commands.onKey(s, key);
  return false;
}

void RunKeyLoop(BrowserState& s) {
  for (;;) {
    // Tested before each key is read, since the last one may have listed an empty directory. After
    // any other answer the count decides whether to ask again.
    while (s.EntryCount == 0) {
      const int answer = AskNameForEmptyList(s);
      if (answer == EmptyListPicked) return;
      if (answer == EmptyListNoName) {
        s.Code = BrowseNoName;
        return;
      }
    }
    if (HandleBrowserKey(s, kit::UpperCaseKey(kit::ReadKeyCode()))) return;
  }
}

}  // namespace brixel::browser
