#pragma once
// The signals whose default action ends the process. The terminal backend gives the terminal
// back on each of them; a program waiting for a child passes each one on to the child.
#include <vector>

namespace brixel::platform {

// The fixed ones, then the real-time signals (their numbers are known only at run time).
// SIGXFSZ is not among them: it is ignored for the whole run, so that a file-size limit makes
// a write fail like a full disk.
std::vector<int> EndingSignals();

// Ends the process by sig, as the signal's default action would (the parent sees which one).
[[noreturn]] void EndBySignal(int sig);

}  // namespace brixel::platform
