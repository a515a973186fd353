#pragma once
// A scripted backend for unit tests: feeds the events a test queues, counts presents, keeps
// the screen of every blocking wait (what a modal screen showed), and ends the program (exit
// 125, as a key script does) when a blocking read finds nothing left.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/runtime.h"

namespace brixel::testing {

class FakeBackend : public platform::Backend {
 public:
  std::deque<platform::InputEvent> events;
  int presents = 0;
  int pausedMs = 0;

  // The screen at every wait for a key, in order.
  std::vector<platform::TextScreen::Cells> waits;
  // Runs at every wait for a key with the number of the wait (1 for the first): the user
  // changing a disk while a message waits, say.
  std::function<void(std::size_t)> onWait;

  void present(const platform::TextScreen&) override { ++presents; }
  std::optional<platform::InputEvent> next(const platform::TextScreen& screen,
                                           int timeoutMs) override {
    if (timeoutMs < 0) {
      waits.push_back(screen.cells);
      if (onWait) onWait(waits.size());
    }
    if (events.empty()) {
      if (timeoutMs < 0) throw platform::ProgramExit{125, {}, false};
      return std::nullopt;
    }
    auto e = events.front();
    events.pop_front();
    return e;
  }
  void pause(int ms) override { pausedMs += ms; }
  void tone(int, int) override {}
  bool virtualClock() const override { return true; }
};

// Starts a new session of the platform instance on a fresh FakeBackend (Machine::restart);
// returns the backend to queue events on.
inline FakeBackend& UseFakeBackend() {
  auto backend = std::make_unique<FakeBackend>();
  FakeBackend& ref = *backend;
  platform::pc().restart(std::move(backend));
  return ref;
}

inline void QueueKey(FakeBackend& b, const std::string& name) {
  b.events.push_back(platform::InputEvent::Key(*platform::KeyWordByName(name)));
}
inline void QueueText(FakeBackend& b, const std::string& text) {
  for (unsigned char c : text) {
    b.events.push_back(platform::InputEvent::Key(kw::Typed(c)));
  }
}
inline void QueueMouse(FakeBackend& b, const platform::MouseReport& r) {
  b.events.push_back(platform::InputEvent::Mouse(r));
}

// The text of a row (1-based) of a kept screen, as bytes.
inline std::string RowOf(const platform::TextScreen::Cells& cells, int row, int from = 1,
                         int to = 80) {
  std::string s;
  for (int c = from; c <= to; ++c) s.push_back(static_cast<char>(cells[(row - 1) * 80 + c - 1].ch));
  return s;
}
inline std::uint8_t AttrAt(const platform::TextScreen::Cells& cells, int column, int row) {
  return cells[(row - 1) * 80 + column - 1].attr;
}

// The text of one screen row (1-based), as bytes.
inline std::string RowText(int row, int from = 1, int to = 80) {
  std::string s;
  for (int c = from; c <= to; ++c)
    s.push_back(static_cast<char>(platform::pc().screen.at(c, row).ch));
  return s;
}

}  // namespace brixel::testing
