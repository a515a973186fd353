#pragma once
// Path texts of the picker: the closing backslash, the parent and a subdirectory.
#include <string_view>

#include "common/pstring.h"

namespace brixel::browser {

using PathText = PString<80>;

// Path with a backslash appended unless it ends in one; '' gives a lone backslash.
PathText EnsureTrailingBackslash(std::string_view path);
// Path without a closing backslash.
PathText DropTrailingBackslash(std::string_view path);
// The parent, keeping its closing backslash: C:\ACAD\DWG\ gives C:\ACAD\, C:\ gives ''.
PathText GetParentDirectory(std::string_view path);
// directory + name with a closing backslash.
PathText GetSubdirectoryPath(std::string_view directory, std::string_view name);

}  // namespace brixel::browser
