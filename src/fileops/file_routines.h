#pragma once
// The toolkit's file routines every file operation rests on: whether a name exists, a copy
// of one file with its result code, and a file's size.
#include <cstdint>
#include <string_view>

#include "platform/dos.h"

namespace brixel::fileops {

// CopyFile's results. 0 to 4 are the toolkit's; 5 to 7 take the place of the run-time error
// that ended the program on a failing read, write or close, so the caller can say so.
namespace copyres {
inline constexpr int Done = 0;
inline constexpr int SameFile = 1;  // the same text, or two spellings of one file
inline constexpr int SourceNotOpened = 2;
inline constexpr int TargetNotCreated = 3;
inline constexpr int ShortWrite = 4;  // the target disk filled up
inline constexpr int ReadFailed = 5;
inline constexpr int WriteFailed = 6;
inline constexpr int CloseFailed = 7;  // the target's close failed
}  // namespace copyres

// True when a DOS find-first with every attribute bit finds an entry for name: a file, a
// directory, or any match of a wildcard.
bool FileExists(std::string_view name);

// Copies source into a replacement of target (platform::FileReplacement), as a new file
// (the DOS clock's date and time, normal attributes). The data goes in whole 2048-byte
// blocks until the source ends or a write is short; the host is handed several blocks at a
// time, which ends a short copy at the same byte. Nothing is opened when the two name one
// file. Done leaves the whole copy closed in copy, waiting for PutCopyInPlace; any other
// result leaves the target as it was and no part of the copy anywhere.
int CopyInto(std::string_view source, std::string_view target, platform::FileReplacement& copy);
// Puts a copy that CopyInto made in its target's place: Done, or TargetNotCreated (the
// target is as it was).
int PutCopyInPlace(platform::FileReplacement& copy);
// CopyInto and PutCopyInPlace at once.
int CopyFile(std::string_view source, std::string_view target);

// The size of the file in bytes, -1 when it cannot be opened for reading.
std::int64_t GetFileSize(std::string_view name);

}  // namespace brixel::fileops
