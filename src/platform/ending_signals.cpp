/*
 * Builds the list of process-ending signals from a fixed table plus the real-time range, and ends
 * the process by a given signal after undoing its handler and block.
 */
#include "platform/ending_signals.h"

#include <signal.h>
#include <unistd.h>

#include <iterator>

namespace brixel::platform {
namespace {

constexpr int kEndingSignals[] = {
    SIGTERM,   SIGHUP, SIGQUIT, SIGINT,  SIGSEGV, SIGABRT, SIGBUS,  SIGFPE,    SIGILL,
    SIGTRAP,   SIGSYS, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

}  // namespace

std::vector<int> EndingSignals() {
  std::vector<int> sigs(std::begin(kEndingSignals), std::end(kEndingSignals));
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigs.push_back(sig);
  return sigs;
}

void EndBySignal(int sig) {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  // Unblocked only after the default action is back: a pending sig then ends the process instead
  // of running the old handler, and raise is not held up.
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(sig);
  _exit(128 + sig);  // not reached: each of these signals ends the process
}

}  // namespace brixel::platform
