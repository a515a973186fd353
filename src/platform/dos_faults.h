#pragma once
// A fault plan for tests: makes the Nth host write, close, rename or erase that goes through
// the DOS layer fail, so every step of a save can be shown to fail safely. Nothing arms it
// outside tests; unarmed, it only counts.
#include <array>
#include <cstdint>

namespace brixel::platform {

enum class HostCall : std::uint8_t { Write, Close, Rename, Erase };
inline constexpr std::size_t kHostCallKinds = 4;

struct HostFaults {
  // Calls of each kind since the last reset.
  std::array<int, kHostCallKinds> calls{};
  // The call of that kind (1-based, counted from the reset) that fails; 0 = none.
  std::array<int, kHostCallKinds> failAt{};
  // A failing call also fails every later one of its kind (a disk that stays full).
  bool sticky = false;

  // Counts a call; true when it is to fail. A failing write writes half its bytes and then
  // finds the disk full; a failing close releases the handle and reports a write fault; a
  // failing rename or erase changes nothing and reports access denied.
  bool fails(HostCall call) {
    const auto i = static_cast<std::size_t>(call);
    const int n = ++calls[i];
    return failAt[i] != 0 && (n == failAt[i] || (sticky && n > failAt[i]));
  }
  int count(HostCall call) const { return calls[static_cast<std::size_t>(call)]; }
  // Counting starts again with a new plan (nth 0 fails nothing).
  void reset(HostCall call = HostCall::Write, int nth = 0, bool stays = false) {
    calls = {};
    failAt = {};
    failAt[static_cast<std::size_t>(call)] = nth;
    sticky = stays;
  }
};

}  // namespace brixel::platform
