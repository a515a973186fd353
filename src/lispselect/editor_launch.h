#pragma once
// The file selectors' commands that hand one file to another program or screen: the editor
// on the file under the bar (F7, MAIN L) or on a new file (Alt-F7, MAIN E), and the describe
// screen of the file under the bar (F2).
//
// The editor (EditorProgram, found by the program locator) gets exactly one argument, the
// file's whole DOS path, which nothing splits or cuts; when the locator finds nothing the
// user is told so and nothing runs. The editor continues the selector's key script.
#include "browser/browser_state.h"
#include "lispselect/file_selector_commands.h"

namespace brixel::lispselect {

// With the list's screen already in slot 8 (the key loop saved it): a directory is refused
// with "Cannot Edit directories"; a file of the listed directory is edited and the list is
// drawn again with the bar where it was (not read again).
void EditCurrentFile(FileSelectorCommands& c, browser::BrowserState& s);
// With the screen in slot 8: "Enter FileName: "; nothing typed brings the list back. A name
// whose last part has no '.' gets the program's extension, and a name without drive or
// directory is a file of the listed directory. After the editor the directory is read again.
void EditNewFile(FileSelectorCommands& c, browser::BrowserState& s);
// A directory is refused with "Cannot Describe directories"; a file gets the describe screen
// over the listing under the browser's mask, and the list is drawn again.
void DescribeCurrentFile(FileSelectorCommands& c, browser::BrowserState& s);

}  // namespace brixel::lispselect
