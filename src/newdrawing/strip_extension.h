#pragma once
// Drawing names from picked paths. Only the last part of a path can carry an extension: a
// '.' in a directory name (C:\PROJ.1\PART) belongs to the directory.
#include <cstddef>
#include <string>
#include <string_view>

namespace brixel::newdrawing {

// Where the last part of a DOS path begins: after its last '\', '/' or drive colon.
std::size_t LastPartStart(std::string_view path);

// True when the last part of path holds a '.': the pick names an existing drawing.
bool HoldsExtension(std::string_view path);

// path cut before the first '.' of its last part; unchanged when that part holds none.
std::string StripExtension(std::string_view path);

}  // namespace brixel::newdrawing
