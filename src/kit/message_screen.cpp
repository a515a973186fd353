/*
 * Clears the screen before writing, since the clear would wipe the centred lines, then holds the
 * caller until one key word has been read.
 */
#include "kit/message_screen.h"

#include "kit/screen_write.h"
#include "platform/machine.h"

namespace brixel::kit {

void ShowFailureScreen(std::string_view what, std::string_view subject) {
  constexpr int kYellow = 14;
  auto& m = platform::pc();
  m.console.clearScreen();
  WriteCentred(10, kYellow, 0, what);
  if (!subject.empty()) WriteCentred(12, kYellow, 0, subject);
  WriteCentred(14, kYellow, 0, "Press any key.");
  m.waitKeyWord();
}

}  // namespace brixel::kit
