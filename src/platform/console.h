#pragma once
// The run time's console: text written at the cursor in the console colours with line ends
// and scrolling, screen clearing, and the console key read (extended keys as 0, then the
// scan code on the next read).
#include <optional>
#include <string>
#include <string_view>

#include "common/attr.h"

namespace brixel::platform {

class Machine;

class Console {
 public:
  explicit Console(Machine& m) : m_(m) {}

  // The attribute that stood at the cursor when the program started.
  Attr colours = 0x07;

  void clearScreen();
  void write(std::string_view text);
  void writeLine(std::string_view text = {});
  // Waits for one key: its character, or 0 and the scan code at the next call.
  unsigned char readKey();
  // A line typed and edited on the screen, at most limit characters; std::nullopt when the
  // console fails (input ended).
  std::optional<std::string> readLine(std::size_t limit);

 private:
  void newLine();
  Machine& m_;
  std::optional<unsigned char> pending_;
};

}  // namespace brixel::platform
