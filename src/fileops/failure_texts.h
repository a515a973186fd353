#pragma once
// The texts of the screens that report a file the operations could not handle; the file's
// full path is shown under them.
#include <string>
#include <string_view>

#include "kit/message_screen.h"

namespace brixel::fileops::failure {

inline constexpr std::string_view CopiedOntoItself = "A file cannot be copied onto itself:";
inline constexpr std::string_view NotRead = "The file could not be read:";
inline constexpr std::string_view NotCreated = kit::kFileNotCreated;
inline constexpr std::string_view DiskFull = "The disk is full; the part copied was removed:";
inline constexpr std::string_view NameExists = "A file of that name exists already:";
inline constexpr std::string_view OtherDrive = "A file cannot be renamed onto another drive:";
inline constexpr std::string_view NotValid = "The path or the file name is not valid:";
inline constexpr std::string_view NotRenamed = "The file could not be renamed:";
inline constexpr std::string_view NotWritten = kit::kFileNotWritten;
inline constexpr std::string_view NotClosed = "The file could not be closed:";
inline constexpr std::string_view NotErased = "The file could not be erased:";
// A name a program keeps for its description store: a file carried or renamed onto it would
// be written over by the next save.
inline constexpr std::string_view KeptName = "The name is kept for a data base file:";

// "The target's data base holds 90 records already; not carried:"
inline std::string StoreFull(int cap) {
  return "The target's data base holds " + std::to_string(cap) + " records already; not carried:";
}

}  // namespace brixel::fileops::failure
