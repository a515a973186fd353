#pragma once
// The file selectors' command steps that several keys and MAIN letters share.
#include <cstdint>

#include "browser/browser_state.h"
#include "lispselect/file_selector_commands.h"

namespace brixel::lispselect {

enum class TaggedCommand : std::uint8_t { Move, Copy, Rename, Erase };

// F3 and F4: the screen kept in slot 8 and cleared, the single-file step, the target menus
// and the operation; then, whenever the guard let the command run (also after the target
// menus were left), the tag list emptied and the directory read again.
void MoveOrCopyByKey(FileSelectorCommands& c, browser::BrowserState& s, TaggedCommand command);

// F5, F6 and MAIN's C, D, M and R, with the screen already in slot 8: the single-file step,
// the target menus for move and copy, the operation; then a rescan when the operation changed
// something (an erase reloads the descriptions first), otherwise the screen put back and the
// tag list emptied with the marks.
void RunTaggedCommand(FileSelectorCommands& c, browser::BrowserState& s, TaggedCommand command);

// The tag list emptied, every mark taken off and the page drawn again, so that no file looks
// tagged once no command will act on it.
void EmptyTagList(browser::BrowserState& s);

// Reads the listed directory's descriptions under the browser's mask.
void ReloadDescriptions(FileSelectorCommands& c, browser::BrowserState& s);

// F1 and the right button: MAIN over the list in slot 8, then exactly one letter's command.
void RunMainMenuLite(FileSelectorCommands& c, browser::BrowserState& s);

}  // namespace brixel::lispselect
