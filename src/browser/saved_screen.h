#pragma once
// The screen and cursor the browser keeps while it runs, and puts back at its end.
#include "browser/browser_state.h"

namespace brixel::browser {

// Copies the screen and cursor and hides the cursor (OutOfMemory when the heap cannot hold
// the copy).
void SaveScreenState(BrowserState& s);
// At the browser's end: the screen put back when the options say so, the cursor restored,
// and every node and the copy freed.
void RestoreScreenState(BrowserState& s);

// The screen as it was when the browser started, copied back (the view keys redraw over it).
void PutBackSavedScreen(BrowserState& s);

}  // namespace brixel::browser
