/*
 * Checks the conversion between calendar dates and 16-bit day counts, where 1 January 1900 is 0
 * and 6 June 2079 is 65535, and the text formats for such a count. Zero doubles as the empty date,
 * so it converts one way only.
 */
#include "common/day_number.h"

#include <gtest/gtest.h>

namespace brixel {
namespace {

TEST(DayNumber, KnownDates) {
  struct Case {
    CalendarDate date;
    DayNumber n;
  };
  // 1900 was no leap year, so 28 February is 58 and 1 March is 59; 2000 was one, so 29 February
  // has its own number, 36583.
  const Case cases[] = {
      {{1900, 1, 1}, 0},     {{1900, 1, 31}, 30},     {{1900, 2, 1}, 31},    {{1900, 2, 28}, 58},
      {{1900, 3, 1}, 59},    {{1990, 1, 1}, 32872},   {{2000, 1, 1}, 36524}, {{2000, 2, 29}, 36583},
      {{2000, 3, 1}, 36584}, {{2078, 12, 31}, 65378}, {{2079, 6, 6}, 65535},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DayNumberOf(c.date), c.n) << c.date.year << "-" << c.date.month << "-" << c.date.day;
    if (c.n != 0) {
      ASSERT_TRUE(DateOfDayNumber(c.n).has_value());
      EXPECT_EQ(*DateOfDayNumber(c.n), c.date) << c.n;
    }
  }
  EXPECT_FALSE(DateOfDayNumber(0).has_value());
}

TEST(DayNumber, EveryDayRoundTripsAndFollowsTheCalendar) {
  // Day 1, since 0 gives no date to compare with. The calendar is stepped by hand here,
  // independent of the conversion under test.
  CalendarDate expected{1900, 1, 2};
  auto daysIn = [](int y, int m) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
  };
  // The counter is wider than 16 bits because a 16-bit one would wrap from 65535 to 0 and never
  // end the loop.
  for (std::uint32_t n = 1; n <= 65535; ++n) {
    const auto date = DateOfDayNumber(static_cast<DayNumber>(n));
    ASSERT_TRUE(date.has_value()) << n;
    ASSERT_EQ(*date, expected) << n;
    ASSERT_EQ(DayNumberOf(*date), n);
    if (++expected.day > daysIn(expected.year, expected.month)) {
      expected.day = 1;
      if (++expected.month > 12) {
        expected.month = 1;
        ++expected.year;
      }
    }
  }
}

TEST(FormatDayNumber, SixFormatsAndTheEmptyDate) {
  const DayNumber dec21st1989 = DayNumberOf(21, 12, 1989);
  const DayNumber feb29th2000 = DayNumberOf(29, 2, 2000);
  const DayNumber jan5th1905 = DayNumberOf(5, 1, 1905);
  struct Case {
    int format;
    const char* dec1989;
    const char* feb2000;
    const char* jan1905;
    const char* empty;
  };
  // Formats 5 and 6 put the day first; 3 and 4 leave it out. The empty date keeps the separators
  // and blanks the digits, at the same width.
  const Case cases[] = {
      {1, "12/21/89", "02/29/00", "01/05/05", "  /  /  "},
      {2, "12/21/1989", "02/29/2000", "01/05/1905", "  /  /    "},
      {3, "12/89", "02/00", "01/05", "  /  "},
      {4, "12/1989", "02/2000", "01/1905", "  /    "},
      {5, "21/12/89", "29/02/00", "05/01/05", "  /  /  "},
      {6, "21/12/1989", "29/02/2000", "05/01/1905", "  /  /    "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatDayNumber(dec21st1989, c.format), c.dec1989) << c.format;
    EXPECT_EQ(FormatDayNumber(feb29th2000, c.format), c.feb2000) << c.format;
    EXPECT_EQ(FormatDayNumber(jan5th1905, c.format), c.jan1905) << c.format;
    EXPECT_EQ(FormatDayNumber(0, c.format), c.empty) << c.format;
  }
  EXPECT_EQ(FormatDayNumber(dec21st1989, 0), "");
  EXPECT_EQ(FormatDayNumber(dec21st1989, 7), "");
}

}  // namespace
}  // namespace brixel
