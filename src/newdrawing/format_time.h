#pragma once
// The time of day as the title-block file carries it: " 1:05:07 p.m.", "0:05:09 a.m.".
#include <string>

namespace brixel::newdrawing {

// Hours 13 to 21 keep a leading blank where 22 and 23 have their first digit; midnight's
// hour is 0.
std::string FormatTime(int hour, int minute, int second);

// The current time of the PC's clock in that form.
void FormatTimeNow(std::string& text);

}  // namespace brixel::newdrawing
