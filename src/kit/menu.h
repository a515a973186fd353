#pragma once
// The menu kit: pull-down menus of topics, opened level by level, whose picks are handed to
// one despatch procedure. Options and the procedure live in kit().menu.
//
// Fatal errors end the program: "Fatal Error (NestTTT -- " + the reason as a console line,
// a 5 second wait, exit code 0 (topic node or level screen without memory, a menu without an
// active topic, an eleventh level, a pick without a despatch procedure).
#include <cstdint>
#include <string_view>

#include "kit/menu_types.h"

namespace brixel::kit {

// Sets title, width and lines and empties the topic list (dispose the topics first).
void InitMenu(MenuRecord& menu, std::string_view title, std::uint8_t width, std::uint16_t lines);
// Appends a topic; a text "-" or "=" is an inactive separator.
void AddTopic(MenuRecord& menu, std::string_view text, bool active, KeyCode hotKey,
              std::int16_t code, MenuRecord* submenu = nullptr);
// Releases every topic.
void DisposeMenu(MenuRecord& menu);
// Installs the procedure the kit calls with a chosen topic's code; it stays until replaced.
void SetDespatcher(MenuDespatcher despatcher);
// The options in force (the same as kit().menu.options).
MenuOptions& CurrentMenuOptions();

// Runs the menu as the first level until the despatch procedure answers CloseAll or the
// first level is closed; returns with the screen under the menu put back. Each open level
// holds a screen buffer of ScreenRows * 160 bytes on the heap. Deeper levels (a topic's
// Submenu) open beside their parent at the row of the topic that opened them.
void ShowMenu(MenuRecord& menu);

// Ends the program with the menu kit's fatal error.
[[noreturn]] void MenuFatalError(std::string_view reason);

}  // namespace brixel::kit
