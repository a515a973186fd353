#pragma once
// The browser's key loop: bar moves, paging, views, sorting, picking, leaving and the
// directory keys. Every other key goes to the selector's command layer (CommandHooks).
#include "browser/browser_state.h"
#include "common/keycodes.h"

namespace brixel::browser {

// Runs until a file or directory is picked, a name is typed, Esc is pressed, the empty
// listing's prompt gets nothing, or a command ends it.
void RunKeyLoop(BrowserState& s);

// Acts on one key (already upper-cased); true when the loop is to end.
bool HandleBrowserKey(BrowserState& s, KeyCode key);

// The short view's names a row: the option, kept within 1..5 so the window fits the screen.
int ShortViewColumns(const BrowserState& s);

}  // namespace brixel::browser
