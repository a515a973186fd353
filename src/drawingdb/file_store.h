#pragma once
// The drawing database as the store the file operations run over, and the four operations
// plugged into the drawing selectors' commands.
#include "browser/commands.h"
#include "drawingdb/drawing_database.h"
#include "fileops/description_store.h"

namespace brixel::drawingdb {

// DRAWINGS.DAT of one directory at a time, loaded with the browser's mask. db must outlive
// the store.
fileops::DescriptionStore DrawingFileStore(DrawingDatabase& db);

// Copy, move, rename and erase of the tagged files with their records and title-block
// files; the disk-full dialog finds FORMAT.COM with the program's locator.
void PlugDrawingFileOperations(browser::CommandSubsystems& subsystems, DrawingDatabase& db,
                               fileops::LocatorState& locator);

}  // namespace brixel::drawingdb
