#pragma once
// Reading a text file into the memo buffer and writing it back with a backup copy.
//
// On disk the file is the text's bytes; the editor writes the text followed by exactly one
// ^Z. Files go through the emulated DOS, so names are DOS names on the mapped drives.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "editor/memo_record.h"

namespace brixel::editor {

enum class LoadResult : std::uint8_t {
  Read = 0,
  NotOpened = 1,    // no name, or the file does not open (it does not exist, ...)
  InvalidPath = 2,  // the path does not exist
  ReadError = 3,    // fewer bytes came than the file holds
  TooLarge = 4,     // larger than the buffer less 3 bytes
  Truncated = 5,    // only the first buffer size - 3 bytes were read
  CloseError = 8,
};

enum class SaveResult : std::uint8_t {
  Saved = 0,
  CreateError = 6,  // the file cannot be made (or replaced)
  WriteError = 7,
  CloseError = 8,
  RenameError = 9,  // the file or its backup cannot be moved into place
  EraseError = 10,  // the previous backup cannot be erased (nothing was saved)
};

// A save's result and the file it is about: the one that failed.
struct SaveReport {
  SaveResult result = SaveResult::Saved;
  std::string file;
};

// What a load found besides its result.
struct LoadDetails {
  std::int32_t length = 0;  // the file's size (0 when it did not open)
  bool readOnly = false;    // the file opened for reading only
};

// Reads the file into buffer and puts a ^Z after its bytes. A file that does not open for
// writing is read all the same (readOnly). With allowTruncated a larger file gives its
// first bytes and Truncated, else TooLarge.
LoadResult LoadTextFile(std::span<std::uint8_t> buffer, std::string_view name, LoadDetails& details,
                        bool allowTruncated);

// Writes the TextLength bytes of the text in place of the file (platform::FileReplacement):
// only after a good write and close does it take the file's place. With makeBackup the file
// it replaces becomes the backup (the name with extension BAK), in place of an older backup.
// A failure at any step leaves the file and its backup as they were and no temporary file
// behind. A good save clears Modified.
SaveReport SaveTextFile(MemoRecord& memo, std::string_view name, bool makeBackup);

// The file opens for reading and writing (it is closed again at once).
bool CanOpenFile(std::string_view name);

// True when bytes after the first ^Z of the file's bytes hold anything but more ^Z.
bool HasTextAfterEnd(std::span<const std::uint8_t> fileBytes);

}  // namespace brixel::editor
