// Frames on an 80x25 pseudo-terminal: each program's first frame (bytes beside its short
// encoding, and time), the picker's bar and page moves and the editor's keys (bytes and
// latency), then the CPU, wake-ups and memory of a program that waits for 5 s. Other terminal
// programs stand beside these in peers_bench.cpp.
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "support/key_frames.h"
#include "support/programs.h"
#include "support/pty_session.h"
#include "support/short_encoding.h"

namespace brixel::bench {
namespace {

constexpr int kRuns = 5;
constexpr const char* kDown = "\x1b[B";
constexpr const char* kUp = "\x1b[A";
constexpr const char* kPgDn = "\x1b[6~";
constexpr const char* kPgUp = "\x1b[5~";
constexpr const char* kRight = "\x1b[C";
constexpr const char* kLeft = "\x1b[D";
constexpr const char* kBkSp = "\x7f";

// TEXT.LSP must exist before fennquil or nano starts, since both are given it as an argument. The
// 60 drawings stay below the 90 that KORVEN keeps.
void Prepare(const e2e::Scratch& s) {
  FillFolder(s, 60);
  s.write("TEXT.LSP", SixtyKilobytes());
  s.write("A.LSP", "(princ)\r\n");
  s.write("A.SLD", "slide");
}

std::vector<std::string> ArgsFor(const std::string& program) {
  if (program == "fennquil") return {"TEXT.LSP"};
  return {};
}

// The short encoding of the frame a key script's last key draws after the snap before it.
std::size_t ShortOfKey(const e2e::Scratch& s, const std::string& program, const std::string& keys) {
  e2e::RunOptions opt;
  opt.args = ArgsFor(program);
  auto r = e2e::RunBrixel(s, program, keys, opt);
  // The script's snap records the screen before the last key, and the run ends with the screen
  // after it. For "snap Right" the two differ by what the cursor move drew.
  if (r.screens.size() < 2) return 0;
  // Passing the earlier screen makes this the cost of the change between the two. With fewer than
  // two screens the result is 0, and Beside then leaves out the ratio.
  return ShortEncoding(r.screens[r.screens.size() - 1], &r.screens[r.screens.size() - 2]);
}

void ReportKey(const std::string& what, const Samples& k, std::size_t shortBytes,
               const std::string& reference) {
  ReportKeys(what, k, Beside("short", static_cast<double>(shortBytes), Median(k.bytes)), reference);
}

void FirstFrame(const std::string& program) {
  const std::string name = Upper(program);
  if (!Built(program)) {
    Missing(name + " first frame", "not built");
    return;
  }
  e2e::Scratch s("bench-frames-" + program);
  Prepare(s);
  e2e::RunOptions opt;
  opt.args = ArgsFor(program);
  auto script = e2e::RunBrixel(s, program, "", opt);
  const std::size_t shortBytes =
      script.screens.empty() ? 0 : ShortEncoding(script.screens.back(), nullptr);

  Samples frame, total;
  Samples bar, page, picker, cursor, typed;
  ProcessFigures idle{}, before{};
  for (int run = 0; run < kRuns; ++run) {
    PtySession p(ProgramPath(program), ArgsFor(program),
                 ProgramEnvironment(s.drive().string(), {"BRIXEL_SOUND=off"}), s.drive().string());
    PtyOutput o = p.collect();
    const std::size_t modes = ModeSequencesLength(o.bytes);
    frame.bytes.push_back(static_cast<double>(o.bytes.size() - modes));
    total.bytes.push_back(static_cast<double>(o.bytes.size()));
    frame.ms.push_back(MillisecondsSince(p.startedAt(), o.last));
    if (program == "korven") {
      Key(p, "n", picker);
      for (int i = 0; i < 4; ++i) {
        Key(p, kDown, bar);
        Key(p, kUp, bar);
      }
      for (int i = 0; i < 2; ++i) {
        Key(p, kPgDn, page);
        Key(p, kPgUp, page);
      }
    }
    if (program == "fennquil") {
      for (int i = 0; i < 4; ++i) {
        Key(p, kRight, cursor);
        Key(p, kLeft, cursor);
        Key(p, "x", typed);
        Key(p, kBkSp, typed);
      }
    }
    if (run == kRuns - 1 && (program == "korven" || program == "fennquil")) {
      before = p.figures();
      std::this_thread::sleep_for(std::chrono::seconds(5));
      idle = p.figures();
    }
  }
  Row(name + " first frame", Figure(Median(frame.bytes)), "B",
      Beside("short", static_cast<double>(shortBytes), Median(frame.bytes)));
  Row(name + " first frame with mode sequences", Figure(Median(total.bytes)), "B");
  Row(name + " first frame time", Figure(Median(frame.ms), 2), "ms");
  if (program == "korven") {
    ReportKey("KORVEN picker after the question", picker, ShortOfKey(s, program, "snap \"N\""), "");
    ReportKey("KORVEN bar move", bar, ShortOfKey(s, program, "\"N\" snap Down"),
              "before: 64 B, 0.73 ms");
    ReportKey("KORVEN page move", page, ShortOfKey(s, program, "\"N\" snap PgDn"), "");
  }
  if (program == "fennquil") {
    ReportKey("FENNQUIL cursor move", cursor, ShortOfKey(s, program, "snap Right"), "before: 13 B");
    ReportKey("FENNQUIL typed character", typed, ShortOfKey(s, program, "snap \"x\""),
              "before: 0.6-0.7 ms");
  }
  if (program == "korven" || program == "fennquil") {
    const double tick = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    Row(name + " CPU while waiting 5 s", Figure((idle.cpuTicks - before.cpuTicks) * tick), "ms");
    Row(name + " wake-ups while waiting 5 s", Figure(idle.wakeUps - before.wakeUps), "");
    Row(name + " peak memory", Figure(idle.peakKiB / 1024.0, 1), "MiB",
        program == "korven" ? "before: 4.1 MiB" : "");
  }
}

}  // namespace
}  // namespace brixel::bench

int main() {
  using namespace brixel::bench;
  Heading("Frames on an 80x25 pseudo-terminal (medians of 5 runs)");
  for (const char* program : {"korven", "mastil", "prendak", "tolbrask", "gospare", "fennquil"}) {
    FirstFrame(program);
  }
  return 0;
}
