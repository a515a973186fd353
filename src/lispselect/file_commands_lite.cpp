// Move, copy, rename and erase of the tagged files (or of the file under the bar) as the keys
// and the MAIN letters run them, and how each ends.
#include <array>
#include <string_view>

#include "browser/commands.h"
#include "browser/list_line.h"
#include "browser/picker_page.h"
#include "browser/tags.h"
#include "kit/windows.h"
#include "lispselect/commands_lite.h"
#include "lispselect/file_operations_lite.h"
#include "platform/machine.h"

namespace brixel::lispselect {
namespace {

using browser::BrowserState;

// Indexed by the command's numeric value, so the order here has to match TaggedCommand's.
constexpr std::array<std::string_view, 4> kLabels{"Move", "Copy", "Rename", "Erase"};

// The guard refused the file under the bar and has put the screen back.
bool TakeFile(BrowserState& s, TaggedCommand command) {
  s.Program.OperationLabel = kLabels[static_cast<std::size_t>(command)];
  if (browser::TakeCurrentFileWhenUntagged(s, browser::GuardSlot::Caller)) return true;
  // Both callers return at once on false, so the flag is set back to true here rather than at
  // their ends.
  s.Program.ProceedFlag = true;
  return false;
}

void CarryOut(FileSelectorCommands& c, BrowserState& s, TaggedCommand command) {
  switch (command) {
    case TaggedCommand::Move:
      if (browser::ChooseTargetDirectory(c.Menus)) MoveTaggedFilesLite(c, s);
      return;
    case TaggedCommand::Copy:
      if (browser::ChooseTargetDirectory(c.Menus)) CopyTaggedFilesLite(c, s);
      return;
    case TaggedCommand::Rename:
      RenameTaggedFilesLite(c, s);
      return;
    case TaggedCommand::Erase:
      DeleteTaggedFilesLite(c, s);
      return;
  }
}

}  // namespace

// Ends the same way whatever CarryOut did: ProceedFlag is not consulted, the tags are dropped and
// the directory is read again, even when no target was chosen.
void MoveOrCopyByKey(FileSelectorCommands& c, BrowserState& s, TaggedCommand command) {
  kit::SaveScreen(8);
  platform::pc().console.clearScreen();
  if (!TakeFile(s, command)) return;
  CarryOut(c, s, command);
  s.Program.TagCount = 0;
  kit::DisposeScreen(8);
  browser::RereadDirectory(s);
  s.Program.ProceedFlag = true;
}

// Needs the list's screen in slot 8 beforehand. ProceedFlag, as CarryOut leaves it, decides
// between a fresh listing and the old screen.
void RunTaggedCommand(FileSelectorCommands& c, BrowserState& s, TaggedCommand command) {
  if (!TakeFile(s, command)) return;
  CarryOut(c, s, command);
  if (s.Program.ProceedFlag) {
    s.Program.TagCount = 0;
    kit::DisposeScreen(8);
    // The table is rebuilt from the files still there, so an erased file no longer has an entry in
    // it.
    if (command == TaggedCommand::Erase) ReloadDescriptions(c, s);
    browser::RereadDirectory(s);
  } else {
    // The saved picture may still show tag marks, so it goes up before EmptyTagList redraws the
    // page without them; the other order would bring them back.
    kit::RestoreScreen(8);
    kit::DisposeScreen(8);
    EmptyTagList(s);
  }
  s.Program.ProceedFlag = true;
}

void EmptyTagList(BrowserState& s) {
  s.Program.TagCount = 0;
  browser::ClearEntryMarks(s);
  if (s.EntryCount > 0) browser::RedrawPage(s);
  browser::ShowMarkedStatus(s);
}

// ListedCount is passed by reference and takes the number of entries found under the mask.
void ReloadDescriptions(FileSelectorCommands& c, BrowserState& s) {
  LoadDescriptionFile(c.Store, s.Program.CurrentDirectory.view(), s.FileMask.view(),
                      s.Program.ListedCount);
}

}  // namespace brixel::lispselect
