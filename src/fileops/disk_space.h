#pragma once
// The check before a file is copied or moved: the target drive must have room for it (its
// free space at least the file's size plus 20000 bytes). When it has not, the disk-full
// dialog offers Change Disk, Format Disk (A: and B: only, and never the drive the source
// lies on; with FORMAT.COM through the swap-and-execute service) and Quit, until the disk has
// room or the user gives up.
//
//   switch (CheckDiskSpace(menus, ops, "C:\\A.DWG", "A:\\A.DWG")) {
//     case DiskSpace::Room: ...                 // go on with the file
//     case DiskSpace::RoomOnAnotherDisk: ...    // go on, but look at the target afresh
//     case DiskSpace::Stopped: ...              // menus.DoneFlag is set: end the operation
//   }
//
// The drawing selectors pass their profile (the check keeps and puts back its own copy of
// the screen); the file selectors' CheckDiskSpaceLite is the same call with their profile
// (no copy: the screen is the key loop's). On return the current drive and directory are
// those of the call (a directory that a format took away gives way to its drive's root).
#include <cstdint>
#include <string_view>

#include "browser/menus.h"
#include "common/pstring.h"
#include "fileops/description_store.h"

namespace brixel::fileops {

enum class DiskSpace : std::uint8_t {
  Room,               // room at once: no dialog
  RoomOnAnotherDisk,  // room after the dialog: the disk was changed or formatted
  Stopped,            // Quit, or a drive that cannot be formatted; menus.DoneFlag is set
};

// What the last pass of a check left, for whoever looks (nothing does).
struct FormatRun {
  PString<80> FormatCommand;  // the located FORMAT.COM whole (up to 79), "." when not found
  std::uint16_t SwapResult = 0;
};

// Room rule on 64-bit sizes: a source that cannot be opened counts as -1 bytes; free space
// is the real amount (no 2 GB cap). ops.Locator finds FORMAT.COM (every place on the target
// drive passed over); without a locator FORMAT.COM is not found.
DiskSpace CheckDiskSpace(browser::MenuState& menus, const FileOperations& ops,
                         std::string_view sourcePath, std::string_view targetPath,
                         FormatRun* last = nullptr);

}  // namespace brixel::fileops
