#pragma once
// Program-wide state of a selector: what the start-up sets, the switches change, the
// browser and its commands share, and the script tail reads.
#include <array>
#include <cstdint>
#include <set>

#include "browser/picker_options.h"
#include "common/keycodes.h"
#include "common/pstring.h"
#include "platform/dos.h"
#include "platform/screen.h"

namespace brixel::browser {

struct TagSlot {
  std::uint8_t Spare = 0;
  PString<12> Name;
};

// The drawing selectors keep 90 tags (a one-byte count once), the file selectors 325.
inline constexpr int kDrawingTagSlots = 90;
inline constexpr int kFileTagSlots = 325;

struct SelectorState {
  PickerOptions Options;

  PString<12> StartMask;
  PString<48> StartupDirectory;
  platform::DosFile ScriptFile;  // MASTIL.SCR, open from start-up until the tail closes it
  PString<80> ScriptPath;        // its full DOS path, for messages
  PString<60> EditorProgram;
  PString<80> DatabasePick;
  bool PanelMode = false;
  bool DescriptionView = true;
  std::uint16_t ListedCount = 0;
  std::int8_t DrawingCount = 0;
  std::uint8_t OrderSwitch = 1;
  std::uint8_t SortKeySwitch = 2;
  PString<12> ClosingCommand;
  bool YesNoAnswer = true;
  // The whole pick: a path DOS allows is never cut.
  PString<80> PickedPath;
  std::uint16_t BrowseCode = 0;

  // Tag list: slots 1..TagCapacity in use, slot 0 unused.
  int TagCapacity = kDrawingTagSlots;
  std::array<TagSlot, kFileTagSlots + 1> TagList{};
  std::uint16_t TagCount = 0;

  // Shared by the key loop and its commands.
  bool ProceedFlag = true;
  bool OutOfMemory = false;
  PString<60> WorkPath;
  PString<12> OperationLabel;
  PString<80> CurrentDirectory;

  // The text mode and cursor found at start-up, set again at the end.
  platform::VideoMode StartupVideoMode = platform::VideoMode::Colour;
  platform::CursorShape StartupCursor{};
};

}  // namespace brixel::browser
