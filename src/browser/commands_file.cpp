// The file-command pattern of rename, copy, erase and move, and the guard that lets a
// command on the file under the bar run only on a file.
#include <array>

#include "browser/commands.h"
#include "browser/entry_list.h"
#include "browser/help_screens.h"
#include "browser/list_line.h"
#include "browser/picker_page.h"
#include "kit/windows.h"

namespace brixel::browser {
namespace {

constexpr std::array<std::string_view, 4> kCommandWords{"Rename", "Copy", "Erase", "Move"};

void CarryOut(SelectorCommands& c, BrowserState& s, FileCommand command) {
  CommandSubsystems& h = c.Subsystems;
  MenuState& m = c.Menus;
  switch (command) {
    case FileCommand::Copy:
    case FileCommand::Move: {
      if (!ChooseTargetDirectory(m)) return;
      auto& operation = command == FileCommand::Copy ? h.copyTaggedFiles : h.moveTaggedFiles;
      if (operation) operation(s, m);
      return;
    }
    case FileCommand::Rename:
      if (h.renameTaggedFiles) h.renameTaggedFiles(s);
      return;
    case FileCommand::Erase:
      if (h.deleteTaggedFiles) h.deleteTaggedFiles(s);
      return;
  }
}

}  // namespace

void GuardCurrentFile(BrowserState& s, GuardSlot slot) {
  SelectorState& p = s.Program;
  if (s.EntryCount > 0 && IsDirectory(NodeAt(s, s.Current).Attr)) {
    if (slot == GuardSlot::Own) kit::SaveScreen(8);
    ShowCannotMessage(p.OperationLabel);
    p.ProceedFlag = false;
    kit::RestoreScreen(8);
    kit::DisposeScreen(8);
    NodeAt(s, s.Current).Mark = 0;
  } else {
    p.ProceedFlag = s.EntryCount > 0;
  }
  ShowMarkedStatus(s);
}

bool TakeCurrentFileWhenUntagged(BrowserState& s, GuardSlot slot) {
  SelectorState& p = s.Program;
  if (p.TagCount > 0) return true;
  GuardCurrentFile(s, slot);
  if (!p.ProceedFlag) return false;
  p.TagCount = 1;
  p.TagList[1].Name = EntryFileName(s, s.Current);
  return true;
}

bool ChooseTargetDirectory(MenuState& m) {
  RunMenu(m, menusel::DriveMenu);
  if (m.MenuValue != "ABORT") RunMenu(m, menusel::DirectoryMenu);
  return m.MenuValue != "ABORT";
}

void RunFileCommand(SelectorCommands& c, BrowserState& s, FileCommand command,
                    FileCommandEnding ending) {
  SelectorState& p = s.Program;
  p.OperationLabel = kCommandWords[static_cast<std::size_t>(command)];
  const bool tagged = p.TagCount > 0;
  const bool run = TakeCurrentFileWhenUntagged(s);
  if (run) CarryOut(c, s, command);

  if (ending == FileCommandEnding::FunctionKey) {
    if (run) {
      p.TagCount = 0;
      RereadDirectory(s);
    }
  } else if (p.ProceedFlag) {
    p.TagCount = 0;
    if (command == FileCommand::Erase && c.Subsystems.loadDrawingDatabase)
      c.Subsystems.loadDrawingDatabase(s);
    RereadDirectory(s);
  } else if (tagged) {
    // The tag list is used up and nothing is read again: files left blinking would look
    // tagged to a command that no longer acts on them.
    UntagAllFiles(s, c.Subsystems.recordMarks);
  } else {
    p.TagCount = 0;
  }
  p.ProceedFlag = true;
}

}  // namespace brixel::browser
