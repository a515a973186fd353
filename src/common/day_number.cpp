/*
 * Converts dates to 16-bit day numbers and back in integer arithmetic, and prints them in six
 * slash-separated layouts. DayNumberOf and DateOfDayNumber undo each other, apart from day 0, so
 * they must change together.
 */
#include "common/day_number.h"

#include <array>
#include <cstdio>

namespace brixel {
namespace {

enum class Part : std::uint8_t { Month, Day, Year2, Year4 };

struct Layout {
  // Only the first count parts are printed; the two-part layouts repeat the year as filler.
  std::array<Part, 3> parts;
  int count;
};

// Formats 1..6 in order.
constexpr std::array<Layout, 6> kLayouts{{
    {{Part::Month, Part::Day, Part::Year2}, 3},
    {{Part::Month, Part::Day, Part::Year4}, 3},
    {{Part::Month, Part::Year2, Part::Year2}, 2},
    {{Part::Month, Part::Year4, Part::Year4}, 2},
    {{Part::Day, Part::Month, Part::Year2}, 3},
    {{Part::Day, Part::Month, Part::Year4}, 3},
}};

// Must agree with the widths Digits prints, so that an empty date is as long as a real one.
int Width(Part p) {
  return p == Part::Year4 ? 4 : 2;
}

std::string Digits(Part p, const CalendarDate& d) {
  char buf[8];
  switch (p) {
    case Part::Month:
      std::snprintf(buf, sizeof buf, "%02d", d.month);
      break;
    case Part::Day:
      std::snprintf(buf, sizeof buf, "%02d", d.day);
      break;
    case Part::Year2:
      std::snprintf(buf, sizeof buf, "%02d", d.year % 100);
      break;
    case Part::Year4:
      std::snprintf(buf, sizeof buf, "%04d", d.year);
      break;
  }
  return buf;
}

}  // namespace

DayNumber DayNumberOf(int day, int month, int year) {
  if (year == 1900 && month == 1) return static_cast<DayNumber>(day - 1);
  if (year == 1900 && month == 2) return static_cast<DayNumber>(day + 30);
  // March-based years, so that February's length only matters at the end of a year.
  const std::int32_t m = month >= 3 ? month - 3 : month + 9;
  const std::int32_t y = month >= 3 ? year - 1900 : year - 1901;
  // Four years have 1461 days, and (m * 153 + 2) / 5 is the number of days before month m, counted
  // from March: 0, 31, 61. For 29 February 1904, y = 3 and m = 11 give 1095 + 337 + 29 + 58 =
  // 1519.
  const std::int32_t n = (y * 1461) / 4 + (m * 153 + 2) / 5 + day + 58;
  return static_cast<DayNumber>(n);
}

std::optional<CalendarDate> DateOfDayNumber(DayNumber n) {
  if (n == 0) return std::nullopt;
  // January and February 1900 lie before the first March, where c would be negative and the
  // divisions below would not find the date.
  if (n <= 30) return CalendarDate{1900, 1, n + 1};
  if (n <= 58) return CalendarDate{1900, 2, n - 30};
  // For 1519, c = 5843 gives year 1903, e = 1827, shifted = 11 and day 29; the last branch makes
  // that February 1904.
  const std::int32_t c = 4 * static_cast<std::int32_t>(n) - 233;
  CalendarDate d;
  d.year = 1900 + c / 1461;
  const std::int32_t e = ((c % 1461) / 4) * 5 + 2;
  const std::int32_t shifted = e / 153;
  d.day = (e % 153) / 5 + 1;
  if (shifted <= 9) {
    d.month = shifted + 3;
  } else {
    d.month = shifted - 9;
    ++d.year;
  }
  return d;
}

std::string FormatDayNumber(DayNumber day, int format) {
  if (format < 1 || format > static_cast<int>(kLayouts.size())) return {};
  const Layout& l = kLayouts[static_cast<std::size_t>(format - 1)];
  const std::optional<CalendarDate> date = DateOfDayNumber(day);
  std::string text;
  for (int i = 0; i < l.count; ++i) {
    if (i > 0) text += '/';
    const Part p = l.parts[static_cast<std::size_t>(i)];
    text += date ? Digits(p, *date) : std::string(static_cast<std::size_t>(Width(p)), ' ');
  }
  return text;
}

}  // namespace brixel
