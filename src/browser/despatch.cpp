#include "browser/despatch.h"

#include <optional>
#include <string>

#include "kit/menu.h"
#include "platform/machine.h"

namespace brixel::browser {
namespace {

enum class Record : std::uint8_t {
  Letter,     // MenuCommand := base + code (a letter)
  Digit,      // MenuCommand := base + code (a digit)
  Drive,      // ChosenDrive := the code's character and a colon
  DriveRoot,  // MenuValue := ChosenDrive
  Directory,  // MenuValue := the code's directory
  Abort,      // MenuValue := "ABORT"
  Nothing,
};

enum class FollowUp : std::uint8_t { None, ChangeDrive, RebuildValueLists };

struct PickRange {
  std::int16_t first;
  std::int16_t last;
  Record record;
  int base;  // added to the code for letters and digits
  int hz;
  FollowUp follow = FollowUp::None;
};

// Tested in this order; the first range that holds the code decides. A code of none is asked
// of the database's value lists.
constexpr PickRange kPickRanges[] = {
    {1, 26, Record::Letter, 'A' - 1, kLowClickHz},                                // LetterPicks
    {31, 39, Record::Digit, '0' - 30, kHighClickHz},                              // DigitPicks
    {41, 49, Record::Digit, '0' - 40, kLowClickHz, FollowUp::RebuildValueLists},  // ListDigit
    {65, 90, Record::Drive, 0, kLowClickHz, FollowUp::ChangeDrive},               // DrivePicks
    {165, 190, Record::Letter, -100, kLowClickHz, FollowUp::RebuildValueLists},   // ListLetter
    {pickcode::DriveRoot, pickcode::DriveRoot, Record::DriveRoot, 0, kHighClickHz},
    {pickcode::FirstDirectory, pickcode::LastDirectory, Record::Directory, 0, kHighClickHz},
    {pickcode::Copy, pickcode::Copy, Record::Digit, '0' - pickcode::Copy, kHighClickHz},
    {pickcode::Abort, pickcode::Abort, Record::Abort, 0, kHighClickHz},
    {pickcode::Close, pickcode::Close, Record::Nothing, 0, kHighClickHz},
};

void RecordPick(MenuState& m, const PickRange& r, std::int16_t code) {
  switch (r.record) {
    case Record::Letter:
    case Record::Digit:
      m.MenuCommand = std::string(1, static_cast<char>(r.base + code));
      break;
    case Record::Drive:
      m.ChosenDrive = std::string{static_cast<char>(code), ':'};
      break;
    case Record::DriveRoot:
      m.MenuValue = m.ChosenDrive;
      break;
    case Record::Directory: {
      const auto n = static_cast<std::size_t>(code - pickcode::FirstDirectory);
      m.MenuValue = n < m.DirectoryList.size() ? m.DirectoryList[n].view() : std::string_view{};
      break;
    }
    case Record::Abort:
      m.MenuValue = "ABORT";
      break;
    case Record::Nothing:
      break;
  }
}

// The pick ends every menu with its click.
void ClosePick(MenuState& m, int hz, kit::MenuAction& action) {
  platform::pc().tone(hz, kClickMs);
  action = kit::MenuAction::CloseAll;
  m.DoneFlag = true;
}

}  // namespace

void DespatchPick(MenuState& m, std::int16_t& code, kit::MenuAction& action) {
  for (const PickRange& r : kPickRanges) {
    if (code < r.first || code > r.last) continue;
    RecordPick(m, r, code);
    ClosePick(m, r.hz, action);
    if (r.follow == FollowUp::ChangeDrive) ChangeDrive(m);
    if (r.follow == FollowUp::RebuildValueLists && m.Hooks.rebuildValueLists)
      m.Hooks.rebuildValueLists();
    return;
  }
  if (m.Hooks.pickedValue) {
    if (const std::optional<std::string> value = m.Hooks.pickedValue(code)) {
      m.MenuValue = *value;
      ClosePick(m, kHighClickHz, action);
      return;
    }
  }
  action = kit::MenuAction::Stay;
}

void BuildSelectorMenus(MenuState& m) {
  InitMenus(m);
  BuildMainMenu(m);
  if (m.Hooks.buildDataBaseMenu) m.Hooks.buildDataBaseMenu();
  BuildDriveMenu(m);
  kit::SetDespatcher(
      [&m](std::int16_t& code, kit::MenuAction& action) { DespatchPick(m, code, action); });
  SetSelectorMenuOptions();
}

}  // namespace brixel::browser
