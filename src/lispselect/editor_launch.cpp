#include "lispselect/editor_launch.h"

#include <string>

#include "browser/commands.h"
#include "browser/entry_list.h"
#include "browser/help_screens.h"
#include "browser/list_line.h"
#include "browser/picker_page.h"
#include "browser/picker_window.h"
#include "fileops/program_locator.h"
#include "kit/line_input.h"
#include "kit/windows.h"
#include "platform/exec.h"
#include "platform/machine.h"

namespace brixel::lispselect {
namespace {

using browser::BrowserState;

void ClearScreen() {
  platform::pc().console.clearScreen();
}

// Runs the editor on file; false, after saying so, when the locator finds no editor.
bool RunEditor(FileSelectorCommands& c, const BrowserState& s, const std::string& file) {
  const std::string editor = fileops::LocateProgram(c.Locator, s.Program.EditorProgram.view());
  if (editor == ".") {
    browser::ShowPressAnyKey(s.Program.EditorProgram.str() + " not found");
    return false;
  }
  // The editor's exit code tells nothing the list needs.
  platform::RunSwapped(0, 0, editor, {file});
  return true;
}

bool UnderBarIsDirectory(const BrowserState& s) {
  return s.EntryCount > 0 && browser::IsDirectory(browser::NodeAt(s, s.Current).Attr);
}

void PutBackList() {
  kit::RestoreScreen(8);
  kit::DisposeScreen(8);
}

void RedrawList(BrowserState& s) {
  browser::DrawWindowFrame(s);
  // The full header reloads the descriptions, so the new text shows at once.
  browser::DrawWindowHeader(s);
  browser::RedrawPage(s);
}

}  // namespace

void EditCurrentFile(FileSelectorCommands& c, BrowserState& s) {
  if (s.EntryCount == 0) return PutBackList();
  if (UnderBarIsDirectory(s)) {
    browser::ShowCannotMessage(s.Program.OperationLabel);
    return PutBackList();
  }
  ClearScreen();
  const std::string path =
      s.Program.CurrentDirectory.str() + "\\" + browser::EntryFileName(s, s.Current);
  const bool ran = RunEditor(c, s, path);
  ClearScreen();
  PutBackList();
  if (ran) RedrawList(s);
}

void EditNewFile(FileSelectorCommands& c, BrowserState& s) {
  ClearScreen();
  std::string name;
  kit::PromptLine(5, 10, 40, "Enter FileName: ", 1, name);
  if (name.empty()) {
    ClearScreen();
    return PutBackList();
  }
  if (!browser::HoldsExtension(name)) name += "." + std::string(c.Program.Extension);
  // A bare name is a file of the listed directory, not of DOS's current one.
  if (name.find_first_of(":\\") == std::string::npos)
    name = s.Program.CurrentDirectory.str() + "\\" + name;
  const bool ran = RunEditor(c, s, name);
  ClearScreen();
  PutBackList();
  if (ran) browser::RereadDirectory(s);
}

void DescribeCurrentFile(FileSelectorCommands& c, BrowserState& s) {
  if (s.EntryCount == 0) return;
  kit::SaveScreen(8);
  if (UnderBarIsDirectory(s)) {
    browser::ShowCannotMessage("Describe");
    return PutBackList();
  }
  EditFileDescription(c.Store, s.Program, s.FileMask.view(), browser::EntryFileName(s, s.Current));
  PutBackList();
  RedrawList(s);
}

}  // namespace brixel::lispselect
