#include "kit/message_screen.h"

#include "kit/screen_write.h"
#include "platform/machine.h"

namespace brixel::kit {

void ShowFailureScreen(std::string_view what, std::string_view subject) {
  constexpr Colours kText{Colour::Yellow, Colour::Black};
  auto& m = platform::pc();
  m.console.clearScreen();
  WriteCentred(10, kText, what);
  if (!subject.empty()) WriteCentred(12, kText, subject);
  WriteCentred(14, kText, "Press any key.");
  m.waitKeyWord();
}

}  // namespace brixel::kit
