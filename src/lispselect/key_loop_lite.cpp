/*
 * Turns a key press into the command bound to it. The hooks made here choose one of two loops by
 * the program's KeyLoop value; both go through HandleKey with the shared key table and differ only
 * in the two rows for F7 and Alt-F7. Handlers that cover the list need its picture in slot 8
 * first, saved by themselves or by the routine they call.
 */
#include "lispselect/key_loop_lite.h"

#include <array>

#include "browser/commands.h"
#include "browser/tags.h"
#include "kit/windows.h"
#include "lispselect/commands_lite.h"
#include "lispselect/description_report.h"
#include "lispselect/editor_launch.h"
#include "platform/machine.h"

namespace brixel::lispselect {
namespace {

using browser::BrowserState;

void ClearScreen() {
  platform::pc().console.clearScreen();
}

void Mark(FileSelectorCommands&, BrowserState& s) {
  s.Program.OperationLabel = "Mark";
  browser::ToggleTag(s);
}
void TagAll(FileSelectorCommands&, BrowserState& s) {
  browser::TagAllFiles(s);
}
void UntagAll(FileSelectorCommands&, BrowserState& s) {
  browser::UntagAllFiles(s);
}
void MainMenu(FileSelectorCommands& c, BrowserState& s) {
  RunMainMenuLite(c, s);
}

void Describe(FileSelectorCommands& c, BrowserState& s) {
  s.Program.OperationLabel = "Describe";
  // No screen is saved here: DescribeCurrentFile fills slot 8 itself, after its test for an empty
  // list.
  DescribeCurrentFile(c, s);
}

// MoveOrCopyByKey saves the screen itself, whereas RunTaggedCommand, used for rename and erase,
// expects to find it saved.
void MoveByKey(FileSelectorCommands& c, BrowserState& s) {
  MoveOrCopyByKey(c, s, TaggedCommand::Move);
}
void CopyByKey(FileSelectorCommands& c, BrowserState& s) {
  MoveOrCopyByKey(c, s, TaggedCommand::Copy);
}

void RenameByKey(FileSelectorCommands& c, BrowserState& s) {
  kit::SaveScreen(8);
  RunTaggedCommand(c, s, TaggedCommand::Rename);
}
void EraseByKey(FileSelectorCommands& c, BrowserState& s) {
  // Saved before the clearing, or an erase that does not proceed would bring back a blank screen.
  kit::SaveScreen(8);
  ClearScreen();
  RunTaggedCommand(c, s, TaggedCommand::Erase);
}

void EditByKey(FileSelectorCommands& c, BrowserState& s) {
  // EditCurrentFile words its refusal of a directory with this label, so it has to be set before
  // the call.
  s.Program.OperationLabel = "Edit";
  kit::SaveScreen(8);
  EditCurrentFile(c, s);
}
void EditNewByKey(FileSelectorCommands& c, BrowserState& s) {
  s.Program.OperationLabel = "Edit";
  kit::SaveScreen(8);
  EditNewFile(c, s);
}

// TOLBRASK's and GOSPARE's F7 and Alt-F7, whatever is under the bar: the list comes back as
// it was, neither redrawn nor read again.
void NotProgrammed(FileSelectorCommands&, BrowserState&) {
  kit::SaveScreen(8);
  browser::ShowNotProgrammedScreen();
  ClearScreen();
  kit::RestoreScreen(8);
  kit::DisposeScreen(8);
}

void Print(FileSelectorCommands& c, BrowserState& s) {
  kit::SaveScreen(8);
  ClearScreen();
  // The report leaves its dialog on the screen, so putting the list back falls to this handler.
  PrintFileDescriptionsLite(c, s);
  kit::RestoreScreen(8);
  kit::DisposeScreen(8);
}

void MakeDirectoryByKey(FileSelectorCommands& c, BrowserState& s) {
  kit::SaveScreen(8);
  browser::MakeDirectoryInSlot(c.Menus, s);
}

// Alt-F2: an empty entry brings the list back untouched; a mask lists it at once.
void NewMaskByKey(FileSelectorCommands& c, BrowserState& s) {
  kit::SaveScreen(8);
  ClearScreen();
  const bool typed = browser::PromptNewFileMask(s, c.Program.Extension);
  ClearScreen();
  // With a new mask the saved picture shows an outdated listing, so it is dropped and the
  // directory read; otherwise it is put back.
  if (typed) {
    kit::DisposeScreen(8);
    browser::RereadDirectory(s);
  } else {
    kit::RestoreScreen(8);
    kit::DisposeScreen(8);
  }
}

using Command = void (*)(FileSelectorCommands&, BrowserState&);
struct KeyCommand {
  KeyCode key;
  Command command;
};

// The keys both variants share; F7 and Alt-F7 come from the variant's own table.
constexpr std::array<KeyCommand, 13> kCommonKeys{{
    {key::Tab, Mark},
    {key::AltM, TagAll},
    {key::AltU, UntagAll},
    {key::AltF2, NewMaskByKey},
    {key::F2, Describe},
    {key::F3, MoveByKey},
    {key::F4, CopyByKey},
    {key::F5, RenameByKey},
    {key::F6, EraseByKey},
    {key::F8, Print},
    {key::F9, MakeDirectoryByKey},
    {key::F1, MainMenu},
    {key::RightButton, MainMenu},
}};

constexpr std::array<KeyCommand, 2> kEditorKeys{{{key::F7, EditByKey}, {key::AltF7, EditNewByKey}}};
constexpr std::array<KeyCommand, 2> kNoF7Keys{
    {{key::F7, NotProgrammed}, {key::AltF7, NotProgrammed}}};

// No command picks a file, so none ends the key loop.
bool HandleKey(FileSelectorCommands& c, BrowserState& s, KeyCode k,
               const std::array<KeyCommand, 2>& editKeys) {
  // The search does not stop at a match, so a key must occur only once across both tables or two
  // commands would run. F7 in PRENDAK runs EditByKey here and matches no shared row below; a key
  // in neither table does nothing.
  for (const KeyCommand& e : editKeys)
    if (e.key == k) e.command(c, s);
  for (const KeyCommand& e : kCommonKeys)
    if (e.key == k) e.command(c, s);
  return false;
}

}  // namespace

bool RunKeyLoopLite(FileSelectorCommands& c, BrowserState& s, KeyCode k) {
  return HandleKey(c, s, k, kEditorKeys);
}

bool RunKeyLoopLiteNoF7(FileSelectorCommands& c, BrowserState& s, KeyCode k) {
  return HandleKey(c, s, k, kNoF7Keys);
}

browser::CommandHooks MakeFileSelectorCommandHooks(FileSelectorCommands& c) {
  // TOLBRASK and GOSPARE leave here; PRENDAK has EditorOnF7 and goes on to the second return.
  if (c.Program.KeyLoop == KeyLoopVariant::NoF7)
    return {[&c](BrowserState& s, KeyCode k) { return RunKeyLoopLiteNoF7(c, s, k); }};
  return {[&c](BrowserState& s, KeyCode k) { return RunKeyLoopLite(c, s, k); }};
}

}  // namespace brixel::lispselect
