#pragma once
// A built program on an 80x25 pseudo-terminal, as a user's terminal runs it: keys go in as
// the bytes a terminal sends, and every byte the program writes is kept with the time it
// came, so a benchmark can tell the size and the latency of each frame.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "bench_report.h"

namespace brixel::bench {

struct PtyOutput {
  std::string bytes;
  Clock::time_point last{};  // when the last byte came (the frame was complete)
};

// The process's own counts from /proc: CPU in clock ticks, context switches (each time it
// went to sleep or was put aside), peak resident memory.
struct ProcessFigures {
  long cpuTicks = 0;
  long wakeUps = 0;
  long peakKiB = 0;
};

class PtySession {
 public:
  PtySession(const std::string& exe, const std::vector<std::string>& args,
             const std::vector<std::string>& env, const std::string& cwd);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  Clock::time_point startedAt() const { return startedAt_; }

  // Writes bytes as typed; returns when they were written.
  Clock::time_point send(std::string_view bytes);
  // Everything the program writes until it waits for input again and has been quiet for
  // quietMs (at most timeoutMs).
  PtyOutput collect(int quietMs = 40, int timeoutMs = 60000);
  // The program is blocked waiting for input (poll, select, read), not working.
  bool waiting() const;
  ProcessFigures figures() const;
  // Hangs up and waits for the program's end.
  void finish();

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  Clock::time_point startedAt_{};
};

// The environment for a program under test: the caller's without BRIXEL_ settings, an xterm
// terminal, drive C: on driveFolder, and what extra adds.
std::vector<std::string> ProgramEnvironment(const std::string& driveFolder,
                                            const std::vector<std::string>& extra = {});

// The terminal-mode sequences a program sends first (alternate screen, keypad, mouse
// modes): their length at the start of out.
std::size_t ModeSequencesLength(std::string_view out);

// Is a program on the PATH (another terminal program to measure beside ours)?
std::string FindOnPath(const std::string& name);

}  // namespace brixel::bench
