// Copy and move of the tagged files to the directory the two menus chose, each file with its
// description and (in the drawing selectors) its title-block data file.
#include <algorithm>
#include <string>

#include "browser/tags.h"
#include "fileops/disk_space.h"
#include "fileops/failure_texts.h"
#include "fileops/file_routines.h"
#include "fileops/file_steps.h"
#include "fileops/operation_paths.h"
#include "fileops/tagged_files.h"
#include "kit/line_input.h"
#include "kit/message_screen.h"
#include "kit/screen_write.h"
#include "kit/windows.h"
#include "platform/machine.h"

namespace brixel::fileops {
namespace {

enum class Carry { Copy, Move };

constexpr int kOperationSlot = 8;

struct CarryRun {
  browser::BrowserState& s;
  browser::MenuState& menus;
  const FileOperations& ops;
  Carry kind;

  const OperationProfile& profile() const { return ops.Profile; }
  std::string listed() const { return s.Program.CurrentDirectory.str(); }
  void loadListed() { ops.Store.load(s, listed(), browser::OverLimit::Keep); }
  void clearScreen() { platform::pc().console.clearScreen(); }
};

// One slot's paths.
struct CarriedFile {
  std::string name;
  std::string source;
  std::string target;
  std::string targetDirectory;
  std::string targetName;
};

CarriedFile PathsOf(const CarryRun& run, std::string_view workPath, std::string_view name) {
  CarriedFile f;
  f.name = std::string(name);
  f.source = run.listed() + "\\" + f.name;
  f.target = CarriedTargetPath(workPath, name, run.profile().DefaultExtension);
  SplitPath split = SplitAtLastBackslash(f.target);
  f.targetDirectory = std::move(split.directory);
  f.targetName = std::move(split.name);
  return f;
}

// The databases of the slot, the overwrite question and the description: true when the
// file is to go, with its description in the loaded target table.
bool PrepareTarget(CarryRun& run, const CarriedFile& f) {
  run.loadListed();
  const std::string description = run.ops.Store.describe(run.s, f.name);
  const bool inListed = f.targetDirectory == run.listed();
  if (!inListed) run.ops.Store.load(run.s, f.targetDirectory, browser::OverLimit::Stop);

  if (FileExists(f.targetDirectory + "\\" + f.targetName)) {
    bool answer = false;
    // In the listed directory a move (and the file selectors' copy) asks over the list.
    const bool clearBefore =
        !inListed || (run.kind == Carry::Copy && run.profile().CopyQuestionClears);
    if (clearBefore) run.clearScreen();
    kit::ReadYesNo(25, 10, f.name + " Exists Overwrite? ", 1, answer);
    if (inListed) run.clearScreen();
    if (!answer) return false;
  }
  if (!run.ops.Store.putDescription(run.s, f.targetName, description)) {
    kit::ShowFailureScreen(failure::StoreFull(run.profile().RecordCap), f.source);
    return false;
  }
  return true;
}

struct RoomCheck {
  bool stopped = false;    // the user gave up: the operation ends before this file
  bool dialogRan = false;  // the disk-full dialog was shown: the disk may be another
};

RoomCheck CheckRoom(CarryRun& run, const CarriedFile& f) {
  switch (CheckDiskSpace(run.menus, run.ops, f.source, f.target)) {
    case DiskSpace::Room:
      return {};
    case DiskSpace::RoomOnAnotherDisk:
      return {false, true};
    case DiskSpace::Stopped:
      break;
  }
  return {true, true};
}

void ShowProgress(CarryRun& run, const CarriedFile& f) {
  run.clearScreen();
  constexpr Colours kText{Colour::Yellow, Colour::Black};
  kit::WriteCentred(4, kText, run.kind == Carry::Move ? "Moving File:" : "Copying File:");
  kit::WriteCentred(10, kText, f.source);
  kit::WriteCentred(12, kText, "To:");
  kit::WriteCentred(14, kText, f.target);
}

bool HasCompanion(const CarryRun& run, std::string_view drawing, std::string_view companion) {
  return run.profile().Companions && !IsDescriptionStoreFile(drawing) &&
         !IsDescriptionStoreFile(companion) && FileExists(companion);
}

// Copies the drawing and its title-block file, saves the target's store, and for a move
// erases the sources once the target's store stands. The copies wait beside their targets
// until the store is decided, so that a move whose store cannot be saved leaves the targets
// as they were (a copy is put in place all the same). True when the file was carried.
bool CarryFile(CarryRun& run, const CarriedFile& f) {
  platform::FileReplacement drawing;
  if (CopyReported(f.source, f.target, drawing) != CopyOutcome::Copied) return false;

  const std::string companion = TitleBlockFile(f.source);
  const std::string companionTarget = TitleBlockFile(f.target);
  platform::FileReplacement companionCopy;
  if (HasCompanion(run, f.source, companion) && !IsDescriptionStoreFile(companionTarget)) {
    // The same file at both ends (a name given ".DWG" beside itself) is already in place.
    CopyReported(companion, companionTarget, companionCopy, true);
  }

  // A move keeps its sources and its targets; the copies not put in place go.
  if (!run.ops.Store.save(run.s, f.targetDirectory) && run.kind == Carry::Move) return false;
  if (!PutCopyInPlaceReported(drawing, f.target)) return false;
  const bool companionCopied =
      companionCopy.pending() && PutCopyInPlaceReported(companionCopy, companionTarget);

  if (run.kind == Carry::Move) {
    EraseReported(f.source);
    if (companionCopied && OpensReadWrite(companion)) EraseReported(companion);
  }
  return true;
}

void CarryTaggedFiles(CarryRun run) {
  browser::SelectorState& p = run.s.Program;
  const bool ownScreen = run.profile().OwnScreenCopies;
  auto putBackScreen = [&] {
    if (!ownScreen) return;
    kit::RestoreScreen(kOperationSlot);
    kit::DisposeScreen(kOperationSlot);
  };
  if (ownScreen) kit::SaveScreen(kOperationSlot);
  run.menus.DoneFlag = false;
  p.ProceedFlag = false;

  const std::string menuValue = run.menus.MenuValue.str();
  if (menuValue == "ABORT") {
    p.TagCount = 0;
    if (ownScreen) kit::DisposeScreen(kOperationSlot);
    return;
  }
  if (p.TagCount > 0) {
    browser::ClearEntryMarks(run.s);
    const std::string workPath = menuValue + "\\";
    // The loads below empty the tag list: the slots are read from a copy of it.
    const int count = std::min<int>(p.TagCount, p.TagCapacity);
    const auto slots = p.TagList;
    for (int i = 1; i <= count; ++i) {
      const std::string name = slots[static_cast<std::size_t>(i)].Name.str();
      if (name == "NIL") continue;
      const CarriedFile f = PathsOf(run, workPath, name);
      // A source that a move could not erase is passed over before anything is asked.
      if (run.kind == Carry::Move && !OpensReadWrite(f.source)) continue;
      if (IsDescriptionStoreFile(f.targetName)) {
        kit::ShowFailureScreen(failure::KeptName, f.target);
        continue;
      }
      bool go = PrepareTarget(run, f);
      while (go) {
        const RoomCheck room = CheckRoom(run, f);
        if (room.stopped) {
          run.loadListed();
          putBackScreen();
          return;
        }
        if (!room.dialogRan) break;
        // Another disk may be in the drive now: its database and files decide again.
        go = PrepareTarget(run, f);
      }
      if (go) {
        ShowProgress(run, f);
        if (CarryFile(run, f)) p.ProceedFlag = true;
      }
      run.loadListed();
    }
  }
  p.TagCount = 0;
  putBackScreen();
}

}  // namespace

void CopyTaggedFiles(browser::BrowserState& s, browser::MenuState& menus,
                     const FileOperations& ops) {
  CarryTaggedFiles({s, menus, ops, Carry::Copy});
}

void MoveTaggedFiles(browser::BrowserState& s, browser::MenuState& menus,
                     const FileOperations& ops) {
  CarryTaggedFiles({s, menus, ops, Carry::Move});
}

}  // namespace brixel::fileops
