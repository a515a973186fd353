/*
 * Ends the program with a message when a directory holds more files than the caller's limit.
 */
#include "browser/file_limit.h"

#include <string>

#include "platform/machine.h"
#include "platform/runtime.h"

namespace brixel::browser {

void StopTooManyFiles(int limit) {
  auto& m = platform::pc();
  m.console.clearScreen();
  auto lineAt = [&m](int column, int row, const std::string& text) {
    m.screen.cursorColumn = column;
    m.screen.cursorRow = row;
    m.console.writeLine(text);
  };
  lineAt(13, 10, "Sorry, You have too many files in this directory.");
  lineAt(15, 12, "The maximum number of files allowed is: " + std::to_string(limit));
  lineAt(31, 22, "ABORTING");
  // The cursor shape has to be restored before the halt, because control does not come back from
  // it.
  m.screen.cursor = m.screen.normalCursor();
  platform::HaltKeepingScreen(0);
}

}  // namespace brixel::browser
