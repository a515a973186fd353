#pragma once
// Numbers in the title-block file: fixed point with exactly 8 decimals, no leading blanks.
#include <string>

namespace brixel::newdrawing {

// 120 gives 120.00000000, 13.714286 gives 13.71428600.
std::string NumberText(double value);

}  // namespace brixel::newdrawing
