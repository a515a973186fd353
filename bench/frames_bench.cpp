// Frames on an 80x25 pseudo-terminal: each program's first frame (bytes beside its short
// encoding, and time), the picker's bar and page moves and the editor's keys (bytes and
// latency), then the CPU, wake-ups and memory of a program that waits for 5 s.
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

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

// Key adds to both vectors together, so entry i of each belongs to the same key press.
struct Samples {
  std::vector<double> bytes;
  std::vector<double> ms;
};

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

// One key's frame: bytes and the time from the key to the frame's last byte.
void Key(PtySession& p, const std::string& key, Samples& into) {
  // The start time is taken once the key is written, and the end is when the last bytes were read,
  // so the quiet period collect waits out is not part of the latency.
  auto sent = p.send(key);
  PtyOutput o = p.collect();
  into.bytes.push_back(static_cast<double>(o.bytes.size()));
  // Without output there is no last-byte time to subtract, so the key counts as 0 ms and 0 bytes.
  into.ms.push_back(o.bytes.empty() ? 0 : MillisecondsSince(sent, o.last));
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
  Row(what + " bytes", Figure(Median(k.bytes)), "B",
      Beside("short", static_cast<double>(shortBytes), Median(k.bytes)));
  Row(what + " latency", Figure(Median(k.ms), 2), "ms", reference);
}

void FirstFrame(const std::string& program) {
  const std::string name = Upper(program);
  if (!Built(program)) {
    Row(name + " first frame", "-", "", "not built");
    return;
  }
  e2e::Scratch s("bench-frames-" + program);
  Prepare(s);
  e2e::RunOptions opt;
  opt.args = ArgsFor(program);
  // The empty key script yields the opening screen, whose encoding without an earlier screen is
  // the reference for the first frame.
  auto script = e2e::RunBrixel(s, program, "", opt);
  const std::size_t shortBytes =
      script.screens.empty() ? 0 : ShortEncoding(script.screens.back(), nullptr);

  Samples frame, total;
  Samples bar, page, picker, cursor, typed;
  ProcessFigures idle{}, before{};
  for (int run = 0; run < kRuns; ++run) {
    // Each run starts a new process, so the first-frame time includes the fork and the program's
    // start.
    PtySession p(ProgramPath(program), ArgsFor(program),
                 ProgramEnvironment(s.drive().string(), {"BRIXEL_SOUND=off"}), s.drive().string());
    PtyOutput o = p.collect();
    // Mode sequences ahead of the frame are set apart, because the short encoding is compared with
    // the frame alone; the total keeps them for the row that stands beside other programs.
    const std::size_t modes = ModeSequencesLength(o.bytes);
    frame.bytes.push_back(static_cast<double>(o.bytes.size() - modes));
    total.bytes.push_back(static_cast<double>(o.bytes.size()));
    frame.ms.push_back(MillisecondsSince(p.startedAt(), o.last));
    if (program == "korven") {
      // The answer to the opening question brings up the picker; the bar and page keys below only
      // make sense after it.
      Key(p, "n", picker);
      // Down and Up come in pairs so that the bar returns to its place. Four pairs in five runs
      // give 40 samples.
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
      // Left undoes Right and Backspace undoes the x, so each round meets the same text. The typed
      // samples hold both the x and the Backspace, while their short encoding is that of the x.
      for (int i = 0; i < 4; ++i) {
        Key(p, kRight, cursor);
        Key(p, kLeft, cursor);
        Key(p, "x", typed);
        Key(p, kBkSp, typed);
      }
    }
    // Only the last run waits, which costs 5 s per program instead of 25.
    if (run == kRuns - 1 && (program == "korven" || program == "fennquil")) {
      // The counters run from the start of the process, so the wait is measured as the difference
      // of two readings. Drawing and keys handled earlier drop out.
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
    // Milliseconds per clock tick: at 100 ticks a second this is 10, so a difference of 3 ticks
    // prints as 30 ms and anything finer cannot be seen.
    const double tick = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    Row(name + " CPU while waiting 5 s", Figure((idle.cpuTicks - before.cpuTicks) * tick), "ms");
    Row(name + " wake-ups while waiting 5 s", Figure(idle.wakeUps - before.wakeUps), "");
    // Memory needs no difference: the figure is a high-water mark since the program started.
    Row(name + " peak memory", Figure(idle.peakKiB / 1024.0, 1), "MiB",
        program == "korven" ? "before: 4.1 MiB" : "");
  }
}

// Another terminal program where it is installed: its first frame and a cursor key, to
// stand beside ours.
void Other(const std::string& program, const std::vector<std::string>& args) {
  const std::string path = FindOnPath(program);
  if (path.empty()) {
    Row(program + " figures", "-", "", "not installed: skipped");
    return;
  }
  e2e::Scratch s("bench-frames-" + program);
  Prepare(s);
  Samples frame, cursor;
  for (int run = 0; run < kRuns; ++run) {
    PtySession p(path, args, ProgramEnvironment(s.drive().string()), s.drive().string());
    // A pause of 200 ms ends the frame here. It does not lengthen the reported time, which stops
    // at the last byte.
    PtyOutput o = p.collect(200);
    // Nothing is subtracted, so this compares with our row that includes the mode sequences.
    frame.bytes.push_back(static_cast<double>(o.bytes.size()));
    frame.ms.push_back(MillisecondsSince(p.startedAt(), o.last));
    for (int i = 0; i < 4; ++i) {
      Key(p, kDown, cursor);
      Key(p, kUp, cursor);
    }
  }
  Row(program + " first frame with mode sequences", Figure(Median(frame.bytes)), "B");
  Row(program + " first frame time", Figure(Median(frame.ms), 2), "ms");
  Row(program + " cursor move bytes", Figure(Median(cursor.bytes)), "B");
  Row(program + " cursor move latency", Figure(Median(cursor.ms), 2), "ms");
}

}  // namespace
}  // namespace brixel::bench

int main() {
  using namespace brixel::bench;
  // The run count is written out in this text and must follow kRuns.
  Heading("Frames on an 80x25 pseudo-terminal (medians of 5 runs)");
  for (const char* program : {"korven", "mastil", "prendak", "tolbrask", "gospare", "fennquil"}) {
    FirstFrame(program);
  }
  Other("mc", {"-u"});
  Other("nano", {"TEXT.LSP"});
  return 0;
}
