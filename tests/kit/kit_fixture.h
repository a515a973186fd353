/*
 * Test bodies script their input up front: Keys, Text, Char, Word and the mouse helpers append
 * events to one backend queue, and the kit call under test then consumes them in that order.
 * Afterwards BeepCount, At and Row read back the tones and the screen. SetUp has to run before any
 * helper that queues, because those dereference backend, so a derived fixture that overrides it
 * calls this one first.
 */
#pragma once
// A fresh platform (fake backend, screen, heap, mouse) and a fresh kit state for each test.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kit/toolkit.h"
#include "support/fake_backend.h"

namespace brixel::kit {

class KitTest : public ::testing::Test {
 protected:
  // Fresh for each test; emplace() starts a case over with a fresh one.
  std::optional<Toolkit> toolkit{std::in_place};
  void SetUp() override { backend = &testing::UseFakeBackend(); }

  void Keys(std::initializer_list<const char*> names) {
    for (const char* n : names) testing::QueueKey(*backend, n);
  }
  void Text(const std::string& text) { testing::QueueText(*backend, text); }
  void Char(unsigned char c) { backend->events.push_back(platform::InputEvent::Key(kw::Typed(c))); }
  void Word(platform::KeyWord w) { backend->events.push_back(platform::InputEvent::Key(w)); }
  void MouseMove(int dc, int dr) {
    platform::MouseReport r;
    r.kind = platform::MouseReport::Kind::Move;
    r.relative = true;
    r.deltaColumns = dc;
    r.deltaRows = dr;
    testing::QueueMouse(*backend, r);
  }
  void MousePress(platform::MouseButton b, int dc = 0, int dr = 0) {
    platform::MouseReport r;
    r.kind = platform::MouseReport::Kind::Press;
    r.button = b;
    r.relative = true;
    r.deltaColumns = dc;
    r.deltaRows = dr;
    testing::QueueMouse(*backend, r);
  }
  // Counts only tones of exactly 500 Hz for 50 ms. Others are passed over, so comparing with
  // tones.size() shows that nothing else sounded.
  std::size_t BeepCount() const {
    std::size_t n = 0;
    for (const auto& t : platform::pc().tones) n += (t.hz == 500 && t.ms == 50) ? 1 : 0;
    return n;
  }
  static const platform::Cell& At(int x, int y) { return platform::pc().screen.at(x, y); }
  static std::string Row(int row, int from = 1, int to = 80) {
    return testing::RowText(row, from, to);
  }

  testing::FakeBackend* backend = nullptr;
};

}  // namespace brixel::kit
