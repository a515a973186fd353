#pragma once
// What a benchmark prints: rows of one table that `make bench` shows for all benchmarks,
// a figure with its unit and, where there is one, what it stands beside (a reference figure
// or another program's, with the ratio).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace brixel::bench {

using Clock = std::chrono::steady_clock;

inline double MillisecondsSince(Clock::time_point start, Clock::time_point end = Clock::now()) {
  return std::chrono::duration<double, std::milli>(end - start).count();
}

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline std::string Figure(double value, int decimals = 0) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
}

// One row: "what" in the benchmark's own words, the figure, its unit, and a note (beside
// what, the ratio, or why a figure is missing). The fields are separated by tabs:
// run_benchmarks.sh lines up the columns of all benchmarks' rows at the end.
inline void Row(const std::string& what, const std::string& value, const std::string& unit,
                const std::string& note = {}) {
  std::printf("%s\t%s\t%s\t%s\n", what.c_str(), value.c_str(), unit.c_str(), note.c_str());
  std::fflush(stdout);
}

// A row without a figure, saying why: "not installed", "not measured: ...".
inline void Missing(const std::string& what, const std::string& why) {
  Row(what, "-", "", why);
}

// A figure beside a reference: "ref 252 (x1.10)".
inline std::string Beside(const std::string& label, double reference, double value,
                          int decimals = 0) {
  std::string note = label + " " + Figure(reference, decimals);
  if (reference > 0) note += " (x" + Figure(value / reference, 2) + ")";
  return note;
}

inline void Heading(const std::string& title) {
  std::printf("\n%s\n", title.c_str());
  std::fflush(stdout);
}

}  // namespace brixel::bench
