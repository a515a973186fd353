#pragma once
// The state of one browse: window geometry, the page and the bar, the listed directory and
// mask, the entry list with its heap charges, the saved screen, and the hooks through which
// a selector plugs its description store, list lines and commands into the shared picker.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "browser/file_entry.h"
#include "browser/picker_options.h"
#include "browser/selector_state.h"
#include "common/keycodes.h"
#include "common/pstring.h"
#include "kit/windows.h"
#include "platform/heap.h"
#include "platform/screen.h"

namespace brixel::browser {

enum BrowseResult : std::uint16_t {
  BrowseOk = 0,
  BrowseEscaped = 1,
  BrowseNoMemory = 2,
  BrowseNoName = 3,
  BrowseNoDirectory = 99,
};

struct BrowserState;

// The key help's function-key lines of KORVEN, MASTIL, TOLBRASK and GOSPARE.
inline constexpr std::array<std::string_view, 5> kDrawingSelectorKeyLines{
    "F2     Enter / Edit file description.",
    "F3     Move File.        F4     Copy File.",
    "F5     Rename File.      F6     Delete File.",
    "F7     Not Programmed.   F8     Print File Desc.",
    "F9     Make Directory.   F10    Show Attributes.",
};

// What differs between the selectors that share the picker. Every hook may stay empty.
struct PickerHooks {
  // Reloads the description store of the listed directory. Runs at every full-header draw,
  // after the path line has set CurrentDirectory. Empty: nothing is loaded.
  std::function<void(BrowserState&)> loadDescriptions;
  // The description of a listed file, looked up by its name as DOS spells it ("A.DWG",
  // "README"); '' when the store has none. Empty: every description is blank.
  std::function<std::string(const BrowserState&, std::string_view fileName)> describe;
  // The description column of the description view: 50 in the drawing selectors, 40 in the
  // file selectors. The window is this + 21 columns wide between its borders (71 or 61).
  int descriptionWidth = 50;
  // Replacements of the list-line text and of the bar cell (the file selectors' variants).
  // FormatListLine and DrawCurrentEntry dispatch to them, so they must not call those two;
  // they build on ShortViewText, DateViewText, DescriptionViewText and DrawCellText, and a
  // list-line replacement calls ShowMarkedStatus first as the standard line does.
  std::function<std::string(BrowserState&, const FileEntry&)> formatListLine;
  std::function<void(BrowserState&, int index)> drawCurrentEntry;
  // The marked-files status line: refreshed before every list line and after tag changes.
  std::function<void(BrowserState&)> showMarkedStatus;
  // The description panel of panel mode, for the file under the bar.
  std::function<void(BrowserState&, std::string_view fileName)> showDescriptionPanel;
  // The function-key lines of the key help (rows 13 to 17 of its box).
  std::array<std::string_view, 5> functionKeyLines = kDrawingSelectorKeyLines;
};

// The command layer of a selector: marking, the MAIN menu, the function-key commands.
struct CommandHooks {
  // Every key the key loop does not handle itself, upper-cased. The command may change the
  // listing and set Picked and Code; true ends the key loop, and Browse returns Picked.
  std::function<bool(BrowserState&, KeyCode)> onKey;
};

struct BrowserState {
  explicit BrowserState(SelectorState& program, PickerHooks picker = {}, CommandHooks commands = {})
      : Program(program),
        Options(program.Options),
        Picker(std::move(picker)),
        Commands(std::move(commands)) {}
  BrowserState(const BrowserState&) = delete;
  BrowserState& operator=(const BrowserState&) = delete;

  SelectorState& Program;  // the program-wide state (tags, views, CurrentDirectory, ...)
  PickerOptions& Options;  // Program.Options
  PickerHooks Picker;
  CommandHooks Commands;

  // The mask or path Browse was called with; later what ParseFileSpec splits.
  PString<80> Spec;
  // Window geometry: border columns and rows, the separator row (= Top without a header
  // block), list rows.
  int Left = 0, Right = 0, Top = 0, ListTop = 0, Bottom = 0, Rows = 0;
  int NormalBottom = 0;  // Bottom as first laid out; zoom returns to it
  PString<80> StartDirectory;
  int Columns = 1;  // names a row: the option's in the short view, 1 in the long views
  // First and last entry on the page and the entry under the bar, 1-based in the current
  // order.
  int FirstVisible = 1, LastVisible = 0, Current = 1;
  bool Zoomed = false;
  bool LongView = false;
  PString<80> Directory;  // the listed directory, ending in a backslash
  PString<80> FileMask;
  PString<80> Picked;
  BrowseResult Code = BrowseOk;

  // The entry list in node order (the first node is the head). Ascending order walks it
  // from the front, descending from the back.
  std::vector<FileEntry> Entries;
  int EntryCount = 0;      // Entries.size()
  int DirectoryCount = 0;  // entries whose attribute is exactly $10
  std::int32_t TotalBytes = 0;
  std::uint8_t SortKey = sortkey::NameSort;
  bool Ascending = true;

  // Heap: one charge per node read since Browse started. ScanMark is where the current
  // list's charges begin; releasing to it frees the current list only, releasing to the
  // browse mark (ReleaseToBrowseMark) frees every node and the saved screen.
  std::vector<platform::HeapBlock> NodeCharges;
  std::size_t ScanMark = 0;

  // The screen and cursor when Browse started.
  platform::TextScreen::Cells SavedScreen{};
  platform::HeapBlock SavedScreenCharge;
  kit::CursorState SavedCursor;
};

}  // namespace brixel::browser
