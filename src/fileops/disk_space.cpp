#include "fileops/disk_space.h"

#include <optional>
#include <string>
#include <vector>

#include "fileops/file_routines.h"
#include "fileops/operation_paths.h"
#include "fileops/program_locator.h"
#include "kit/line_input.h"
#include "kit/message_screen.h"
#include "kit/strings.h"
#include "kit/windows.h"
#include "platform/exec.h"
#include "platform/machine.h"

namespace brixel::fileops {
namespace {

constexpr Colours kWhite{Colour::White, Colour::Black};
// Room a copy must leave on the target.
constexpr std::int64_t kSpareBytes = 20000;
// The memory image goes to C:, never to the floppy being formatted.
constexpr int kSwapDriveC = 3;

// The values follow the order of the words in Dialog's menu text, so the two have to change
// together.
enum Choice { ChangeDisk = 1, FormatDisk = 2, Quit = 3 };

struct Check {
  browser::MenuState& menus;
  const FileOperations& ops;
  std::string_view source;
  std::string_view target;
  FormatRun& run;
};

// A copy of the whole screen and the cursor, the check's own.
struct KeptScreen {
  std::vector<platform::Cell> cells;
  kit::CursorState cursor;
};

KeptScreen KeepScreen() {
  KeptScreen k{std::vector<platform::Cell>(kit::ScreenBytes() / 2), kit::ReadCursor()};
  kit::MoveFromScreen(k.cells, k.cells.size());
  return k;
}

void PutBack(const KeptScreen& k) {
  kit::MoveToScreen(k.cells, k.cells.size());
  kit::RestoreCursor(k.cursor);
}

void ClearScreen() {
  platform::pc().console.clearScreen();
}

DiskSpace Pass(Check& c);

// A pass started from the dialog: room then means room on another disk.
DiskSpace Again(Check& c) {
  // The nested pass may find room at once, but a plain Room would tell the caller that the target
  // is still the disk it knew.
  return Pass(c) == DiskSpace::Stopped ? DiskSpace::Stopped : DiskSpace::RoomOnAnotherDisk;
}

DiskSpace Stop(Check& c) {
  c.menus.DoneFlag = true;
  return DiskSpace::Stopped;
}

DiskSpace Format(Check& c, const std::string& drive) {
  // Only a floppy is formatted, and never one that holds the file in hand: a move or copy
  // within one floppy would lose it.
  const bool floppy = drive == "A:" || drive == "B:";
  if (!floppy || kit::UpperCaseText(DriveOf(c.source)) == kit::UpperCaseText(drive)) {
    c.menus.DoneFlag = true;
    kit::ShowMessageScreen({{12, "Cannot format drive " + drive, kWhite},
                            {14, "procedure will abort... press any key to continue"}},
                           kit::MessageAnswer::KitKey);
    ClearScreen();
    return DiskSpace::Stopped;
  }
  if (c.run.FormatCommand == ".") {
    kit::ShowMessageScreen({{10, "FORMAT.COM not found"}, {14, "Press any key."}},
                           kit::MessageAnswer::KitKey);
  } else {
    c.run.SwapResult = static_cast<std::uint16_t>(
        platform::RunSwapped(kSwapDriveC, 0, c.run.FormatCommand.view(), {drive}));
  }
  return Again(c);
}

DiskSpace Dialog(Check& c, const std::string& drive) {
  ClearScreen();
  int choice = ChangeDisk;
  kit::ChooseWord(25, 10, "Disk Full:  ", "^Change_Disk Format_Disk Quit", choice);
  switch (choice) {
    case ChangeDisk: {
      kit::ShowMessageScreen({{12, "Insert New Disk:"}, {14, "press any key when ready"}},
                             kit::MessageAnswer::KitKey);
      const DiskSpace r = Again(c);
      ClearScreen();
      return r;
    }
    case FormatDisk:
      return Format(c, drive);
    default:
      return Stop(c);
  }
}

DiskSpace Pass(Check& c) {
  platform::Dos& dos = platform::pc().dos;
  std::optional<KeptScreen> screen;
  if (c.ops.Profile.OwnScreenCopies) screen = KeepScreen();
  std::string keptDirectory;
  const bool kept = dos.currentDirectory(0, keptDirectory) == platform::doserr::Ok;

  const std::string drive(c.target.substr(0, 2));
  const char letter = drive.empty() ? '\0' : drive[0];
  // The search and the size come before the drive change below, because a relative source is read
  // against the current directory. The target's letter goes in as the drive to avoid, so that the
  // command is not taken from the disk it would format.
  c.run.FormatCommand =
      c.ops.Locator != nullptr ? LocateProgram(*c.ops.Locator, "FORMAT.COM", {letter}) : ".";
  c.run.SwapResult = 0;
  const std::int64_t size = GetFileSize(c.source);

  DiskSpace outcome = DiskSpace::Room;
  const bool onTarget = dos.changeDirectory(drive) == platform::doserr::Ok;
  // A drive that cannot be entered counts as -1 bytes free and so opens the dialog, even for a
  // source of size -1. For a 100000-byte source, 119999 free bytes open it and 120000 do not.
  const std::int64_t free = onTarget ? dos.freeBytes(0) : -1;
  if (free < size + kSpareBytes) outcome = Dialog(c, drive);

  // A directory the format took away gives way to its drive's root.
  if (kept && dos.changeDirectory(keptDirectory) != platform::doserr::Ok) {
    (void)dos.changeDirectory(keptDirectory.substr(0, 2) + "\\");
  }
  if (screen) PutBack(*screen);
  return outcome;
}

}  // namespace

DiskSpace CheckDiskSpace(browser::MenuState& menus, const FileOperations& ops,
                         std::string_view sourcePath, std::string_view targetPath,
                         FormatRun* last) {
  FormatRun run;
  Check c{menus, ops, sourcePath, targetPath, last != nullptr ? *last : run};
  return Pass(c);
}

}  // namespace brixel::fileops
