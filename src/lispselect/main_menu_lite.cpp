// The MAIN menu of the file selectors: opened over the list, which slot 8 keeps, it leaves
// one command letter (or none), and exactly that letter's command runs.
#include <array>

#include "browser/commands.h"
#include "browser/menus.h"
#include "kit/windows.h"
#include "lispselect/commands_lite.h"
#include "lispselect/description_report.h"
#include "lispselect/editor_launch.h"
#include "lispselect/menus_lite.h"
#include "platform/machine.h"

namespace brixel::lispselect {
namespace {

using browser::BrowserState;

void ClearScreen() {
  platform::pc().console.clearScreen();
}

void LoadFile(FileSelectorCommands& c, BrowserState& s) {
  s.Program.OperationLabel = "Edit";
  EditCurrentFile(c, s);
}
void CreateFile(FileSelectorCommands& c, BrowserState& s) {
  s.Program.OperationLabel = "Edit";
  EditNewFile(c, s);
}
void Help(FileSelectorCommands& c, BrowserState&) {
  kit::SaveScreen(7);
  ShowHelpScreenLite(c.Program);
  kit::RestoreScreen(7);
  kit::DisposeScreen(7);
}
void Copy(FileSelectorCommands& c, BrowserState& s) {
  RunTaggedCommand(c, s, TaggedCommand::Copy);
}
void Delete(FileSelectorCommands& c, BrowserState& s) {
  RunTaggedCommand(c, s, TaggedCommand::Erase);
}
void Move(FileSelectorCommands& c, BrowserState& s) {
  RunTaggedCommand(c, s, TaggedCommand::Move);
}
void Rename(FileSelectorCommands& c, BrowserState& s) {
  RunTaggedCommand(c, s, TaggedCommand::Rename);
}
void MakeDirectory(FileSelectorCommands& c, BrowserState& s) {
  browser::MakeDirectoryInSlot(c.Menus, s);
}
void Print(FileSelectorCommands& c, BrowserState& s) {
  ClearScreen();
  PrintFileDescriptionsLite(c, s);
}
// Unlike Alt-F2, the list is read again also when no mask was typed.
void NewMask(FileSelectorCommands& c, BrowserState& s) {
  ClearScreen();
  browser::PromptNewFileMask(s, c.Program.Extension);
  ClearScreen();
  kit::DisposeScreen(8);
  browser::RereadDirectory(s);
}

struct LetterCommand {
  char letter;
  void (*command)(FileSelectorCommands&, BrowserState&);
};

constexpr std::array<LetterCommand, 10> kLetters{{
    {'L', LoadFile},
    {'E', CreateFile},
    {'H', Help},
    {'C', Copy},
    {'D', Delete},
    {'M', Move},
    {'R', Rename},
    {'K', MakeDirectory},
    {'P', Print},
    {'N', NewMask},
}};

}  // namespace

void RunMainMenuLite(FileSelectorCommands& c, BrowserState& s) {
  kit::SaveScreen(8);
  RunMenuLite(c.Menus, browser::menusel::MainMenu);
  const LetterCommand* chosen = nullptr;
  for (const LetterCommand& l : kLetters)
    if (c.Menus.MenuCommand.view() == std::string_view(&l.letter, 1)) chosen = &l;
  if (chosen) chosen->command(c, s);
  // After H and P this brings back the list; the other commands have given the slot back.
  kit::RestoreScreen(8);
  kit::DisposeScreen(8);
  // Left without a letter (Esc, Abort Process, Alt-X): nothing is tagged any more.
  if (!chosen) EmptyTagList(s);
}

}  // namespace brixel::lispselect
