#pragma once
// Running a child program as the swap-and-execute service did: the command interpreter's
// "/c" line is split into a DOS program path and arguments, the program is resolved on the
// DOS drives and started directly (no shell sees the text), with the terminal handed over
// and taken back.
#include <string>
#include <string_view>

namespace brixel::platform {

// Result codes of the service: 0 done; 249 swap drive invalid; 252 interpreter not found.
int RunSwapped(int swapDrive, int kbToFree, std::string_view command);

}  // namespace brixel::platform
