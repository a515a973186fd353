#pragma once
// The file selectors' menus: MAIN with their ten commands, Select Drive (A: and B: always,
// then every drive from C: to Z: that can be made current, each letter keeping its own pick
// code 3..26) and the shared Directories menu; their despatch procedure and runner, and the
// help screen.
//
// Start-up, after the kits:   MenuState menus;  BuildSelectorMenusLite(menus);
// End:                        browser::DisposeSelectorMenus(menus);
#include <cstdint>

#include "browser/menus.h"
#include "kit/menu_types.h"
#include "lispselect/file_programs.h"

namespace brixel::lispselect {

// The selector that opens no menu: RunMenuLite leaves MenuValue "ABORT" at once.
inline constexpr int kNoMenuSelector = 132;

// PickCode values of the file selectors' MAIN menu (the others are the browser's).
namespace pickcodelite {
inline constexpr std::int16_t FirstDrive = 1;  // A: = 1 .. Z: = 26
inline constexpr std::int16_t LastDrive = 26;
inline constexpr std::int16_t Copy = 500;
inline constexpr std::int16_t Delete = 501;
inline constexpr std::int16_t Move = 502;
inline constexpr std::int16_t Rename = 503;
inline constexpr std::int16_t MakeDirectory = 504;
inline constexpr std::int16_t LoadFile = 505;
inline constexpr std::int16_t NewFile = 506;
inline constexpr std::int16_t PrintDescriptions = 507;
inline constexpr std::int16_t NewMask = 508;
inline constexpr std::int16_t Help = 800;
}  // namespace pickcodelite

// Titles, widths and lines of MAIN, Select Drive and Directories.
void InitMenusLite(browser::MenuState& m);
void BuildMainMenuLite(browser::MenuState& m);
void BuildDriveMenuLite(browser::MenuState& m);
// A chosen topic's code: a drive (then ChangeDrive), the drive root, a directory, a command
// letter, the abort; a click of the speaker, and every menu closed. A code of no row records
// nothing and the menu stays open.
void DespatchPickLite(browser::MenuState& m, std::int16_t& code, kit::MenuAction& action);
// kNoMenuSelector, or menusel::DriveMenu, DirectoryMenu or MainMenu; returns when the menu has
// ended with MenuCommand, MenuValue and ChosenDrive set.
void RunMenuLite(browser::MenuState& m, int selector);
// The help screen titled with the program's name; returns on Esc.
void ShowHelpScreenLite(const FileProgram& program);

// Start-up: the three menus built, DespatchPickLite installed, the selectors' menu options.
// m must outlive every menu run.
void BuildSelectorMenusLite(browser::MenuState& m);

}  // namespace brixel::lispselect
