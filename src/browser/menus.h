#pragma once
// The drawing selectors' menus: MAIN, Select Drive and Directories (built here), the hook
// of the drawing database's menus, the runner that opens one of them by its selector number,
// and what a pick leaves for the key loop.
//
// Start-up, after the kits:   MenuState menus;  BuildSelectorMenus(menus);  (despatch.h)
// End:                        DisposeSelectorMenus(menus);
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "browser/directory_tree.h"
#include "common/pstring.h"
#include "kit/menu_types.h"

namespace brixel::browser {

// MenuSelector: the numbers RunMenu opens a menu by (most are the key codes of the keys
// that once opened them). The value lists of the drawing database have numbers of their own,
// which their hook knows.
namespace menusel {
inline constexpr int DriveMenu = 160;
inline constexpr int DirectoryMenu = 161;
inline constexpr int MainMenu = 178;
inline constexpr int DataBaseMenu = 179;
inline constexpr int SelectMenu = 184;
}  // namespace menusel

// PickCode values of the topics built here. Directory topics have a range of their own
// (2001 on) so that every one of the 200 a tree may give can be picked.
namespace pickcode {
inline constexpr std::int16_t DriveRoot = 100;
inline constexpr std::int16_t FirstDirectory = 2001;
inline constexpr std::int16_t LastDirectory = FirstDirectory + kDirectoryListLimit - 1;
inline constexpr std::int16_t Copy = 500;
inline constexpr std::int16_t Abort = 998;
inline constexpr std::int16_t Close = 999;
}  // namespace pickcode

// The code of a database topic that records command (a letter or a digit) and has the value
// lists rebuilt.
constexpr std::int16_t ListPickCode(char command) {
  return static_cast<std::int16_t>(command >= '0' && command <= '9' ? command - '0' + 40
                                                                    : command + 100);
}

// What the drawing database plugs in: its menus (DATA BASE, SELECT and the field-value lists)
// and the values of their picks. Each may stay empty.
struct MenuHooks {
  // Builds the DATA BASE menu once, at start-up.
  std::function<void()> buildDataBaseMenu;
  // Rebuilds the SELECT menu and the field-value menus after a database-field pick.
  std::function<void()> rebuildValueLists;
  // The database's menu of a selector number, or nullptr.
  std::function<kit::MenuRecord*(int selector)> menu;
  // The number of the value list that a command letter searches, or 0.
  std::function<int(char command)> valueListOf;
  // The value a value list's pick code stands for; nullopt for a code of no value list.
  std::function<std::optional<std::string>(std::int16_t code)> pickedValue;
};

struct MenuState {
  MenuState() = default;
  MenuState(const MenuState&) = delete;
  MenuState& operator=(const MenuState&) = delete;

  kit::MenuRecord MainMenu, DriveMenu, DirectoryMenu;

  PString<1> MenuCommand;                // command letter or digit of the last pick ('' when none)
  PString<80> MenuValue;                 // "ABORT", a drive, a directory path or a field value
  PString<2> ChosenDrive;                // letter and colon of the last drive chosen
  PString<2> CurrentDrive;               // the drive whose tree the Directories menu shows
  browser::DirectoryList DirectoryList;  // full paths found by the tree scan
  bool DoneFlag = false;                 // a pick or an abort ended RunMenu's wait

  MenuHooks Hooks;
};

// Titles, widths and lines of MAIN, Select Drive and Directories.
void InitMenus(MenuState& m);
void BuildMainMenu(MenuState& m);
// " A: Drive", " B: Drive", then C:, D:, ... up to the first drive that cannot be made
// current.
void BuildDriveMenu(MenuState& m);
// The root of the current drive and its directory tree.
void BuildDirectoryMenu(MenuState& m);
// Makes ChosenDrive current and rebuilds Directories; a drive that cannot be made current
// shows "Drive B: is not ready." and leaves MenuValue "ABORT".
void ChangeDrive(MenuState& m);

// The menu options of KORVEN and MASTIL: Esc closes the first level, menus anchored at the
// right edge, the drawing selectors' colours.
void SetSelectorMenuOptions();

// The end: MAIN and Select Drive disposed of.
void DisposeSelectorMenus(MenuState& m);

// The menu a selector names (a database menu through the hook), or nullptr.
kit::MenuRecord* MenuForSelector(MenuState& m, int selector);

// Whether selector names a menu of the drawing database (any number but those of MAIN,
// Select Drive and Directories) whose builder is not plugged in: DATA BASE without
// Hooks.buildDataBaseMenu, SELECT and the value lists without Hooks.rebuildValueLists. Set
// the hooks before BuildSelectorMenus.
bool DatabaseMenuUnbuilt(const MenuState& m, int selector);

// Opens the menu of selector from the left edge and returns when it has ended. A menu left
// without a pick waits for one more Esc, which leaves MenuValue "ABORT". A database menu
// that is not built is not opened: MenuValue is "ABORT" at once.
void RunMenu(MenuState& m, int selector);

}  // namespace brixel::browser
