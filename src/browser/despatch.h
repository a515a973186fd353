#pragma once
// The despatch procedure of the drawing selectors: decodes a chosen topic's PickCode into a
// command letter or digit, a drive, a directory or a field value, clicks the speaker, closes
// the menus, and for drives and database fields rebuilds the menus that depend on them; and
// the start-up of the drawing selectors' menus, which installs it.
#include <cstdint>

#include "browser/menus.h"
#include "kit/menu_types.h"

namespace brixel::browser {

// Speaker clicks of a pick: 2 ms at 500 or 1000 Hz.
inline constexpr int kLowClickHz = 500;
inline constexpr int kHighClickHz = 1000;
inline constexpr int kClickMs = 2;

// A code of no range records nothing and answers Stay, so the menu stays open.
void DespatchPick(MenuState& m, std::int16_t& code, kit::MenuAction& action);

// Start-up steps of KORVEN and MASTIL: InitMenus, BuildMainMenu, the DATA BASE menu (hook),
// BuildDriveMenu, DespatchPick installed, the menu options. m must outlive every menu run.
void BuildSelectorMenus(MenuState& m);

}  // namespace brixel::browser
