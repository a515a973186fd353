#pragma once
// The frames that keys draw on a pseudo-terminal: the bytes and the latency of each. A key
// that draws nothing is counted as missed, never kept as a zero figure.
#include <string>
#include <vector>

#include "bench_report.h"
#include "pty_session.h"

namespace brixel::bench {

struct Samples {
  std::vector<double> bytes;
  std::vector<double> ms;
  int missed = 0;
};

// One key's frame: its bytes and the time from the key to the frame's last byte.
inline void Key(PtySession& p, const std::string& key, Samples& into) {
  const auto sent = p.send(key);
  const PtyOutput o = p.collect();
  if (o.bytes.empty()) {
    ++into.missed;
    return;
  }
  into.bytes.push_back(static_cast<double>(o.bytes.size()));
  into.ms.push_back(MillisecondsSince(sent, o.last));
}

// The median bytes and latency of what keys drew, or rows saying why there is no figure.
inline void ReportKeys(const std::string& what, const Samples& k, const std::string& bytesNote,
                       const std::string& msNote) {
  if (k.bytes.empty()) {
    const std::string why = "not measured: " + std::to_string(k.missed) + " keys drew nothing";
    Missing(what + " bytes", why);
    Missing(what + " latency", why);
    return;
  }
  Row(what + " bytes", Figure(Median(k.bytes)), "B", bytesNote);
  Row(what + " latency", Figure(Median(k.ms), 2), "ms", msNote);
}

}  // namespace brixel::bench
