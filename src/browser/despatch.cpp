/*
 * Turns the numeric code of a menu pick into values in MenuState, driven by one table of code
 * ranges. DespatchPick takes the first range that holds the code, lets RecordPick store the
 * letter, digit, drive, path or field value, then clicks, asks for the menus to be closed and sets
 * DoneFlag. The follow-up work comes last, when the pick is already recorded. A new kind of pick
 * needs a range in the table and, if it stores something new, a Record value with its case in
 * RecordPick.
 */
#include "browser/despatch.h"

#include <string>

#include "platform/machine.h"

namespace brixel::browser {
namespace {

enum class Record : std::uint8_t {
  Letter,      // MenuCommand := base + code (a letter)
  Digit,       // MenuCommand := base + code (a digit)
  Drive,       // ChosenDrive := the code's character and a colon
  DriveRoot,   // MenuValue := ChosenDrive
  Directory,   // MenuValue := the code's directory
  FieldValue,  // MenuValue := the value the field's list keeps under code - first
  Abort,       // MenuValue := "ABORT"
  Nothing,
};

enum class FollowUp : std::uint8_t { None, ChangeDrive, RebuildValueLists };

// Both bounds are inclusive. For letters and digits base is chosen so that base + code is the
// character itself: 'A' - 1 with code 3 gives 'C', '0' - 40 with code 41 gives '1', and -100 with
// code 165 gives 65, which is 'A'.
struct PickRange {
  std::int16_t first;
  std::int16_t last;
  Record record;
  int base;  // added to the code for letters and digits
  int hz;
  FollowUp follow = FollowUp::None;
  ValueList list = ValueList::ProjectName;
};

// Tested in this order; the first range that holds the code decides.
constexpr PickRange kPickRanges[] = {
    {1, 26, Record::Letter, 'A' - 1, kLowClickHz},                                // LetterPicks
    {31, 39, Record::Digit, '0' - 30, kHighClickHz},                              // DigitPicks
    {41, 49, Record::Digit, '0' - 40, kLowClickHz, FollowUp::RebuildValueLists},  // ListDigit
    {65, 90, Record::Drive, 0, kLowClickHz, FollowUp::ChangeDrive},               // DrivePicks
    {165, 190, Record::Letter, -100, kLowClickHz, FollowUp::RebuildValueLists},   // ListLetter
    {pickcode::DriveRoot, pickcode::DriveRoot, Record::DriveRoot, 0, kHighClickHz},
    {pickcode::FirstDirectory, pickcode::LastDirectory, Record::Directory, 0, kHighClickHz},
    {pickcode::Copy, pickcode::Copy, Record::Digit, '0' - pickcode::Copy, kHighClickHz},
    {599, 649, Record::FieldValue, 0, kHighClickHz, FollowUp::None, ValueList::ProjectName},
    {650, 699, Record::FieldValue, 0, kHighClickHz, FollowUp::None, ValueList::NumProject},
    {700, 749, Record::FieldValue, 0, kHighClickHz, FollowUp::None, ValueList::Department},
    {750, 799, Record::FieldValue, 0, kHighClickHz, FollowUp::None, ValueList::Group},
    {800, 849, Record::FieldValue, 0, kHighClickHz, FollowUp::None, ValueList::DrawingTitle},
    {850, 899, Record::FieldValue, 0, kHighClickHz, FollowUp::None, ValueList::Draftsman},
    {900, 949, Record::FieldValue, 0, kHighClickHz, FollowUp::None, ValueList::ProjectEng},
    {1000, 1049, Record::FieldValue, 0, kHighClickHz, FollowUp::None, ValueList::DrawingNo},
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
      // The codes 65 to 90 are the ASCII letters themselves, so 67 becomes "C:" with no base
      // added.
      m.ChosenDrive = std::string{static_cast<char>(code), ':'};
      break;
    case Record::DriveRoot:
      m.MenuValue = m.ChosenDrive;
      break;
    case Record::Directory: {
      const auto n = static_cast<std::size_t>(code - pickcode::FirstDirectory);
      // A code beyond the end of DirectoryList gives an empty value, not a read outside the
      // vector.
      m.MenuValue = n < m.DirectoryList.size() ? m.DirectoryList[n].view() : std::string_view{};
      break;
    }
    case Record::FieldValue:
      // The difference counts from 0 within the list: 650 asks for value 0 of NumProject, 655 for
      // value 5. With no hook set the value is empty.
      m.MenuValue = m.Hooks.fieldValue ? m.Hooks.fieldValue(r.list, code - r.first) : "";
      break;
    case Record::Abort:
      m.MenuValue = "ABORT";
      break;
    case Record::Nothing:
      break;
  }
}

}  // namespace

void DespatchPick(MenuState& m, std::int16_t& code, kit::MenuAction& action) {
  for (const PickRange& r : kPickRanges) {
    if (code < r.first || code > r.last) continue;
    RecordPick(m, r, code);
    platform::pc().tone(r.hz, kClickMs);
    action = kit::MenuAction::CloseAll;
    m.DoneFlag = true;
    // ChangeDrive is handed only m, so ChosenDrive must already hold the new drive by now.
    if (r.follow == FollowUp::ChangeDrive) ChangeDrive(m);
    if (r.follow == FollowUp::RebuildValueLists && m.Hooks.rebuildValueLists)
      m.Hooks.rebuildValueLists();
    return;
  }
  action = kit::MenuAction::Stay;
}

}  // namespace brixel::browser
