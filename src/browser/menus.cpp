#include "browser/menus.h"

#include <array>
#include <string>

#include "common/config_block.h"
#include "common/keycodes.h"
#include "kit/keys.h"
#include "kit/menu.h"
#include "kit/message_screen.h"
#include "platform/machine.h"
#include "platform/runtime.h"

namespace brixel::browser {
namespace {

struct MainTopic {
  std::string_view text;  // "E - Edit File " is followed by field caption 2
  std::int16_t code;
  KeyCode hotKey;
};

constexpr std::string_view kSeparator = "=";
// BuildMainMenu finds the topic that gets the field caption by comparing with this text, so the
// table entry has to use the constant.
constexpr std::string_view kEditTopic = "E - Edit File ";

constexpr std::array<MainTopic, 19> kMainTopics{{
    {"L - Load File From Data Base", 44, 0},
    {"B - Enter DataBase          ", 2, 0},
    {kSeparator, 0, 0},
    {"C - Copy                    ", pickcode::Copy, 0},
    {"M - Move                    ", 32, 0},
    {"R - Rename                  ", 18, 0},
    {"D - Delete                  ", 31, 0},
    {kSeparator, 0, 0},
    {"F - Print File Descriptions ", 16, 0},
    {"P - Print Data Base         ", 38, 0},
    {kSeparator, 0, 0},
    {kEditTopic, 37, 0},
    {kSeparator, 0, 0},
    {"K - Make Directory       ", 11, 0},
    {"Z - New file mask          ", 14, 0},
    {kSeparator, 0, 0},
    {"H - Help                  ", 8, 0},
    {kSeparator, 0, 0},
    {"A - Abort Process      ", pickcode::Abort, key::AltX},
}};

}  // namespace

void InitMenus(MenuState& m) {
  kit::InitMenu(m.MainMenu, " MAIN ", 0, 0);
  kit::InitMenu(m.DriveMenu, "Select Drive:", 0, 23);
  kit::InitMenu(m.DirectoryMenu, "Directories", 70, 23);
}

void BuildMainMenu(MenuState& m) {
  for (const MainTopic& t : kMainTopics) {
    std::string text(t.text);
    // The caption is read while the menu is built; a caption changed later does not reach a topic
    // already added.
    if (t.text == kEditTopic) text += config::FieldCaption(2).str();
    kit::AddTopic(m.MainMenu, text, true, t.hotKey, t.code);
  }
}

void BuildDriveMenu(MenuState& m) {
  // A: and B: are listed without a probe. The pick code of a drive is its letter, so C: reports
  // 67.
  kit::AddTopic(m.DriveMenu, " A: Drive", true, 0, 'A');
  kit::AddTopic(m.DriveMenu, " B: Drive", true, 0, 'B');
  for (char letter : ProbeDriveLetters())
    kit::AddTopic(m.DriveMenu, std::string(" ") + letter + ": Drive", true, 0, letter);
}

void BuildDirectoryMenu(MenuState& m) {
  // Emptied first so that positions in the list match the codes handed out below.
  m.DirectoryList.clear();
  m.CurrentDrive = std::string{platform::pc().dos.currentDrive(), ':'};
  ScanDirectoryTree(m.DirectoryList, m.CurrentDrive, "\\");
  kit::AddTopic(m.DirectoryMenu, m.CurrentDrive.str() + "\\", true, 0, pickcode::DriveRoot);
  // Codes follow the list order: the path at index i gets 2001 + i, so the third path is 2003.
  // Reordering the list while the menu stands would make a code name another path.
  std::int16_t code = pickcode::FirstDirectory;
  for (const auto& path : m.DirectoryList) kit::AddTopic(m.DirectoryMenu, path, true, 0, code++);
}

void ChangeDrive(MenuState& m) {
  // The drive has to change before the rebuild, because BuildDirectoryMenu asks DOS for the
  // current drive. On failure the old Directories menu and its list stay as they were.
  if (platform::pc().dos.changeDirectory(m.ChosenDrive) != platform::doserr::Ok) {
    // A drive without its disk (or not there at all) ends the choice, not the program.
    kit::ShowFailureScreen("Drive " + m.ChosenDrive.str() + " is not ready.", "");
    m.MenuValue = "ABORT";
    return;
  }
  // BuildDirectoryMenu only adds topics, so the old ones must go and the record be set up anew;
  // otherwise the new tree would follow the old one in the same menu.
  kit::DisposeMenu(m.DirectoryMenu);
  kit::InitMenu(m.DirectoryMenu, "Directories", 70, 23);
  BuildDirectoryMenu(m);
}

void SetSelectorMenuOptions() {
  kit::MenuOptions& o = kit::CurrentMenuOptions();
  o.EscClosesTop = true;
  o.OpenFromLeft = false;
  o.AnchorColumn = 0;
  o.TopRow = 0;
  o.MenuBoxStyle = 1;
  o.BorderForeground = Colour::Black;
  o.BorderBackground = Colour::LightGrey;
  o.HotLetterForeground = Colour::White;
  o.TopicBackground = Colour::LightGrey;
  o.TopicForeground = Colour::Black;
  o.InactiveForeground = Colour::Blue;
  o.MenuBarForeground = Colour::LightGrey;
  o.MenuBarBackground = Colour::Blue;
  o.LeftMarker = ' ';
  o.RightMarker = ' ';
}

void DisposeSelectorMenus(MenuState& m) {
  kit::DisposeMenu(m.MainMenu);
  kit::DisposeMenu(m.DriveMenu);
}

kit::MenuRecord* MenuForSelector(MenuState& m, int selector) {
  switch (selector) {
    case menusel::DriveMenu:
      return &m.DriveMenu;
    case menusel::DirectoryMenu:
      return &m.DirectoryMenu;
    case menusel::MainMenu:
      return &m.MainMenu;
    default:
      return m.Hooks.menu ? m.Hooks.menu(selector) : nullptr;
  }
}

bool DatabaseMenuUnbuilt(const MenuState& m, int selector) {
  switch (selector) {
    case menusel::DriveMenu:
    case menusel::DirectoryMenu:
    case menusel::MainMenu:
      return false;
    case menusel::DataBaseMenu:
      return !m.Hooks.buildDataBaseMenu;
    default:
      return !m.Hooks.rebuildValueLists;
  }
}

void RunMenu(MenuState& m, int selector) {
  m.DoneFlag = false;
  m.MenuCommand.clear();
  m.MenuValue.clear();
  if (DatabaseMenuUnbuilt(m, selector)) {
    // Shown without topics it would end the program with the kit's fatal error; the
    // command goes on as if the menu had been left at once.
    m.MenuValue = "ABORT";
    m.DoneFlag = true;
    return;
  }
  kit::CurrentMenuOptions().OpenFromLeft = true;
  if (kit::MenuRecord* menu = MenuForSelector(m, selector)) kit::ShowMenu(*menu);
  if (selector == menusel::SelectMenu && !m.MenuCommand.empty() && m.Hooks.valueListOf) {
    // The SELECT menu's pick names the field whose value list comes next.
    if (kit::MenuRecord* list = MenuForSelector(m, m.Hooks.valueListOf(m.MenuCommand[0]))) {
      // The value list is waited for like any menu: left without a pick, it takes the Esc
      // of an abort, not the empty value of a field.
      m.DoneFlag = false;
      kit::ShowMenu(*list);
    }
  }
  // Left without a pick: one more Esc reports the abort.
  while (!m.DoneFlag) {
    if (kit::ReadKeyCode() == key::Esc) {
      m.MenuValue = "ABORT";
      m.DoneFlag = true;
    }
  }
}

}  // namespace brixel::browser
