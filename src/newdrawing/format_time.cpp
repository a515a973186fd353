/*
 * Builds a twelve-hour clock text from an hour of 0 to 23, with minutes and seconds padded to two
 * digits.
 */
#include "newdrawing/format_time.h"

#include "platform/machine.h"

namespace brixel::newdrawing {
namespace {

// 7 gives "07"; of a number above 99 only the last two digits are kept.
std::string TwoDigits(int n) {
  return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

// 12 stays "12", 13 gives " 1" and 22 gives "10"; hours 0 to 9 get no blank.
std::string HourText(int hour) {
  if (hour <= 12) return std::to_string(hour);
  if (hour <= 21) return " " + std::to_string(hour - 12);
  return std::to_string(hour - 12);
}

}  // namespace

std::string FormatTime(int hour, int minute, int second) {
  return HourText(hour) + ":" + TwoDigits(minute) + ":" + TwoDigits(second) +
         (hour < 12 ? " a.m." : " p.m.");
}

void FormatTimeNow(std::string& text) {
  const auto now = platform::pc().clock.now();
  text = FormatTime(now.hour, now.minute, now.second);
}

}  // namespace brixel::newdrawing
