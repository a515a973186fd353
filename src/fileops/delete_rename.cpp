// Delete and rename of the tagged files, each file with (in the drawing selectors) its
// title-block data file; a rename also renames the file's records.
#include <algorithm>
#include <string>
#include <vector>

#include "browser/help_screens.h"
#include "browser/tags.h"
#include "fileops/failure_texts.h"
#include "fileops/file_routines.h"
#include "fileops/file_steps.h"
#include "fileops/operation_paths.h"
#include "fileops/tagged_files.h"
#include "kit/line_input.h"
#include "kit/message_screen.h"
#include "kit/windows.h"
#include "platform/dos.h"
#include "platform/machine.h"

namespace brixel::fileops {
namespace {

constexpr int kOperationSlot = 8;
// The rename field: the whole of any path DOS allows but the longest (see SourceForField).
constexpr int kRenameField = 76;

platform::Dos& dos() {
  return platform::pc().dos;
}

void ClearScreen() {
  platform::pc().console.clearScreen();
}

// The operation's own copy of the screen, when the profile keeps one.
struct ScreenKeeper {
  bool own;
  explicit ScreenKeeper(bool ownCopy) : own(ownCopy) {
    if (own) kit::SaveScreen(kOperationSlot);
  }
  ~ScreenKeeper() {
    if (!own) return;
    kit::RestoreScreen(kOperationSlot);
    kit::DisposeScreen(kOperationSlot);
  }
  ScreenKeeper(const ScreenKeeper&) = delete;
  ScreenKeeper& operator=(const ScreenKeeper&) = delete;
};

bool HasCompanion(const OperationProfile& profile, std::string_view drawing,
                  std::string_view companion) {
  return profile.Companions && !IsDescriptionStoreFile(drawing) &&
         !IsDescriptionStoreFile(companion) && FileExists(companion) && OpensReadWrite(companion);
}

// The slots 1..TagCount as they stand now: the store's loads empty the tag list.
std::vector<std::string> TaggedNames(const browser::SelectorState& p) {
  std::vector<std::string> names;
  const int count = std::min<int>(p.TagCount, p.TagCapacity);
  for (int i = 1; i <= count; ++i)
    names.push_back(p.TagList[static_cast<std::size_t>(i)].Name.str());
  return names;
}

// ---- rename ----------------------------------------------------------------------------

struct RenameTarget {
  std::string full;       // the typed path made full
  std::string directory;  // up to its last backslash ("C:" for a root)
  std::string name;       // after it
};

RenameTarget TargetOf(std::string full) {
  RenameTarget t;
  t.full = std::move(full);
  SplitPath split = SplitAtLastBackslash(t.full);
  t.directory = std::move(split.directory);
  t.name = std::move(split.name);
  return t;
}

// The typed target made full, with "." and ".." resolved; the failure text when DOS could
// not take it ('' when it may be tried).
std::string_view ResolveTarget(std::string_view typed, std::string_view listed,
                               std::string_view source, RenameTarget& t) {
  t = TargetOf(FullRenameTarget(typed, listed));
  if (browser::UpperCaseText(DriveOf(t.full)) != browser::UpperCaseText(DriveOf(source))) {
    return failure::OtherDrive;
  }
  if (!platform::IsValidDosName(t.name)) return failure::NotValid;
  std::string resolved;
  if (dos().fullPath(t.full, resolved) != platform::doserr::Ok) return failure::NotValid;
  t = TargetOf(std::move(resolved));
  if (IsDescriptionStoreFile(t.name)) return failure::KeptName;
  return {};
}

std::string_view RenameFailureOf(int err) {
  switch (err) {
    case platform::doserr::FileExists:
      return failure::NameExists;
    case platform::doserr::NotSameDevice:
      return failure::OtherDrive;
    case platform::doserr::PathNotFound:
    case platform::doserr::FileNotFound:
      return failure::NotValid;
    default:
      return failure::NotRenamed;
  }
}

// Renames from to to; false after the failure screen (about to).
bool RenameReported(std::string_view from, std::string_view to) {
  const int err = dos().rename(from, to);
  if (err == platform::doserr::Ok) return true;
  kit::ShowFailureScreen(RenameFailureOf(err), to);
  return false;
}

struct RenameRun {
  browser::BrowserState& s;
  const FileOperations& ops;
  std::string listed() const { return s.Program.CurrentDirectory.str(); }
};

// The file and its title-block file under their new names; false (nothing renamed) when
// DOS refused the file. companionMoved tells whether the title-block file followed.
bool RenameFiles(const RenameRun& run, std::string_view source, const RenameTarget& t,
                 bool& companionMoved) {
  companionMoved = false;
  if (!RenameReported(source, t.full)) return false;
  const std::string companion = TitleBlockFile(source);
  const std::string companionTarget = TitleBlockFile(t.full);
  if (HasCompanion(run.ops.Profile, source, companion) &&
      !IsDescriptionStoreFile(companionTarget)) {
    if (FileExists(companionTarget)) {
      kit::ShowFailureScreen(failure::NameExists, companionTarget);
    } else {
      companionMoved = RenameReported(companion, companionTarget);
    }
  }
  return true;
}

// Puts the files back after their store could not be written.
void UndoRename(std::string_view source, const RenameTarget& t, bool companionMoved) {
  dos().rename(t.full, source);
  if (companionMoved) dos().rename(TitleBlockFile(t.full), TitleBlockFile(source));
}

bool Save(const RenameRun& run, std::string_view directory) {
  return run.ops.Store.save(run.s, directory);
}

// One file renamed within its directory: its records follow.
bool RenameInPlace(const RenameRun& run, std::string_view name, std::string_view source,
                   const RenameTarget& t) {
  bool companionMoved = false;
  if (!RenameFiles(run, source, t, companionMoved)) return false;
  run.ops.Store.renameRecords(run.s, name, t.name);
  if (Save(run, run.listed())) return true;
  run.ops.Store.renameRecords(run.s, t.name, name);
  UndoRename(source, t, companionMoved);
  return false;
}

// One file renamed into another directory: its description goes with it as a copy's does;
// the listed directory's records stay as they are.
bool RenameElsewhere(const RenameRun& run, std::string_view name, std::string_view source,
                     const RenameTarget& t) {
  const std::string description = run.ops.Store.describe(run.s, name);
  run.ops.Store.load(run.s, t.directory, browser::OverLimit::Stop);
  bool renamed = false;
  if (!run.ops.Store.putDescription(run.s, t.name, description)) {
    kit::ShowFailureScreen(failure::StoreFull(run.ops.Profile.RecordCap), source);
  } else if (bool companionMoved = false; RenameFiles(run, source, t, companionMoved)) {
    renamed = Save(run, t.directory);
    if (!renamed) UndoRename(source, t, companionMoved);
  }
  run.ops.Store.load(run.s, run.listed(), browser::OverLimit::Keep);
  return renamed;
}

// What the field shows: the full path, or the name alone (taken in the listed directory)
// when the full path is longer than the field.
std::string SourceForField(std::string_view source, std::string_view name) {
  return source.size() <= static_cast<std::size_t>(kRenameField) ? std::string(source)
                                                                 : std::string(name);
}

}  // namespace

void DeleteTaggedFiles(browser::BrowserState& s, const FileOperations& ops) {
  browser::SelectorState& p = s.Program;
  const ScreenKeeper screen(ops.Profile.OwnScreenCopies);
  p.ProceedFlag = false;
  ClearScreen();
  for (const std::string& name : TaggedNames(p)) {
    if (name == "NIL") continue;
    browser::ClearEntryMarks(s);
    const std::string source = p.CurrentDirectory.str() + "\\" + name;
    // A file that cannot be erased (missing, read-only, locked) is not asked about.
    if (!OpensReadWrite(source)) continue;
    bool answer = false;
    kit::ReadYesNo(26, 12, "Delete? " + source + " ", 1, answer);
    ClearScreen();
    if (!answer) continue;
    const std::string companion = TitleBlockFile(source);
    const bool withCompanion = HasCompanion(ops.Profile, source, companion);
    if (!EraseReported(source)) continue;
    p.ProceedFlag = true;
    if (withCompanion) EraseReported(companion);
  }
  p.TagCount = 0;
}

void RenameTaggedFiles(browser::BrowserState& s, const FileOperations& ops) {
  browser::SelectorState& p = s.Program;
  const ScreenKeeper screen(ops.Profile.OwnScreenCopies);
  ClearScreen();
  const RenameRun run{s, ops};
  const std::vector<std::string> names = TaggedNames(p);
  bool done = false;
  for (const std::string& name : names) {
    if (name == "NIL") continue;
    browser::ClearEntryMarks(s);
    const std::string listed = run.listed();
    const std::string source = listed + "\\" + name;
    std::string typed = SourceForField(source, name);
    kit::PromptUpperLine(2, 5, kRenameField, "^  ReName File  ", 2, typed);
    ClearScreen();

    RenameTarget t;
    const std::string_view refusal = ResolveTarget(typed, listed, source, t);
    if (t.full == source) continue;
    if (!OpensReadWrite(source)) continue;
    if (!refusal.empty()) {
      kit::ShowFailureScreen(refusal, t.full);
      continue;
    }
    if (FileExists(t.full)) {
      kit::ShowFailureScreen(failure::NameExists, t.full);
      continue;
    }
    const bool renamed = t.directory == listed ? RenameInPlace(run, name, source, t)
                                               : RenameElsewhere(run, name, source, t);
    done = done || renamed;
  }
  if (!names.empty()) ops.Store.load(s, run.listed(), browser::OverLimit::Keep);
  p.ProceedFlag = done;
}

}  // namespace brixel::fileops
