// Packed DOS date and time (local time): year - 1980 in bits 25-31, month 21-24, day 16-20,
// hour 11-15, minutes 5-10, seconds / 2 in 0-4.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <string>

#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace brixel::platform {

namespace {
constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2107;

// Fields must already be in range: nothing is masked, so an oversized one would spill into its
// neighbour. Halving drops odd seconds: 59 is stored as 29 and reads back as 58.
constexpr std::uint32_t Pack(int year, int month, int day, int hour, int minute, int second) {
  return static_cast<std::uint32_t>(year - kFirstYear) << 25 |
         static_cast<std::uint32_t>(month) << 21 | static_cast<std::uint32_t>(day) << 16 |
         static_cast<std::uint32_t>(hour) << 11 | static_cast<std::uint32_t>(minute) << 5 |
         static_cast<std::uint32_t>(second / 2);
}
}  // namespace

std::int64_t dosimpl::LocalSeconds(const DateTime& t) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  // Lets mktime work out whether daylight saving applies on that date; a fixed 0 would put summer
  // times an hour off.
  tm.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&tm));
}

std::uint32_t Dos::PackTime(std::int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  if (localtime_r(&t, &tm) == nullptr) return Pack(kFirstYear, 1, 1, 0, 0, 0);
  int year = tm.tm_year + 1900;
  // Years that seven bits cannot hold are pinned to the nearest end: 1979 would go negative and
  // wrap in the unsigned shift, 2108 would need an eighth bit.
  if (year < kFirstYear) return Pack(kFirstYear, 1, 1, 0, 0, 0);
  if (year > kLastYear) return Pack(kLastYear, 12, 31, 23, 59, 58);
  return Pack(year, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

int Dos::setFileTime(std::string_view path, std::uint32_t packed) {
  Target t;
  if (int err = locate(path, false, t)) return err;
  if (!t.found() || t.isRoot()) return doserr::FileNotFound;
  if (t.readOnlyDrive()) return doserr::AccessDenied;
  DateTime d;
  d.year = static_cast<int>(packed >> 25) + kFirstYear;
  d.month = static_cast<int>((packed >> 21) & 0x0F);
  d.day = static_cast<int>((packed >> 16) & 0x1F);
  d.hour = static_cast<int>((packed >> 11) & 0x1F);
  d.minute = static_cast<int>((packed >> 5) & 0x3F);
  d.second = static_cast<int>(packed & 0x1F) * 2;
  const auto when = static_cast<std::time_t>(dosimpl::LocalSeconds(d));
  // Packed years start at 1980, so -1 cannot be a real time here, only mktime's failure.
  if (when == static_cast<std::time_t>(-1)) return doserr::InvalidFunction;
  // Slot 0 is the access time, left as it is; slot 1 sets the modification time to a whole second.
  struct timespec times[2] = {{0, UTIME_OMIT}, {when, 0}};
  if (utimensat(AT_FDCWD, t.host.c_str(), times, 0) != 0) {
    return dosimpl::DosErrorOf(errno, doserr::AccessDenied);
  }
  return doserr::Ok;
}

}  // namespace brixel::platform
