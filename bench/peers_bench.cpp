// Other terminal programs, where they are installed, on the same 80x25 pseudo-terminal as
// ours in frames_bench.cpp: the first frame and a cursor move, to stand beside our figures.
// Every figure is measured, or its row says why it is not.
#include <string>
#include <vector>

#include "support/key_frames.h"
#include "support/programs.h"
#include "support/pty_session.h"

namespace brixel::bench {
namespace {

constexpr int kRuns = 5;

struct Peer {
  const char* program;
  std::vector<std::string> args;
  const char* down;  // the keys that move its cursor a line down and back up
  const char* up;
  const char* keysNote;
};

const Peer kPeers[] = {
    // mc takes no cursor key from a pseudo-terminal: its own line keys move the bar.
    {"mc", {"-u"}, "\x0e", "\x10", "Ctrl-N, Ctrl-P"},
    {"nano", {"TEXT.LSP"}, "\x1b[B", "\x1b[A", "Down, Up"},
};

void Measure(const Peer& peer) {
  const std::string name = peer.program;
  const std::string path = FindOnPath(name);
  if (path.empty()) {
    Missing(name + " figures", "not installed");
    return;
  }
  e2e::Scratch s("bench-peers-" + name);
  FillFolder(s, 60);
  s.write("TEXT.LSP", SixtyKilobytes());
  Samples frame, cursor;
  for (int run = 0; run < kRuns; ++run) {
    PtySession p(path, peer.args, ProgramEnvironment(s.drive().string()), s.drive().string());
    const PtyOutput o = p.collect(200);
    if (o.bytes.empty()) {
      ++frame.missed;
      continue;
    }
    frame.bytes.push_back(static_cast<double>(o.bytes.size()));
    frame.ms.push_back(MillisecondsSince(p.startedAt(), o.last));
    for (int i = 0; i < 4; ++i) {
      Key(p, peer.down, cursor);
      Key(p, peer.up, cursor);
    }
  }
  if (frame.bytes.empty()) {
    Missing(name + " figures", "not measured: it drew no first frame");
    return;
  }
  Row(name + " first frame with mode sequences", Figure(Median(frame.bytes)), "B");
  Row(name + " first frame time", Figure(Median(frame.ms), 2), "ms");
  ReportKeys(name + " cursor move", cursor, peer.keysNote, "");
}

}  // namespace
}  // namespace brixel::bench

int main() {
  using namespace brixel::bench;
  Heading("Other terminal programs on an 80x25 pseudo-terminal (medians of 5 runs)");
  for (const Peer& peer : kPeers) Measure(peer);
  return 0;
}
