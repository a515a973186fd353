/*
 * Reads a whole directory listing from DOS and deals with one that is too long, either by ending
 * the program with a message or by choosing which names fit.
 */
#include "browser/file_limit.h"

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
  m.screen.cursor = m.screen.normalCursor();
  platform::HaltKeepingScreen(0);
}

std::vector<std::string> ListedEntries(std::string_view directory, std::string_view mask) {
  std::vector<std::string> names;
  platform::SearchRec rec;
  platform::FindSearch search;
  auto& dos = platform::pc().dos;
  // The backslash is added here, so directory comes without one: C:\DWG and *.DWG give
  // C:\DWG\*.DWG.
  const std::string pattern = std::string(directory) + "\\" + std::string(mask);
  for (int err = dos.findFirst(pattern, platform::dosattr::AnyFile, rec, search);
       err == platform::doserr::Ok; err = dos.findNext(search, rec)) {
    names.push_back(rec.name);
  }
  return names;
}

std::vector<std::string> NamesWithinLimit(const std::vector<std::string>& listed, std::size_t limit,
                                          const std::function<bool(std::string_view)>& stored) {
  // Two passes hand out the room, and marks rather than a growing result keep the listing order.
  // With A, B, C listed, a limit of 2 and only C stored, C takes the first place and A the second,
  // and the result is A, C.
  std::vector<bool> kept(listed.size());
  std::size_t room = limit;
  for (std::size_t i = 0; i < listed.size() && room > 0; ++i) {
    if (stored(listed[i])) {
      kept[i] = true;
      --room;
    }
  }
  for (std::size_t i = 0; i < listed.size() && room > 0; ++i) {
    if (!kept[i]) {
      kept[i] = true;
      --room;
    }
  }
  std::vector<std::string> names;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    if (kept[i]) names.push_back(listed[i]);
  }
  return names;
}

}  // namespace brixel::browser
