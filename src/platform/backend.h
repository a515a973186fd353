#pragma once
// A backend carries the emulated screen out and keys and mouse reports in: the real
// terminal, or a key script for automation.
#include <memory>
#include <optional>
#include <string>

#include "platform/input.h"
#include "platform/screen.h"

namespace brixel::platform {

class Backend {
 public:
  virtual ~Backend() = default;

  virtual void start(const TextScreen&) {}
  // Undoes everything start() did; safe to call twice.
  virtual void stop() {}

  // The program waits (for a key, a pause or a child): show the screen as it stands.
  virtual void present(const TextScreen& screen) = 0;
  // The next input. timeoutMs < 0 blocks until there is one; std::nullopt after a timeout.
  // The screen has been presented before a blocking call.
  virtual std::optional<InputEvent> next(const TextScreen& screen, int timeoutMs) = 0;
  // A timed wait.
  virtual void pause(int ms) = 0;
  // The PC speaker sounds hz for ms (the call takes ms).
  virtual void tone(int hz, int ms) = 0;

  // A child program takes the terminal over, and gives it back.
  virtual void suspend() {}
  virtual void resume(const TextScreen&) {}

  // Key scripts run on a virtual clock: pauses take no time.
  virtual bool virtualClock() const { return false; }
  // The run ends: a key script writes its last screen dump.
  virtual void finish(const TextScreen&) {}
};

// The real terminal (src/platform/terminal_backend.cpp).
std::unique_ptr<Backend> MakeTerminalBackend();

}  // namespace brixel::platform
