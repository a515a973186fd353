#pragma once
// The command layer of KORVEN and MASTIL: the marking keys, the MAIN menu with the command
// chain that carries out what its pick recorded, the function-key commands, the file-command
// pattern with the single-file guard, making a directory and a new file mask.
//
// The database commands, the file operations and the report belong to subsystems built on
// top of the browser; they plug in through CommandSubsystems, and a command whose hook is
// empty does nothing (its menus still run).
//
//   SelectorCommands commands{menus, subsystems, "KORVEN.EXE"};
//   Browse(program, program.StartMask, code, pickerHooks, MakeCommandHooks(commands));
#include <functional>
#include <string_view>

#include "browser/browser_state.h"
#include "browser/menus.h"
#include "browser/tags.h"
#include "common/keycodes.h"

namespace brixel::browser {

struct CommandSubsystems {
  // The drawing records' Marked flags, kept in step with the tags.
  RecordMarks recordMarks;
  // The record forms of the tagged files (describe, edit).
  std::function<void(BrowserState&)> editMarkedRecords;
  // Tags the files whose records hold value in the field of the letter or digit.
  std::function<void(BrowserState&, char field, std::string_view value)> tagByFieldValue;
  // The matched-drawings list; true when a drawing was chosen (left in DatabasePick).
  std::function<bool(BrowserState&)> pickMatchedDrawing;
  std::function<void(BrowserState&)> printDatabase;
  // Reads the listed directory's drawing database again (after an erase).
  std::function<void(BrowserState&)> loadDrawingDatabase;
  // The tagged files to MenuValue, the directory the two menus chose.
  std::function<void(BrowserState&, MenuState&)> copyTaggedFiles;
  std::function<void(BrowserState&, MenuState&)> moveTaggedFiles;
  std::function<void(BrowserState&)> renameTaggedFiles;
  std::function<void(BrowserState&)> deleteTaggedFiles;
  // The file-descriptions report (F8, "F - Print File Descriptions ").
  std::function<void(BrowserState&)> printFileDescriptions;
};

struct SelectorCommands {
  MenuState& Menus;
  CommandSubsystems Subsystems;
  std::string_view ProgramName;  // on the help screen: "KORVEN.EXE", "MASTIL.EXE"
};

// The key loop's hook; commands must outlive the Browse it is given to.
CommandHooks MakeCommandHooks(SelectorCommands& commands);

// One key the key loop left to the commands (upper-cased); true ends the key loop.
bool HandleCommandKey(SelectorCommands& c, BrowserState& s, KeyCode key);
// The command chain after the MAIN menu, on the MenuCommand it left.
bool RunCommandChain(SelectorCommands& c, BrowserState& s);

// The commands, each as the key loop and the chain call it.
enum class FileCommand : std::uint8_t { Rename, Copy, Erase, Move };
enum class FileCommandEnding : std::uint8_t { Menu, FunctionKey };
void RunFileCommand(SelectorCommands& c, BrowserState& s, FileCommand command,
                    FileCommandEnding ending);
// Who keeps the screen under the guard's refusal in slot 8: the guard itself, or a caller
// that saved it before it cleared the screen (the guard then puts it back and frees it).
enum class GuardSlot : std::uint8_t { Own, Caller };
// Refuses a directory under the bar with the "Cannot " screen (ProceedFlag := false), lets
// a file through (ProceedFlag := true); then the status line.
void GuardCurrentFile(BrowserState& s, GuardSlot slot = GuardSlot::Own);
// The single-file step of the file commands: with nothing tagged the file under the bar goes
// alone into slot 1, once the guard lets it through. False when the guard refused it.
bool TakeCurrentFileWhenUntagged(BrowserState& s, GuardSlot slot = GuardSlot::Own);
// The target of move and copy: Select Drive, then Directories. False when either was left
// without a choice (MenuValue "ABORT"); otherwise MenuValue holds the directory.
bool ChooseTargetDirectory(MenuState& m);
void DescribeCurrentFile(SelectorCommands& c, BrowserState& s);
void MakeDirectory(SelectorCommands& c, BrowserState& s);
// Making a directory with the screen already kept in slot 8: the two menus, the name after
// the chosen path, then a rescan when it was made, else the screen put back.
void MakeDirectoryInSlot(MenuState& m, BrowserState& s);
// withSlot: Alt-F2 keeps the screen in slot 8 around the prompt.
void AskNewFileMask(BrowserState& s, bool withSlot);
// The new-mask prompt; true when a mask was typed: FileMask := it when it holds a '.', else
// it + "*." + extension.
bool PromptNewFileMask(BrowserState& s, std::string_view extension);
// "F7 key not programmed" / "Press any key" on a cleared screen, until a key.
void ShowNotProgrammedScreen();
void ShowEditNotProgrammed(BrowserState& s);
void ShowEditNewNotProgrammed(BrowserState& s);
void ShowSelectorHelp(const SelectorCommands& c);

// Frees the current list and reads the directory again.
void RereadDirectory(BrowserState& s);

}  // namespace brixel::browser
