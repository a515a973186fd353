#pragma once
// What a backend delivers: BIOS key words and mouse reports.
#include <cstdint>

#include "common/key_words.h"

namespace brixel::platform {

// A BIOS key word (common/key_words.h names them).
using brixel::KeyWord;

enum class MouseButton : std::uint8_t { Left = 0, Right = 1, Middle = 2 };

struct MouseReport {
  enum class Kind : std::uint8_t { Move, Press, Release, Wheel };
  Kind kind = Kind::Move;
  MouseButton button = MouseButton::Left;
  // Where the real pointer stands, 1-based cell, for absolute reports (terminals).
  int column = 0;
  int row = 0;
  // Relative reports (key scripts) move the pointer by cells instead.
  bool relative = false;
  int deltaColumns = 0;
  int deltaRows = 0;
  int wheel = 0;  // -1 up, +1 down
};

struct InputEvent {
  // Closed: the input is gone for good (the terminal hung up).
  enum class Type : std::uint8_t { Key, Mouse, Resize, Closed };
  Type type = Type::Key;
  KeyWord key = 0;
  MouseReport mouse{};

  static InputEvent Key(KeyWord k) { return InputEvent{Type::Key, k, {}}; }
  static InputEvent Mouse(const MouseReport& m) { return InputEvent{Type::Mouse, 0, m}; }
};

}  // namespace brixel::platform
