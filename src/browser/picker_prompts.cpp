/*
 * Runs the picker's pop-ups over a saved copy of the screen: key help, directory prompt and
 * file-name prompt. Each takes the copy, draws its box, waits for input and puts the screen back
 * before the list is touched. Typed directories and masks go through Spec, ParseFileSpec,
 * ReleaseToScanMark and RescanDirectory, in that order. Typed names end in Picked once DOS accepts
 * them.
 */
#include "browser/picker_prompts.h"

#include <array>
#include <string_view>

#include "browser/entry_list.h"
#include "browser/help_screens.h"
#include "browser/picker_page.h"
#include "common/config_block.h"
#include "kit/keys.h"
#include "kit/kit_state.h"
#include "kit/line_input.h"
#include "kit/message_screen.h"
#include "kit/screen_write.h"
#include "kit/windows.h"
#include "platform/machine.h"

namespace brixel::browser {
namespace {

constexpr int kPromptWidth = 55;
constexpr int kFieldLength = 53;
constexpr int kHelpWidth = 58;
constexpr int kHelpHeight = 24;

// A copy of the whole screen on the heap for the time a pop-up is shown.
class ScreenCopy {
 public:
  // The heap is charged for the screen's size first, and the cells are copied only if that
  // succeeds. Nothing is put back on destruction, so each path after drawing has to call
  // restore().
  ScreenCopy() : charge_(platform::pc().heap, kit::ScreenBytes()) {
    if (charge_) cells_ = platform::pc().screen.cells;
  }
  explicit operator bool() const { return static_cast<bool>(charge_); }
  // Puts the screen back and frees the copy.
  void restore() {
    // Without a copy there are no saved cells, and going on would overwrite the screen with empty
    // ones.
    if (!charge_) return;
    platform::pc().screen.cells = cells_;
    charge_.release();
  }

 private:
  platform::HeapBlock charge_;
  platform::TextScreen::Cells cells_{};
};

// Indexed directly by SortKey, 1 to 5; slot 0 only fills the place before them.
constexpr std::array<std::string_view, 6> kSortNames{"", " DOS", " NAME", " EXT", " SIZE", " TIME"};

// Key help lines with a configurable label: row offset, label number (KeyLabelAlt), text.
struct KeyLine {
  int row;
  int label;
  std::string_view text;
};
// Rows count from the help box's top border: sorting takes 3 to 8, zoom 9, directories 10 and 11,
// and the selector's own lines start at 13.
constexpr std::array<KeyLine, 6> kSortLines{{
    {3, 8, "sort in native DOS order"},
    {4, 5, "sort alphabetically by file Name"},
    {5, 6, "sort alphabetically by file Extension"},
    {6, 4, "sort by file Size"},
    {7, 7, "sort by date/Time of file"},
    {8, 3, "sort in ascEnding Or descEnding Order"},
}};
constexpr KeyLine kZoomLine{9, 0, "toggle long/short box size"};
constexpr std::array<KeyLine, 2> kDirectoryLines{{
    {10, 2, "Change to new drive/directory"},
    {11, 1, "Backup to parent directory"},
}};

void WriteKeyLine(const BrowserState& s, int x, int y, const KeyLine& line) {
  const PickerOptions& o = s.Options;
  const PString<5> label = config::KeyLabelAlt(line.label);
  kit::PutText(x + 4, y + line.row, o.BoxHighlight(), label);
  // Three blanks follow the label whatever its length: a label of 5 fills x + 4 to x + 8 and the
  // text starts at x + 12.
  kit::PutText(x + 7 + static_cast<int>(label.size()), y + line.row, o.Box(), line.text);
}

// The 55-column prompt box on row Top with its title; returns the box's left column.
int DrawPromptBox(const BrowserState& s, std::string_view title) {
  const PickerOptions& o = s.Options;
  // Left 20 stays, as 75 fits in 80 columns; Left 30 would give 85, so the box moves to column 11
  // and ends at 65.
  const int x = s.Left + kPromptWidth > 80 ? 11 : s.Left;
  kit::DrawFilledBox({x, s.Top, x + kPromptWidth - 1, s.Top + 2}, o.Box(), 2);
  kit::WriteCentredBetween(x, x + kPromptWidth, s.Top, o.BoxHighlight(), title);
  return x;
}

bool HoldsWildcard(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

}  // namespace

void ShowKeyHelp(BrowserState& s) {
  ScreenCopy copy;
  if (!copy) return;
  const PickerOptions& o = s.Options;
  const int screenRows = kit::ScreenRows();
  const int x = s.Left + kHelpWidth > 80 ? 10 : s.Left;
  // With 25 screen rows and Top 5 the box would pass the bottom (29 > 25), so it is centred
  // instead: (25 - 24) / 2 + 1 = row 1.
  const int y = s.Top + kHelpHeight > screenRows ? (screenRows - kHelpHeight) / 2 + 1 : s.Top;
  const Colours text = o.Box();
  kit::DrawFilledBox({x, y, x + kHelpWidth - 1, y + kHelpHeight - 1}, text, 1);

  std::string state = " Sort: ";
  // The range test guards the array index; for another SortKey the line just names no order.
  if (s.SortKey >= 1 && s.SortKey <= 5) state += kSortNames[s.SortKey];
  state += s.Ascending ? " in ASCENDING order" : " in DESCENDING order";
  state += s.Zoomed ? " (Zoomed) " : " ";
  kit::WriteCentredBetween(x, x + kHelpWidth, y + kHelpHeight - 1, o.BoxHighlight(), state);

  if (o.SortKeys) {
    kit::PutText(x + 3, y + 1, text, "End Existing FileName With '.' Or Complete EXTension");
    for (const KeyLine& line : kSortLines) WriteKeyLine(s, x, y, line);
  } else {
    kit::WriteCentredBetween(x, x + kHelpWidth, y + 3, text, "SORTING DISABLED");
  }
  if (o.ZoomKey) WriteKeyLine(s, x, y, kZoomLine);
  if (o.DirectoryKeys) {
    for (const KeyLine& line : kDirectoryLines) WriteKeyLine(s, x, y, line);
    // Rows 13 to 22 lie inside the bottom border, which leaves room for ten lines.
    for (std::size_t i = 0; i < s.Picker.functionKeyLines.size(); ++i)
      kit::PutText(x + 4, y + 13 + static_cast<int>(i), text, s.Picker.functionKeyLines[i]);
  }
  kit::WriteCentredBetween(x, x + kHelpWidth, y, text,
                           " Press 'ESC' For AutoCad Menu Or Type File Name ");
  // The key only closes the help; its code is dropped and not passed on to the key loop.
  kit::ReadKeyCode();
  copy.restore();
}

void AskDirectorySpec(BrowserState& s) {
  ScreenCopy copy;
  if (!copy) return;
  // Both are copied now because parsing the typed text replaces them, and an empty listing needs
  // them back.
  const PString<80> oldDirectory = s.Directory;
  const PString<80> oldMask = s.FileMask;
  const int x = DrawPromptBox(s, "  Directory of Files  ");
  std::string text = s.Directory.str() + s.FileMask.str();
  const KeyCode ending = kit::PromptUpperLine(x + 1, s.Top + 1, kFieldLength, "", 0, text);
  // The restore comes before the rescan; done later, it would paint the old screen over the new
  // listing.
  copy.restore();
  if (ending == key::Esc) return;
  s.Spec = text;
  ParseFileSpec(s);
  // RescanDirectory does not release the previous list, so that has to happen before each call to
  // it.
  ReleaseToScanMark(s);
  RescanDirectory(s);
  // Directories count as entries too, so a mask that matches no file still stands if the directory
  // pass found something.
  if (s.EntryCount == 0) {
    platform::pc().tone(800, 200);
    s.Directory = oldDirectory;
    s.FileMask = oldMask;
    ReleaseToScanMark(s);
    RescanDirectory(s);
  }
}

std::string AskFileName(BrowserState& s, char firstKey) {
  ScreenCopy copy;
  if (!copy) return {};
  const bool empty = firstKey == '\0';
  const int x =
      DrawPromptBox(s, empty ? "  No files  - enter filename  " : "  Enter filename (or Esc)  ");
  std::string text = empty ? std::string() : std::string(1, firstKey);
  const KeyCode ending = kit::PromptUpperLine(x + 1, s.Top + 1, kFieldLength, "", 0, text);
  copy.restore();
  // Esc and an empty line both come back as '', so the caller cannot tell them apart.
  if (ending == key::Esc) return {};
  return text;
}

namespace {

// The last part is a DOS name and the directory before it exists.
bool UsableName(std::string_view path) {
  const std::size_t start = LastPartStart(path);
  if (!platform::IsValidDosName(path.substr(start))) return false;
  auto& dos = platform::pc().dos;
  std::string full;
  if (dos.fullPath(path, full) != platform::doserr::Ok) return false;
  platform::SearchRec rec;
  platform::FindSearch search;
  // Searching the directory with *.* shows whether it exists: C:\ACAD\NEW.DWG is tested as
  // C:\ACAD\*.*, and a name without a directory as *.* in the current one.
  const std::string pattern = std::string(path.substr(0, start)) + "*.*";
  // Only a missing path refuses the name; an empty directory also fails the search but can still
  // take a file.
  return dos.findFirst(pattern, platform::dosattr::AnyFile, rec, search) !=
         platform::doserr::PathNotFound;
}

// The directory as DOS spells it in full, the name as typed: DOS's own spelling would cut a
// long name and hide what is wrong with it.
std::string ShownName(std::string_view path) {
  const std::size_t start = LastPartStart(path);
  const std::string directory(path.substr(0, start));
  std::string full;
  // An empty directory part stands for the current directory, which DOS spells out from a dot.
  if (platform::pc().dos.fullPath(directory.empty() ? "." : directory, full) !=
      platform::doserr::Ok) {
    return std::string(path);
  }
  if (full.empty() || full.back() != '\\') full += '\\';
  return full + std::string(path.substr(start));
}

}  // namespace

bool RefuseUnusableName(std::string_view path) {
  if (UsableName(path)) return false;
  ScreenCopy copy;
  // The message is shown even when there was no heap for the copy; restore() then does nothing.
  kit::ShowFailureScreen("The path or the file name is not valid:", ShownName(path));
  copy.restore();
  return true;
}

int AskNameForEmptyList(BrowserState& s) {
  s.Picked = AskFileName(s, '\0');
  // This view looks into Picked itself, so it must not be read after Picked is assigned or cleared
  // below.
  const std::string_view picked = s.Picked.view();
  if (picked.empty()) return EmptyListNoName;
  // A wildcard or a closing backslash asks for another listing, not a file. The answer is to ask
  // again even if entries were found, so the key loop has to look at EntryCount itself.
  if (HoldsWildcard(picked) || picked.back() == '\\') {
    s.Spec = s.Picked;
    ParseFileSpec(s);
    ReleaseToScanMark(s);
    RescanDirectory(s);
    return EmptyListAskAgain;
  }
  if (picked.find_first_of("\\:") == std::string_view::npos) {
    s.Picked = s.Directory.str() + s.Picked.str();
    if (!RefuseUnusableName(s.Picked.view())) return EmptyListPicked;
    // Clearing keeps the refused path from being taken for a pick.
    s.Picked.clear();
    return EmptyListAskAgain;
  }
  // A path or a drive without a wildcard names nothing to list here: ask again.
  s.Picked.clear();
  return EmptyListAskAgain;
}

}  // namespace brixel::browser
