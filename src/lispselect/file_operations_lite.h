#pragma once
// Copy, move, delete and rename of the tagged files in the file selectors: the shared file
// operations run over the program's one-line description file, with the file selectors'
// profile (their own extension for a name without one, no companion file, no screen copies
// of their own: the key loop keeps the screen in slot 8).
#include "browser/browser_state.h"
#include "fileops/description_store.h"
#include "fileops/disk_space.h"
#include "lispselect/file_selector_commands.h"

namespace brixel::lispselect {

// The description store the operations work through: the program's table, loaded with the
// browser's mask; a new record is refused once the saved file would hold more than 325.
fileops::DescriptionStore FileDescriptionStore(DescriptionStore& descriptions);
// The profile and store of the program.
fileops::FileOperations FileSelectorOperations(FileSelectorCommands& c);

// Room for sourcePath at targetPath, with the disk-full dialog drawn over the key loop's
// screen (no copy of its own).
fileops::DiskSpace CheckDiskSpaceLite(FileSelectorCommands& c, std::string_view sourcePath,
                                      std::string_view targetPath);

// To the directory the target menus left in MenuValue.
void MoveTaggedFilesLite(FileSelectorCommands& c, browser::BrowserState& s);
void CopyTaggedFilesLite(FileSelectorCommands& c, browser::BrowserState& s);
void DeleteTaggedFilesLite(FileSelectorCommands& c, browser::BrowserState& s);
void RenameTaggedFilesLite(FileSelectorCommands& c, browser::BrowserState& s);

}  // namespace brixel::lispselect
