#pragma once
// The picker's pop-ups: the key help, the directory prompt, the file-name prompt, and the
// step the key loop runs while the listing is empty.
#include <string>
#include <string_view>

#include "browser/browser_state.h"

namespace brixel::browser {

// What AskNameForEmptyList tells the key loop.
enum EmptyListAnswer : int {
  EmptyListPicked = 0,    // Picked holds the path to return
  EmptyListAskAgain = 1,  // the listing may have changed
  EmptyListNoName = 99,   // nothing typed
};

// The key help box until a key is pressed (nothing without heap for a screen copy).
void ShowKeyHelp(BrowserState& s);
// Alt-C: edits Directory + FileMask and lists what is typed; a listing that comes out empty
// beeps and brings the previous directory and mask back. Esc changes nothing.
void AskDirectorySpec(BrowserState& s);
// The name prompt, seeded with firstKey, or empty under "No files" when firstKey is 0.
// The typed text, or '' after Esc or without heap for the screen copy.
std::string AskFileName(BrowserState& s, char firstKey);
// One round of the empty-listing prompt.
int AskNameForEmptyList(BrowserState& s);
// A typed pick DOS could not make a file of (its directory does not exist, or its last part
// is no valid DOS name): the failure screen names it, the screen comes back and the answer is
// true. False, and nothing shown, for a usable name.
bool RefuseUnusableName(std::string_view path);

}  // namespace brixel::browser
