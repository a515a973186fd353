#pragma once
// The single file steps of the operations, each reporting its own failure on the failure
// screen: the test that a file opens for reading and writing, erasing, and a copy that
// replaces its target only when it is whole.
#include <string_view>

#include "platform/dos.h"

namespace brixel::fileops {

// Whether the file opens for reading and writing (missing, read-only, a directory: false);
// it is closed again at once. A close that fails is reported and counts as false.
bool OpensReadWrite(std::string_view path);

// Erases the file; false after the "could not be erased" screen.
bool EraseReported(std::string_view path);

// What a copy of one file came to.
enum class CopyOutcome { Copied, SameFile, Failed };
// Copies source into a replacement of target (CopyInto): Copied leaves the whole copy in
// copy, to be put in place by PutCopyInPlaceReported. A failure shows its screen unless
// quietSameFile and the two name one file; the part copied is gone and the target as it was.
CopyOutcome CopyReported(std::string_view source, std::string_view target,
                         platform::FileReplacement& copy, bool quietSameFile = false);
// Puts a copy in place of target; false after the failure screen (the target as it was).
bool PutCopyInPlaceReported(platform::FileReplacement& copy, std::string_view target);

}  // namespace brixel::fileops
