#pragma once
// The fault sweep: a save is run once to count its host writes, closes, renames and erases,
// then once more for each of them with that one call failing (and for writes also with the
// disk staying full from there on), so that every step is shown to fail safely.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "platform/machine.h"

namespace brixel::testing {

struct SweepStep {
  platform::HostCall call;
  int nth;
  bool sticky;
  std::string name() const {
    static constexpr std::array<const char*, platform::kHostCallKinds> kNames{"write", "close",
                                                                              "rename", "erase"};
    return std::string(kNames[static_cast<std::size_t>(call)]) + " #" + std::to_string(nth) +
           (sticky ? " and later" : "");
  }
};

// prepare sets the files up afresh; save runs the save; check looks at the result of a run
// with step failing. Returns the calls of the clean save, so a test can tell that the steps
// it means to break were there.
inline platform::HostFaults SweepHostFaults(const std::function<void()>& prepare,
                                            const std::function<void()>& save,
                                            const std::function<void(const SweepStep&)>& check) {
  auto& faults = platform::pc().dos.faults;
  prepare();
  faults.reset();
  save();
  const platform::HostFaults counted = faults;
  for (std::size_t kind = 0; kind < platform::kHostCallKinds; ++kind) {
    const auto call = static_cast<platform::HostCall>(kind);
    const int calls = counted.count(call);
    for (int nth = 1; nth <= calls; ++nth) {
      for (bool sticky : {false, true}) {
        if (sticky && call != platform::HostCall::Write) continue;
        const SweepStep step{call, nth, sticky};
        SCOPED_TRACE(step.name());
        prepare();
        faults.reset(call, nth, sticky);
        save();
        faults.reset();
        check(step);
      }
    }
  }
  return counted;
}

}  // namespace brixel::testing
