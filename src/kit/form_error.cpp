/*
 * Puts a numbered message on the screen, waits for a key so that it can be read, then throws
 * ProgramExit with the same text; FormHeapError builds its message and goes through FormError.
 */
#include "kit/form_error.h"

#include "kit/form.h"
#include "kit/keys.h"
#include "kit/screen_write.h"
#include "platform/runtime.h"

namespace brixel::kit {

void FormError(int number, const std::string& text) {
  const std::string message = "Error " + std::to_string(number) + " : " + text;
  PutText(1, 12, {Colour::Black, Colour::LightGrey}, message);
  ReadKeyCode();
  throw platform::ProgramExit{kFormExitCode, message + "\n", false};
}

void FormHeapError(std::size_t available, std::size_t required) {
  FormError(2, "Insufficient Memory on Heap. Available " + std::to_string(available) +
                   ". Required " + std::to_string(required));
}

}  // namespace brixel::kit
