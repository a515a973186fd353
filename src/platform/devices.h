#pragma once
// The PC's clock, speaker and printer port.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brixel::platform {

struct DateTime {
  int year = 1980;
  int month = 1;  // 1..12
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
  int dayOfWeek = 0;  // 0 Sunday
};

class Clock {
 public:
  // The host's local time, or the fixed time of BRIXEL_NOW.
  DateTime now() const;
  void fix(const DateTime& t) { fixed_ = t; }
  // Set by BRIXEL_NOW (or a test): the time does not follow the host's.
  bool isFixed() const { return fixed_.has_value(); }
  // Parses YYYY-MM-DDTHH:MM:SS.
  static std::optional<DateTime> Parse(std::string_view text);

 private:
  std::optional<DateTime> fixed_;
};

struct Tone {
  int hz;
  int ms;
};

// LPT1. Configured by BRIXEL_PRINTER: a file to append to, or "|program args" to pipe into.
// Each print job (a report) of a program is one run of the program: the job starts at its
// first write and ends with endJob, when the program reads the end of its input. A program
// that fails (a non-zero status, or ended by a signal) is a printer fault. An ended program is
// collected at once; one still running some time after its input ended is left to finish on
// its own (nothing of the screen is its), and the program's exit waits for it, as a pipeline
// does.
class Printer {
 public:
  // How long the end of a job waits for the program to finish before it is left to run.
  static constexpr int kJobGraceMs = 1000;

  void configure(std::string target) { target_ = std::move(target); }
  bool configured() const { return !target_.empty(); }
  // Status AND B8h = 90h on a PC: not busy, selected, paper, no error.
  bool ready() const;
  // Writes bytes; false on a write fault.
  bool write(std::string_view bytes);
  // Ends the job written so far; false when its program failed.
  bool endJob();
  // Ends the job and waits for every program still printing.
  void close();
  ~Printer() { close(); }

 private:
  std::string target_;
  int fd_ = -1;
  int child_ = -1;
};

}  // namespace brixel::platform
