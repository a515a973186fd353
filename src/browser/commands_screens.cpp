// The commands that show a screen of their own: make a directory, a new file mask, and the
// two "not programmed" keys.
#include <string>

#include "browser/commands.h"
#include "browser/entry_list.h"
#include "browser/help_screens.h"
#include "browser/list_line.h"
#include "browser/picker_page.h"
#include "kit/line_input.h"
#include "kit/message_screen.h"
#include "kit/windows.h"
#include "platform/machine.h"

namespace brixel::browser {

void ShowNotProgrammedScreen() {
  kit::ShowMessageScreen({{10, "F7 key not programmed"}, {12, "Press any key"}});
}

void MakeDirectory(SelectorCommands& c, BrowserState& s) {
  kit::SaveScreen(8);
  MakeDirectoryInSlot(c.Menus, s);
}

void MakeDirectoryInSlot(MenuState& m, BrowserState& s) {
  SelectorState& p = s.Program;
  if (!ChooseTargetDirectory(m)) {
    kit::RestoreScreen(8);
    kit::DisposeScreen(8);
    return;
  }
  p.WorkPath = m.MenuValue.str() + "\\";
  // The chosen directory itself is the prompt, the name typed after it.
  std::string name;
  kit::PromptUpperLine(1, 2, 8, p.WorkPath.view(), 2, name);
  platform::pc().console.clearScreen();
  const std::string path = m.MenuValue.str() + "\\" + name;
  p.WorkPath = path;
  // A path longer than WorkPath holds would be cut and make a directory somewhere else.
  if (path.size() <= p.WorkPath.capacity() &&
      platform::pc().dos.makeDirectory(p.WorkPath) == platform::doserr::Ok) {
    kit::DisposeScreen(8);
    RereadDirectory(s);
  } else {
    // An empty name, a name in use or a bad one: the screen comes back as it was.
    kit::RestoreScreen(8);
    kit::DisposeScreen(8);
  }
}

bool PromptNewFileMask(BrowserState& s, std::string_view extension) {
  std::string name;
  kit::PromptUpperLine(2, 5, 12, "^  New File Mask ", 2, name);
  if (name.empty()) return false;
  s.FileMask = name.find('.') != std::string::npos ? name : name + "*." + std::string(extension);
  return true;
}

void AskNewFileMask(BrowserState& s, bool withSlot) {
  auto& console = platform::pc().console;
  if (withSlot) {
    kit::SaveScreen(8);
    console.clearScreen();
  }
  PromptNewFileMask(s, "DWG");
  console.clearScreen();
  if (withSlot) kit::DisposeScreen(8);
  RereadDirectory(s);
}

void ShowEditNotProgrammed(BrowserState& s) {
  kit::SaveScreen(8);
  if (s.EntryCount > 0 && IsDirectory(NodeAt(s, s.Current).Attr))
    ShowCannotMessage(s.Program.OperationLabel);
  else
    ShowNotProgrammedScreen();
  kit::RestoreScreen(8);
  kit::DisposeScreen(8);
}

void ShowEditNewNotProgrammed(BrowserState& s) {
  kit::SaveScreen(8);
  ShowNotProgrammedScreen();
  kit::RestoreScreen(8);
  kit::DisposeScreen(8);
  RereadDirectory(s);
}

}  // namespace brixel::browser
