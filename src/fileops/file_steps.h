#pragma once
// The single file steps of the operations, each reporting its own failure on the failure
// screen: the test that a file opens for reading and writing, erasing, and a copy with the
// partial target taken away.
#include <string_view>

namespace brixel::fileops {

// Whether the file opens for reading and writing (missing, read-only, a directory: false);
// it is closed again at once. A close that fails is reported and counts as false.
bool OpensReadWrite(std::string_view path);

// Erases the file; false after the "could not be erased" screen.
bool EraseReported(std::string_view path);

// What a copy of one file came to.
enum class CopyOutcome { Copied, SameFile, Failed };
// Copies source to target (an existing target is replaced). A failure shows its screen
// unless quietSameFile and the two name one file; a short write erases the part copied.
CopyOutcome CopyReported(std::string_view source, std::string_view target,
                         bool quietSameFile = false);

}  // namespace brixel::fileops
