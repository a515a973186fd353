/*
 * Checks the environment settings against a table that pairs each name with a test and the wording
 * for its error message. SettingsProblem walks the table in order and stops at the first value
 * that fails, so one problem is reported per start. ParseSize is both a building block of those
 * tests and the parser used when the settings are applied, which keeps the two in agreement on
 * what a size is.
 */
#include "platform/settings.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

#include "platform/devices.h"

namespace brixel::platform {
namespace {

// The match is exact and case-sensitive: "Mono" is not "mono".
bool OneOf(const std::string& v, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words)
    if (v == w) return true;
  return false;
}

// The end check refuses trailing text: "25ms" parses as 25 but stops at the m. Both bounds are
// inclusive.
bool WholeNumber(const std::string& v, long lo, long hi) {
  long n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  return ec == std::errc() && end == v.data() + v.size() && n >= lo && n <= hi;
}

bool ReadableFile(const std::string& v) {
  // With an error_code the query answers false for a path it cannot look at, where the other
  // overload would throw.
  std::error_code ec;
  return std::filesystem::is_regular_file(v, ec);
}

// A file the program writes when it needs to: its folder must be there.
bool WritableFile(const std::string& v) {
  namespace fs = std::filesystem;
  fs::path folder = fs::path(v).parent_path();
  std::error_code ec;
  // "logs/" has an empty file name and is refused; "out.txt" has an empty parent, so the current
  // folder is tested instead.
  return !fs::path(v).filename().empty() &&
         fs::is_directory(folder.empty() ? fs::path(".") : folder, ec);
}

// A file to append to, or "|" and a program name (with its arguments).
bool PrinterTarget(const std::string& v) {
  // "|" followed only by blanks names no program and is refused.
  return v[0] != '|' || v.find_first_not_of(" \t", 1) != std::string::npos;
}

struct Setting {
  const char* name;
  // A plain function pointer, so the lambdas in the table must not capture. SettingsProblem calls
  // it with non-empty values only.
  bool (*usable)(const std::string& value);
  std::string expected;  // what the message says a value must be
};

// The settings whose values have a form. BRIXEL_DRIVES and BRIXEL_DOS_STATE are checked by the
// DOS start-up, which reads them.
const std::array<Setting, 12> kSettings{{
    {"BRIXEL_HEAP",
     [](const std::string& v) {
       auto size = ParseSize(v);
       // "10K" is 10240 and falls below the least heap of 11162; "11K" is 11264 and passes.
       return size && *size >= kLeastHeap;
     },
     "a size in bytes, or with K or M (512K), of at least " + std::to_string(kLeastHeap) +
         " bytes"},
    {"BRIXEL_NOW", [](const std::string& v) { return Clock::Parse(v).has_value(); },
     "a date and time YYYY-MM-DDTHH:MM:SS, a day of the calendar from 1980 to 2099"},
    {"BRIXEL_KEYS", ReadableFile, "a key script file"},
    {"BRIXEL_KEYS_SKIP", [](const std::string& v) { return ParseSize(v).has_value(); },
     "a number of key script tokens"},
    {"BRIXEL_VIDEO",
     [](const std::string& v) {
       return OneOf(v, {"mono", "bw", "colour"});
     },
     "mono, bw or colour"},
    {"BRIXEL_MOUSE",
     [](const std::string& v) {
       return OneOf(v, {"on", "off"});
     },
     "on or off"},
    {"BRIXEL_SOUND",
     [](const std::string& v) {
       return OneOf(v, {"on", "off"});
     },
     "on or off"},
    {"BRIXEL_ESCDELAY", [](const std::string& v) { return WholeNumber(v, 0, 5000); },
     "milliseconds from 0 to 5000"},
    {"BRIXEL_SCREEN_ATTRS",
     [](const std::string& v) {
       return OneOf(v, {"0", "1"});
     },
     "0 or 1"},
    {"BRIXEL_PRINTER", PrinterTarget, "a file, or | and a program with its arguments"},
    {"BRIXEL_SCREEN", WritableFile, "a file in a folder that exists"},
    {"BRIXEL_TONES", WritableFile, "a file in a folder that exists"},
}};

}  // namespace

std::optional<std::size_t> ParseSize(const std::string& text) {
  if (text.empty()) return std::nullopt;
  std::size_t value = 0;
  // For an unsigned type from_chars accepts no sign and no leading blank, so "-1" fails here
  // instead of wrapping to a huge size.
  auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec != std::errc()) return std::nullopt;
  std::string_view rest(r.ptr, static_cast<std::size_t>(text.data() + text.size() - r.ptr));
  // Zero marks an unknown suffix: "512KB" leaves "KB", matches no unit and is refused below.
  std::size_t unit = 0;
  if (rest.empty()) unit = 1;
  if (rest == "K" || rest == "k") unit = 1024;
  if (rest == "M" || rest == "m") unit = 1024 * 1024;
  // The unit test must come first, as it keeps the division from dividing by zero. Dividing the
  // maximum finds an overflow before the multiplication could wrap.
  if (unit == 0 || value > std::numeric_limits<std::size_t>::max() / unit) return std::nullopt;
  return value * unit;
}

std::string SettingsProblem() {
  for (const Setting& s : kSettings) {
    const char* v = std::getenv(s.name);
    // The order matters: the null test guards the dereference, and unset or empty values never
    // reach the check.
    if (v == nullptr || *v == '\0' || s.usable(v)) continue;
    return std::string(s.name) + ": \"" + v + "\" cannot be used: " + s.expected;
  }
  return {};
}

}  // namespace brixel::platform
