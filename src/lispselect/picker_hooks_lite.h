#pragma once
// How the description store plugs into the shared picker: the full header reloads it (the
// tag list stays), the description view reads it (40 characters, the last record of a name
// deciding), the bar is drawn without a description panel, and the key help shows the
// program's own function-key lines.
#include <string>

#include "browser/browser_state.h"
#include "lispselect/description_file.h"
#include "lispselect/file_programs.h"

namespace brixel::lispselect {

// The entry's text in the current view, after the marked-files status line: the short and
// date views as every selector shows them, the description view with the 40-character
// description (58 characters in all).
std::string FormatListLineLite(browser::BrowserState& s, const DescriptionStore& store,
                               const browser::FileEntry& e);
// The entry at index as the bar, when it is on the page.
void DrawCurrentEntryLite(browser::BrowserState& s, const DescriptionStore& store, int index);

// The hooks; store must outlive them.
browser::PickerHooks FileSelectorPickerHooks(const FileProgram& program, DescriptionStore& store);

}  // namespace brixel::lispselect
