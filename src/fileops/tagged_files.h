#pragma once
// fileops/: copy, move, delete and rename for every selector, disk space, program lookup.
// Copy, move, delete and rename of the tagged files, for every selector: the drawing
// selectors call them with the drawing profile and a store over DRAWINGS.DAT, the file
// selectors (their "...Lite" procedures) with FileSelectorProfile and a store over their
// description file.
//
// Each runs over the tag list (slots 1..TagCount of any capacity) and leaves TagCount 0 and
// ProceedFlag set when at least one file was carried, erased or renamed; the store again
// describes CurrentDirectory. A failure of a file is shown on its own screen and the next
// slot follows.
#include "browser/browser_state.h"
#include "browser/menus.h"
#include "fileops/description_store.h"

namespace brixel::fileops {

// To the directory the Select Drive and Directories menus left in MenuValue; the disk-full
// dialog's Quit sets menus.DoneFlag and ends the operation before the file.
void CopyTaggedFiles(browser::BrowserState& s, browser::MenuState& menus,
                     const FileOperations& ops);
void MoveTaggedFiles(browser::BrowserState& s, browser::MenuState& menus,
                     const FileOperations& ops);
// One question per file; the store is not touched (the key loop reloads it after an erase).
void DeleteTaggedFiles(browser::BrowserState& s, const FileOperations& ops);
// One edit of the full path per file; a new name in the listed directory renames the
// records, another directory takes the description as a copy's.
void RenameTaggedFiles(browser::BrowserState& s, const FileOperations& ops);

}  // namespace brixel::fileops
