#include "browser/commands.h"

#include <string>
#include <string_view>

#include "browser/entry_list.h"
#include "browser/help_screens.h"
#include "browser/picker_page.h"
#include "browser/selector_defaults.h"
#include "kit/windows.h"
#include "platform/machine.h"

namespace brixel::browser {
namespace {

// Matches a command of exactly this one character, so an empty MenuCommand matches nothing.
bool Is(const MenuState& m, char command) {
  return m.MenuCommand == std::string_view(&command, 1);
}

bool Aborted(const MenuState& m) {
  return m.MenuValue == "ABORT";
}

// The letters of the DATA BASE menu that search a field.
constexpr std::string_view kLetterSearches = "ADFGJ";

void TagByFieldValue(SelectorCommands& c, BrowserState& s, char field) {
  if (c.Subsystems.tagByFieldValue) c.Subsystems.tagByFieldValue(s, field, c.Menus.MenuValue);
}
// The value list of a searching command, then the search for the value picked there.
void SearchByValue(SelectorCommands& c, BrowserState& s, char command) {
  MenuState& m = c.Menus;
  RunMenu(m, m.Hooks.valueListOf ? m.Hooks.valueListOf(command) : 0);
  TagByFieldValue(c, s, command);
}
void EditMarkedRecords(SelectorCommands& c, BrowserState& s) {
  if (c.Subsystems.editMarkedRecords) c.Subsystems.editMarkedRecords(s);
}
void PrintFileDescriptions(SelectorCommands& c, BrowserState& s) {
  if (c.Subsystems.printFileDescriptions) c.Subsystems.printFileDescriptions(s);
}

// "4": the SELECT menu, its value list and search, then the matched drawings. True when a
// drawing was chosen there: the browser ends with it.
bool LoadFromDataBase(SelectorCommands& c, BrowserState& s) {
  MenuState& m = c.Menus;
  RunMenu(m, menusel::SelectMenu);
  // 6 tags the whole list without a value; any other pick goes to the field search as its own
  // first character, or as a zero character when nothing was recorded.
  if (Is(m, '6'))
    TagAllFiles(s, c.Subsystems.recordMarks);
  else
    TagByFieldValue(c, s, m.MenuCommand.empty() ? '\0' : m.MenuCommand[0]);
  if (Aborted(m)) return false;
  if (c.Subsystems.pickMatchedDrawing && c.Subsystems.pickMatchedDrawing(s)) {
    s.Code = BrowseOk;
    // The choice is left in DatabasePick, so Browse reports success with an empty pick.
    s.Picked.clear();
    return true;
  }
  // Also reached when the hook is empty: the tags made for the search are dropped before the list
  // is read anew.
  UntagAllFiles(s, c.Subsystems.recordMarks);
  platform::pc().console.clearScreen();
  RereadDirectory(s);
  // In panel mode the next change of view starts from five names a row again.
  ApplyPanelLayout(s.Program);
  return false;
}

}  // namespace

CommandHooks MakeCommandHooks(SelectorCommands& c) {
  return CommandHooks{[&c](BrowserState& s, KeyCode k) { return HandleCommandKey(c, s, k); }};
}

void RereadDirectory(BrowserState& s) {
  // The list read before is not used again: free it, or every command would keep a copy.
  ReleaseToScanMark(s);
  RescanDirectory(s);
}

bool HandleCommandKey(SelectorCommands& c, BrowserState& s, KeyCode k) {
  SelectorState& p = s.Program;
  switch (k) {
    case key::Tab:
      p.OperationLabel = "Mark";
      ToggleTag(s, c.Subsystems.recordMarks);
      return false;
    case key::AltM:
      TagAllFiles(s, c.Subsystems.recordMarks);
      return false;
    case key::AltU:
      UntagAllFiles(s, c.Subsystems.recordMarks);
      return false;
    case key::F1:
    case key::RightButton:
      // The chain's result decides whether the key loop ends; the other keys here always return
      // false.
      RunMenu(c.Menus, menusel::MainMenu);
      return RunCommandChain(c, s);
    case key::F2:
      DescribeCurrentFile(c, s);
      return false;
    case key::F3:
      RunFileCommand(c, s, FileCommand::Move, FileCommandEnding::FunctionKey);
      return false;
    case key::F4:
      RunFileCommand(c, s, FileCommand::Copy, FileCommandEnding::FunctionKey);
      return false;
    case key::F5:
      // The Menu ending rereads the directory if ProceedFlag is set after the command; the
      // FunctionKey ending of F3 and F4 does so whenever the command was let through to run.
      RunFileCommand(c, s, FileCommand::Rename, FileCommandEnding::Menu);
      return false;
    case key::F6:
      RunFileCommand(c, s, FileCommand::Erase, FileCommandEnding::Menu);
      return false;
    case key::F7:
      p.OperationLabel = "Edit";
      ShowEditNotProgrammed(s);
      return false;
    case key::AltF7:
      p.OperationLabel = "Edit";
      ShowEditNewNotProgrammed(s);
      return false;
    case key::F8:
      PrintFileDescriptions(c, s);
      return false;
    case key::F9:
      MakeDirectory(c, s);
      return false;
    case key::AltF2:
      AskNewFileMask(s, true);
      return false;
    default:
      return false;
  }
}

bool RunCommandChain(SelectorCommands& c, BrowserState& s) {
  MenuState& m = c.Menus;
  SelectorState& p = s.Program;
  const RecordMarks& marks = c.Subsystems.recordMarks;
  // Each test sees what the steps before it left: a menu opened by one step may record a
  // command that a later step carries out.
  if (Is(m, 'B')) {
    p.OperationLabel = "Dbase";
    RunMenu(m, menusel::DataBaseMenu);
  }
  for (char command : kLetterSearches) {
    if (!Is(m, command)) continue;
    SearchByValue(c, s, command);
    break;
  }
  if (Is(m, 'H')) ShowSelectorHelp(c);
  if (Is(m, 'K')) MakeDirectory(c, s);
  if (Is(m, 'N')) AskNewFileMask(s, false);
  if (Is(m, 'P')) PrintFileDescriptions(c, s);
  if (Is(m, 'R')) RunFileCommand(c, s, FileCommand::Rename, FileCommandEnding::Menu);
  if (Is(m, 'T')) {
    TagByFieldValue(c, s, 'T');
    m.MenuCommand.clear();
    EditMarkedRecords(c, s);
    UntagAllFiles(s, marks);
    p.TagCount = 0;
  }
  if (Is(m, '0')) RunFileCommand(c, s, FileCommand::Copy, FileCommandEnding::Menu);
  if (Is(m, '1')) RunFileCommand(c, s, FileCommand::Erase, FileCommandEnding::Menu);
  if (Is(m, '2')) RunFileCommand(c, s, FileCommand::Move, FileCommandEnding::Menu);
  if (Is(m, '3')) SearchByValue(c, s, '3');
  if (Is(m, '4') && LoadFromDataBase(c, s)) return true;
  // After '4': a SELECT pick of this field searches once more.
  if (Is(m, '5')) SearchByValue(c, s, '5');
  if (Is(m, '7')) DescribeCurrentFile(c, s);
  if (Is(m, '8')) {
    p.OperationLabel = "Dbase";
    if (p.TagCount == 0) ToggleTag(s, marks);
    if (c.Subsystems.printDatabase) c.Subsystems.printDatabase(s);
    UntagAllFiles(s, marks);
  }
  if (Is(m, '9')) {
    if (p.TagCount == 0) ToggleTag(s, marks);
    EditMarkedRecords(c, s);
    UntagAllFiles(s, marks);
  }
  return false;
}

void DescribeCurrentFile(SelectorCommands& c, BrowserState& s) {
  s.Program.OperationLabel = "Describe";
  ToggleTag(s, c.Subsystems.recordMarks);
  EditMarkedRecords(c, s);
  UntagAllFiles(s, c.Subsystems.recordMarks);
  // An empty listing has no entry under the bar to redraw.
  if (s.EntryCount > 0) DrawCurrentEntry(s, s.Current);
}

void ShowSelectorHelp(const SelectorCommands& c) {
  // Slot 7 keeps the screen under the help, apart from slot 8 that the file-command guard uses; it
  // is saved before the help draws and freed only after the restore.
  kit::SaveScreen(7);
  ShowHelpScreen(c.ProgramName, BRIXEL_VERSION_TEXT, BRIXEL_RELEASE_DATE);
  kit::RestoreScreen(7);
  kit::DisposeScreen(7);
}

}  // namespace brixel::browser
