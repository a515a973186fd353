/*
 * Draws the full-screen help and the press-any-key messages, and takes DOS paths apart. Both kinds
 * of screen overwrite what was shown and do not bring it back, so the caller has to redraw.
 * HoldsExtension and StripExtension both search from LastPartStart, so they agree on which dot
 * begins an extension.
 */
#include "browser/help_screens.h"

#include <array>

#include "common/keycodes.h"
#include "kit/message_screen.h"
#include "kit/screen_write.h"
#include "platform/machine.h"

namespace brixel::browser {
namespace {

// The first line falls on the header's row and is empty to leave it standing. Written from row 1,
// the 24 lines end with the cursor on row 25; one more would scroll the header away.
constexpr std::array<std::string_view, 24> kHelpLines{
    "",
    "",
    "GENERAL NOTE: For installation and command line parameters see BRIXEL.DOC",
    "",
    "TAG FILES: To tag one or more files HiLight the desired file then press",
    "           TAB key. TAGged files will blink.",
    "",
    "UNTAG:     Place HiLight bar over blinking file.  Press TAB key.",
    "",
    "COPY:      Single file copy. HiLight the desired file. Press F4 key.",
    "           Or press F1 key for menu.",
    "",
    "           Multiple file copy. HiLight desired files one at a time and",
    "           press TAB key. Press F4 key or F1 for menu.",
    "",
    "           Select the drive to copy to. Select the directory for files.",
    "           Descriptions for files selected will be copied with files.",
    "",
    "MOVE:, RENAME:, DELETE:    Same as copy command.",
    "",
    "MAKEDIRECTORY: To create a new directory press F9 key or select K from",
    "               menu. Select the drive and then the path.",
    "",
    "                            press ESC to continue.",
};

// The header text centred in 80 columns of '*'; a longer text keeps its middle 80.
std::string HelpHeader(std::string_view text) {
  if (text.size() > 80) return std::string(text.substr((text.size() - 80) / 2, 80));
  std::string line(80, '*');
  // Longer texts have returned above, as this unsigned difference would wrap for them. A text of
  // 25 characters starts at 55 / 2 = 27, with 27 stars before it and 28 after.
  const std::size_t at = (80 - text.size()) / 2;
  line.replace(at, text.size(), text);
  return line;
}

// One key from the console read; an extended key's second byte is taken with it.
unsigned char ConsoleKey() {
  auto& console = platform::pc().console;
  const unsigned char c = console.readKey();
  // Left unread, the second byte would come back as a key of its own, and a value of 27 would pass
  // for Esc.
  if (c == 0) console.readKey();
  return c;
}

}  // namespace

void ShowHelpScreen(std::string_view programName, std::string_view version, std::string_view date) {
  kit::ClearArea({1, 1, 80, 25}, {Colour::LightGrey, Colour::Blue});
  const std::string text = "  AutoCad        " + std::string(programName) + "  Ver. " +
                           std::string(version) + " Date " + std::string(date);
  kit::PutText(1, 1, {Colour::Black, Colour::LightGrey}, HelpHeader(text));
  auto& m = platform::pc();
  m.screen.cursorColumn = 1;
  m.screen.cursorRow = 1;
  for (std::string_view line : kHelpLines) m.console.writeLine(line);
  while (ConsoleKey() != key::Esc) {
  }
}

void ShowCannotMessage(std::string_view operation) {
  ShowPressAnyKey("Cannot " + std::string(operation) + " directories");
}

void ShowPressAnyKey(std::string_view text) {
  kit::ShowMessageScreen({{10, text}, {12, "Press any key."}});
  platform::pc().console.clearScreen();
}

std::string TrimRight(std::string_view s) {
  const auto end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
}

std::size_t LastPartStart(std::string_view path) {
  // C:\PROJ.1\PART has its last separator at 9 and answers 10, past the dot in PROJ.1; C:PART
  // answers 2.
  const std::size_t sep = path.find_last_of("\\/:");
  return sep == std::string_view::npos ? 0 : sep + 1;
}

bool HoldsExtension(std::string_view path) {
  return path.find('.', LastPartStart(path)) != std::string_view::npos;
}

std::string StripExtension(std::string_view path) {
  // Without a dot find gives npos, and substr up to npos is the whole path.
  return std::string(path.substr(0, path.find('.', LastPartStart(path))));
}

}  // namespace brixel::browser
