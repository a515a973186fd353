#pragma once
// The tag list of every selector and the marking of listed files: Tab toggles the
// file under the bar, Alt-M tags every listed file, Alt-U clears every tag. Three things
// are kept in step: the TagList slots, the entries' display marks, and the Marked flags of
// the drawing records (through RecordMarks, which the drawing database supplies).
//
// The list holds TagCapacity slots (90 or 325); a tag past them is not made, whatever adds it,
// and Tab or Alt-M say so with the kit's beep.
#include <functional>
#include <string_view>

#include "browser/browser_state.h"

namespace brixel::browser {

// The name an untagged slot holds until the slots behind it go too; file commands skip it.
inline constexpr std::string_view kEmptyTagSlot = "NIL";

// The drawing records' Marked flags. Either may stay empty (no database).
struct RecordMarks {
  // Every record whose FileName is fileName gets Marked := marked.
  std::function<void(std::string_view fileName, bool marked)> markNamed;
  // Every record in memory.
  std::function<void(bool marked)> markAll;
};

// Appends name in the next slot; false (and nothing changed) when every slot is in use.
bool AddTag(SelectorState& program, std::string_view name);
// Writes "NIL" into every slot of name, then drops trailing "NIL" slots from the count.
void RemoveTag(SelectorState& program, std::string_view name);

// Tab: tags or untags the file under the bar; on a directory the "Cannot " screen for the
// running OperationLabel. Then the status line and, once nothing is tagged, the panel.
void ToggleTag(BrowserState& s, const RecordMarks& marks = {});
// Alt-M: every listed file, in the list's order, as far as the slots go.
void TagAllFiles(BrowserState& s, const RecordMarks& marks = {});
// Alt-U: no tag left, every entry drawn plain again.
void UntagAllFiles(BrowserState& s, const RecordMarks& marks = {});
// Takes every entry's display mark off (for a load that empties the tag list; the page is
// drawn afterwards by the caller).
void ClearEntryMarks(BrowserState& s);

// The marked-files status line: " FILES ARE MARKED " blinking white on red, centred on row
// Top + 4 of the configured picker, while anything is tagged; once nothing is, the stretch
// of the window under it is drawn again. Install it as PickerHooks::showMarkedStatus.
void DrawMarkedStatus(BrowserState& s);

}  // namespace brixel::browser
