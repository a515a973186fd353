/*
 * Clears the screen, writes the given lines centred and blocks until a key answers.
 */
#include "kit/message_screen.h"

#include "kit/keys.h"
#include "kit/screen_write.h"
#include "platform/machine.h"

namespace brixel::kit {

void ShowMessageScreen(std::initializer_list<MessageLine> lines, MessageAnswer answer) {
  auto& console = platform::pc().console;
  console.clearScreen();
  for (const MessageLine& l : lines) WriteCentred(l.row, l.colours, l.text);
  if (answer == MessageAnswer::KitKey) {
    (void)ReadKeyCode();
  } else if (console.readKey() == 0) {
    // An extended key arrives as 0 and then its code, F1 as 0 and 59; this takes the second byte.
    console.readKey();
  }
}

void ShowFailureScreen(std::string_view what, std::string_view subject) {
  ShowMessageScreen({{10, what}, {12, subject}, {14, "Press any key."}});
}

}  // namespace brixel::kit
