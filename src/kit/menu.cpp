/*
 * Fills and empties menu records and gives access to the menu settings in the shared kit state.
 * Each topic carries its own heap charge, so clearing a topic list also gives the charges back.
 */
#include "kit/menu.h"

#include <string>
#include <utility>

#include "kit/kit_state.h"
#include "platform/machine.h"
#include "platform/runtime.h"

namespace brixel::kit {

void MenuFatalError(std::string_view reason) {
  auto& m = platform::pc();
  m.console.writeLine("Fatal Error (NestTTT -- " + std::string(reason));
  m.pause(5000);
  // The line is the program's last word: it stays on the normal screen.
  platform::HaltKeepingScreen(0);
}

void InitMenu(MenuRecord& menu, std::string_view title, std::uint8_t width, std::uint16_t lines) {
  menu.Title = title;
  menu.Width = width;
  menu.Lines = lines;
  menu.Topics.clear();
}

void AddTopic(MenuRecord& menu, std::string_view text, bool active, KeyCode hotKey,
              std::int16_t code, MenuRecord* submenu) {
  // Taken before the topic is built and moved into it at the end; if it fails, the program ends
  // here.
  platform::HeapBlock charge(platform::pc().heap, kTopicNodeBytes);
  if (!charge) MenuFatalError("Insufficient memory to add topic");
  MenuTopic t;
  t.Text = text;
  // A separator is inactive whatever the caller passed, so the highlight passes over it.
  t.Active = (text == "-" || text == "=") ? false : active;
  t.HotKey = hotKey;
  t.Code = code;
  t.Submenu = submenu;
  t.Charge = std::move(charge);
  menu.Topics.push_back(std::move(t));
}

void DisposeMenu(MenuRecord& menu) {
  menu.Topics.clear();
}

void SetDespatcher(MenuDespatcher despatcher) {
  kit().menu.despatcher = std::move(despatcher);
}

MenuOptions& CurrentMenuOptions() {
  return kit().menu.options;
}

}  // namespace brixel::kit
