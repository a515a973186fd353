#pragma once
// The picker window: its layout from the options and the view, the frame with shadow and
// separator, the path line and the header block.
#include "browser/browser_state.h"

namespace brixel::browser {

// Width between the border columns of the long views.
inline constexpr int kDateViewWidth = 54;
int DescriptionViewWidth(const BrowserState& s);

// True when the window has the three header rows above a separator.
inline bool HasHeaderBlock(const BrowserState& s) {
  return s.ListTop > s.Top;
}

// Left, Right, Top, ListTop, Bottom and Rows from the options and the current view.
void ComputeWindowLayout(BrowserState& s);
// Clears the window and draws frame, shadow and separator.
void DrawWindowFrame(BrowserState& s);
// Writes Directory + FileMask on the path line (its end behind a ◄ when too long); sets Spec
// and Program.CurrentDirectory.
void ShowPathLine(BrowserState& s);
// The header block: none (path only), small (one or two names a row) or full; the full
// header reloads the description store.
void DrawWindowHeader(BrowserState& s);

}  // namespace brixel::browser
