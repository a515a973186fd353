/*
 * Checks the environment's values: SettingsProblem runs each table entry's test on its variable
 * and words a message for the first that fails. ParseSize is both the test for sizes and the
 * reader RunProgram uses, so a size is judged by the same rules that later read it.
 */
#include "platform/settings.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/devices.h"

namespace brixel::platform {
namespace {

bool OneOf(const std::string& v, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words)
    if (v == w) return true;
  return false;
}

// The whole text must be the number: "25ms" stops at the m and fails, and a value too large for
// long fails through ec. Both bounds are allowed.
bool WholeNumber(const std::string& v, long lo, long hi) {
  long n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  return ec == std::errc() && end == v.data() + v.size() && n >= lo && n <= hi;
}

// The error_code form gives false for a missing path instead of throwing; a directory is refused
// too.
bool ReadableFile(const std::string& v) {
  std::error_code ec;
  return std::filesystem::is_regular_file(v, ec);
}

// Lambdas without captures convert to the plain function pointer, so the entries carry no state.
struct Setting {
  const char* name;
  bool (*usable)(const std::string& value);
  const char* expected;  // what the message says a value must be
};

// The settings whose values have a form. BRIXEL_DRIVES is checked by the DOS start-up, which
// reads it; BRIXEL_SCREEN and BRIXEL_TONES are files written when needed.
const std::array<Setting, 10> kSettings{{
    {"BRIXEL_HEAP", [](const std::string& v) { return ParseSize(v).has_value(); },
     "a size in bytes, or with K or M (512K)"},
    {"BRIXEL_NOW", [](const std::string& v) { return Clock::Parse(v).has_value(); },
     "a date and time YYYY-MM-DDTHH:MM:SS"},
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
    {"BRIXEL_PRINTER", [](const std::string& v) { return v != "|"; },
     "a file, or | and a program with its arguments"},
}};

}  // namespace

// "512K" parses as 512, leaves "K" and gives 524288. A suffix alone, a leading sign or a longer
// rest such as "KB" gives nothing.
std::optional<std::size_t> ParseSize(const std::string& text) {
  if (text.empty()) return std::nullopt;
  std::size_t value = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec != std::errc()) return std::nullopt;
  std::string_view rest(r.ptr, static_cast<std::size_t>(text.data() + text.size() - r.ptr));
  if (rest.empty()) return value;
  if (rest == "K" || rest == "k") return value * 1024;
  if (rest == "M" || rest == "m") return value * 1024 * 1024;
  return std::nullopt;
}

std::string SettingsProblem() {
  for (const Setting& s : kSettings) {
    const char* v = std::getenv(s.name);
    // The order matters: the null test must come before v is read or made into a string for
    // usable.
    if (v == nullptr || *v == '\0' || s.usable(v)) continue;
    return std::string(s.name) + ": \"" + v + "\" cannot be used: " + s.expected;
  }
  return {};
}

}  // namespace brixel::platform
