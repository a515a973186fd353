/*
 * Keeps a copy of the text screen and the cursor in the browser state and puts them back from
 * there.
 */
#include "browser/saved_screen.h"

#include "browser/entry_list.h"
#include "kit/windows.h"
#include "platform/machine.h"

namespace brixel::browser {

void SaveScreenState(BrowserState& s) {
  platform::HeapBlock charge(platform::pc().heap, kit::ScreenBytes());
  if (!charge) {
    s.Program.OutOfMemory = true;
    return;
  }
  s.SavedScreenCharge = std::move(charge);
  s.SavedScreen = platform::pc().screen.cells;
  s.SavedCursor = kit::ReadCursor();
  kit::HideCursor();
}

void RestoreScreenState(BrowserState& s) {
  // Must come before the release below, which frees the copy. The cursor is restored whatever the
  // option says.
  if (s.Options.RestoreOnExit) PutBackSavedScreen(s);
  kit::RestoreCursor(s.SavedCursor);
  ReleaseToBrowseMark(s);
}

void PutBackSavedScreen(BrowserState& s) {
  kit::MoveToScreen(s.SavedScreen, static_cast<std::size_t>(kit::ScreenRows()) * 80);
}

}  // namespace brixel::browser
