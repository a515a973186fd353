#pragma once
// The day number of the drawing records: an unsigned 16-bit count of days from 1 January 1900
// (day 0, which also means "no date"), to 6 June 2079 (day 65535), and its six print formats.
#include <cstdint>
#include <optional>
#include <string>

namespace brixel {

using DayNumber = std::uint16_t;

struct CalendarDate {
  int year = 1900;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// The day number of a date; dates after 6 June 2079 wrap around as the 16-bit result does.
DayNumber DayNumberOf(int day, int month, int year);
inline DayNumber DayNumberOf(const CalendarDate& d) {
  return DayNumberOf(d.day, d.month, d.year);
}

// The date of a day number; std::nullopt for day 0 (no date).
std::optional<CalendarDate> DateOfDayNumber(DayNumber n);

// Print formats of FormatDayNumber.
namespace dayformat {
inline constexpr int MonthDayYear = 1;      // MM/DD/YY
inline constexpr int MonthDayFullYear = 2;  // MM/DD/YYYY
inline constexpr int MonthYear = 3;         // MM/YY
inline constexpr int MonthFullYear = 4;     // MM/YYYY
inline constexpr int DayMonthYear = 5;      // DD/MM/YY
inline constexpr int DayMonthFullYear = 6;  // DD/MM/YYYY
}  // namespace dayformat

// The day in format 1..6; day 0 gives the format's empty date ("  /  /  " ...). Any other
// format number gives ''.
std::string FormatDayNumber(DayNumber day, int format);

}  // namespace brixel
