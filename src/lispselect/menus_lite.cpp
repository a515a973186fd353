/*
 * Builds three menus and turns a pick from them into text in the shared MenuState. Topics carry
 * numeric codes; the installed despatcher looks a chosen code up in kPickRows, records a drive, a
 * directory, a command letter or the abort, and closes the menus. The caller of RunMenuLite then
 * reads the result from MenuState. A new MAIN topic therefore needs both an entry in kMainTopics
 * and a row in kPickRows, and the menus must be built before the first run.
 */
#include "lispselect/menus_lite.h"

#include <array>
#include <string>

#include "browser/despatch.h"
#include "browser/directory_tree.h"
#include "browser/help_screens.h"
#include "common/keycodes.h"
#include "kit/menu.h"
#include "platform/machine.h"

namespace brixel::lispselect {
namespace {

namespace pc = pickcodelite;

// The code ties a topic to its row in kPickRows; the separators' 0 lies just below the first drive
// code, 1, so they are not taken for a drive.
struct MainTopic {
  std::string_view text;  // as stored: the blanks behind the words are part of it
  std::int16_t code;
  KeyCode hotKey;
};

constexpr std::string_view kSeparator = "=";

// "E " and "K " in front keep the first capital letters (the letter keys) apart from Copy
// and Move.
constexpr std::array<MainTopic, 16> kMainTopics{{
    {"Help                  ", pc::Help, 0},
    {kSeparator, 0, 0},
    {"Copy                   ", pc::Copy, 0},
    {"Move                   ", pc::Move, 0},
    {"Rename                 ", pc::Rename, 0},
    {"Delete                 ", pc::Delete, 0},
    {kSeparator, 0, 0},
    {"Load Lsp File          ", pc::LoadFile, 0},
    {"E Create New Lsp File  ", pc::NewFile, 0},
    {kSeparator, 0, 0},
    {"Print file descriptions", pc::PrintDescriptions, 0},
    {kSeparator, 0, 0},
    {"K Make Directory       ", pc::MakeDirectory, 0},
    {"New file mask          ", pc::NewMask, 0},
    {kSeparator, 0, 0},
    {"Abort Process      ", browser::pickcode::Abort, key::AltX},
}};

// Which field of MenuState a pick fills: Drive sets ChosenDrive, Command sets MenuCommand,
// DriveRoot, Directory and Abort set MenuValue, and Nothing leaves all three as they were.
enum class Record : std::uint8_t { Drive, DriveRoot, Directory, Command, Abort, Nothing };

// Both ends of the range belong to it; a single code has first and last equal.
struct PickRow {
  std::int16_t first;
  std::int16_t last;
  Record record;
  char letter;  // the command letter of a MAIN topic
  int hz;
};

// Tested top to bottom; the first row that holds the code decides.
constexpr std::array<PickRow, 15> kPickRows{{
    {pc::FirstDrive, pc::LastDrive, Record::Drive, 0, browser::kLowClickHz},
    {browser::pickcode::DriveRoot, browser::pickcode::DriveRoot, Record::DriveRoot, 0,
     browser::kHighClickHz},
    {browser::pickcode::FirstDirectory, browser::pickcode::LastDirectory, Record::Directory, 0,
     browser::kHighClickHz},
    {pc::Copy, pc::Copy, Record::Command, 'C', browser::kHighClickHz},
    {pc::Delete, pc::Delete, Record::Command, 'D', browser::kHighClickHz},
    {pc::Move, pc::Move, Record::Command, 'M', browser::kHighClickHz},
    {pc::Rename, pc::Rename, Record::Command, 'R', browser::kHighClickHz},
    {pc::MakeDirectory, pc::MakeDirectory, Record::Command, 'K', browser::kHighClickHz},
    {pc::LoadFile, pc::LoadFile, Record::Command, 'L', browser::kHighClickHz},
    {pc::NewFile, pc::NewFile, Record::Command, 'E', browser::kHighClickHz},
    {pc::PrintDescriptions, pc::PrintDescriptions, Record::Command, 'P', browser::kHighClickHz},
    {pc::NewMask, pc::NewMask, Record::Command, 'N', browser::kHighClickHz},
    {pc::Help, pc::Help, Record::Command, 'H', browser::kHighClickHz},
    {browser::pickcode::Abort, browser::pickcode::Abort, Record::Abort, 0, browser::kHighClickHz},
    {browser::pickcode::Close, browser::pickcode::Close, Record::Nothing, 0, browser::kHighClickHz},
}};

void RecordPick(browser::MenuState& m, const PickRow& row, std::int16_t code) {
  switch (row.record) {
    case Record::Drive:
      // Undoes the numbering of BuildDriveMenuLite: code 3 gives 'A' + 3 - 1, so "C:".
      m.ChosenDrive = std::string{static_cast<char>('A' + code - pc::FirstDrive), ':'};
      break;
    case Record::DriveRoot:
      // Takes ChosenDrive as it stands, so the value depends on what was chosen before, not on the
      // code.
      m.MenuValue = m.ChosenDrive;
      break;
    case Record::Directory: {
      const auto n = static_cast<std::size_t>(code - browser::pickcode::FirstDirectory);
      // The third directory code gives n = 2, the third entry; a code past the end of the list
      // gives an empty text instead of a read beyond it.
      m.MenuValue = n < m.DirectoryList.size() ? m.DirectoryList[n].view() : std::string_view{};
      break;
    }
    case Record::Command:
      // RunMainMenuLite compares this letter with its own table, so a letter changed in kPickRows
      // must change there as well.
      m.MenuCommand = std::string(1, row.letter);
      break;
    case Record::Abort:
      m.MenuValue = "ABORT";
      break;
    case Record::Nothing:
      break;
  }
}

}  // namespace

void InitMenusLite(browser::MenuState& m) {
  kit::InitMenu(m.MainMenu, "   MAIN   ", 0, 0);
  kit::InitMenu(m.DriveMenu, "Select Drive:", 0, 23);
  kit::InitMenu(m.DirectoryMenu, "Directories", 70, 23);
}

void BuildMainMenuLite(browser::MenuState& m) {
  for (const MainTopic& t : kMainTopics) kit::AddTopic(m.MainMenu, t.text, true, t.hotKey, t.code);
}

void BuildDriveMenuLite(browser::MenuState& m) {
  // The code comes from the letter, not from the position in the menu: with D: missing, E: still
  // has code 5.
  auto add = [&m](char letter) {
    kit::AddTopic(m.DriveMenu, std::string(" ") + letter + ": Drive", true, 0,
                  static_cast<std::int16_t>(letter - 'A' + pc::FirstDrive));
  };
  add('A');
  add('B');
  for (char letter : browser::ProbeDriveLetters(browser::DriveProbe::EveryLetter)) add(letter);
}

void DespatchPickLite(browser::MenuState& m, std::int16_t& code, kit::MenuAction& action) {
  for (const PickRow& row : kPickRows) {
    if (code < row.first || code > row.last) continue;
    RecordPick(m, row, code);
    platform::pc().tone(row.hz, browser::kClickMs);
    action = kit::MenuAction::CloseAll;
    m.DoneFlag = true;
    // Comes last because ChangeDrive gets nothing but m, and ChosenDrive must hold the new drive
    // by then.
    if (row.record == Record::Drive) browser::ChangeDrive(m);
    return;
  }
  // No row matched: DoneFlag is left alone and no click sounds.
  action = kit::MenuAction::Stay;
}

void RunMenuLite(browser::MenuState& m, int selector) {
  if (selector == kNoMenuSelector) {
    // Emptied so that a letter from an earlier menu is not taken for a new choice.
    m.MenuCommand.clear();
    m.MenuValue = "ABORT";
    m.DoneFlag = true;
    return;
  }
  const bool known = selector == browser::menusel::DriveMenu ||
                     selector == browser::menusel::DirectoryMenu ||
                     selector == browser::menusel::MainMenu;
  // Any other selector opens nothing here; the wait for a pick or Esc is the same.
  browser::RunMenu(m, known ? selector : 0);
}

void ShowHelpScreenLite(const FileProgram& program) {
  browser::ShowHelpScreen(program.HelpName, BRIXEL_VERSION_TEXT, BRIXEL_RELEASE_DATE);
}

void BuildSelectorMenusLite(browser::MenuState& m) {
  // Has to come first, as the topics are added to the menus set up here.
  InitMenusLite(m);
  BuildMainMenuLite(m);
  BuildDriveMenuLite(m);
  kit::SetDespatcher(
      [&m](std::int16_t& code, kit::MenuAction& action) { DespatchPickLite(m, code, action); });
  browser::SetSelectorMenuOptions();
}

}  // namespace brixel::lispselect
