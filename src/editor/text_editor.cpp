/*
 * Runs one edit of one file from start to exit. Run claims the buffer, gets the name, loads the
 * file, sets up mouse, colours and keys, and then attaches the text; the load must come first
 * because InitMemoEditor looks for the ^Z it leaves in EditBuffer. The loop acts on the commands
 * that RunEditLoop hands back until one of them ends it. The steps share the members of one
 * object. Fatal errors leave by throwing ProgramExit, while a failed save shows a message and
 * returns to the text.
 */
#include "editor/text_editor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/key_words.h"
#include "common/pstring.h"
#include "editor/crt.h"
#include "editor/edit_loop.h"
#include "editor/memo_display.h"
#include "editor/memo_editor.h"
#include "editor/mouse_unit.h"
#include "editor/string_unit.h"
#include "editor/text_buffer.h"
#include "editor/text_file.h"
#include "kit/message_screen.h"
#include "platform/heap.h"
#include "platform/machine.h"
#include "platform/runtime.h"

namespace brixel::editor {
namespace {

// Gives the words in front of the file name, which SaveEditedFile appends from the report: an
// EraseError on NOTES.BAK reads "Error erasing NOTES.BAK".
std::string SaveFailureText(SaveResult result) {
  switch (result) {
    case SaveResult::Saved:
      break;
    case SaveResult::CreateError:
      return "Error creating ";
    case SaveResult::WriteError:
      return "Error writing to ";
    case SaveResult::CloseError:
      return "Error closing ";
    case SaveResult::RenameError:
      return "Error renaming ";
    case SaveResult::EraseError:
      return "Error erasing ";
  }
  return {};
}

// The loads that end the editor: the message is before + the file's name + after; the
// failure screen shows screenText over the file's DOS path.
struct LoadFailure {
  LoadResult result;
  std::string_view before, after, screenText;
};
// Every result that LoadFile passes to FatalLoadError needs a row here, since the lookup there has
// no answer for a missing one.
constexpr LoadFailure kLoadFailures[] = {
    {LoadResult::InvalidPath, "", " is an invalid pathname",
     "The path or the file name is not valid:"},
    {LoadResult::ReadError, "Error reading ", "", "The file could not be read:"},
    {LoadResult::TooLarge, "", " is too large to edit", "The file is too large to edit:"},
    {LoadResult::CloseError, "Error closing ", "", "The file could not be closed:"},
};

constexpr int kLargestBuffer = 65521;
constexpr std::size_t kNameInputLimit = 64;
constexpr std::uint8_t kPointerCharacter = 4;  // the diamond

struct KeyBinding {
  EditorCommand command;
  int keyCount;
  platform::KeyWord key1;
  platform::KeyWord key2;
};

// Each command has a two-key sequence and a single key; where keyCount is 1, key2 is a 0 that
// fills the place.
constexpr std::array<KeyBinding, 6> kHostKeys{{
    {kSaveCommand, 2, kw::CtrlK, kw::CtrlS},
    {kSaveCommand, 1, kw::F2, 0},
    {kSaveAndExitCommand, 2, kw::CtrlK, kw::CtrlX},
    {kSaveAndExitCommand, 1, kw::CtrlF2, 0},
    {kQuitCommand, 2, kw::CtrlK, kw::CtrlQ},
    {kQuitCommand, 1, kw::AltF2, 0},
}};

// The state of the one run.
struct TextEditor {
  explicit TextEditor(platform::Machine& machine) : pc(machine) {}

  platform::Machine& pc;
  // Members are initialised in the order they are declared, and these use the ones above: crt
  // needs pc, and ed needs crt and mouse.
  Crt crt{pc.screen, pc.keyboardFlags};
  MouseUnit mouse{pc.mouse, pc.screen};
  MemoEditor ed{crt, mouse};
  platform::HeapBlock bufferCharge;
  // EditMemo.Buffer is a span over these bytes, so the vector must not be resized or reassigned
  // once InitMemoEditor has run.
  std::vector<std::uint8_t> EditBuffer;
  int EditBufferSize = 0;
  PString<79> EditFileName;
  std::int32_t FileLength = 0;
  MemoRecord EditMemo;
  bool MonoScreen = false;
  EditorCommand LastCommand = cmd::Nothing;

  // Started from the shell the message goes to standard output. Started by another program
  // the terminal shows that program's screen right after: the failure screen (screenText,
  // the file's DOS path) stands on the editor's own screen until a key.
  [[noreturn]] void FatalError(const std::string& message, std::string_view screenText,
                               const std::string& file = {}) {
    mouse.HidePointer();
    if (pc.dos.startedByParent()) {
      std::string shown;
      // With no file, or one whose full path DOS cannot give, the name is shown as it was passed.
      if (file.empty() || pc.dos.fullPath(file, shown) != platform::doserr::Ok) shown = file;
      kit::ShowFailureScreen(screenText, shown);
      crt.ClearScreen();
      throw platform::ProgramExit{1, {}, false};
    }
    crt.ClearScreen();
    throw platform::ProgramExit{1, message + "\n", false};
  }

  [[noreturn]] void FatalLoadError(LoadResult result, const std::string& name) {
    const auto failure = std::ranges::find(kLoadFailures, result, &LoadFailure::result);
    FatalError(std::string(failure->before) + name + std::string(failure->after),
               failure->screenText, name);
  }

  void ClearMessageLine() {
    crt.WriteCells(RepeatChar(' ', crt.ScreenColumns), ed.MessageRow, 1, ed.MessageAttr);
  }

  void WriteMessageLine(std::string_view message) {
    ClearMessageLine();
    crt.WriteCells(message, ed.MessageRow, 1, ed.MessageAttr);
    // The message starts in column 1, so size + 2 leaves one blank after it: 27 characters put the
    // cursor in column 29.
    crt.PlaceCursor(static_cast<int>(message.size()) + 2, ed.MessageRow);
  }

  // The keyboard only answers: a click does not.
  bool AskYesNo(std::string_view prompt) {
    WriteMessageLine(prompt);
    std::uint8_t answer = 0;
    while (answer != 'Y' && answer != 'N') {
      answer = UpperCaseChar(kw::CharOf(crt.WaitKeyWord()));
    }
    mouse.DiscardClicks();
    ClearMessageLine();
    return answer == 'Y';
  }

  // A failed save leaves the text, the cursor and Modified as they were and names the file
  // that failed; the user can save again or quit.
  bool SaveEditedFile() {
    WriteMessageLine("Saving file...");
    const SaveReport report = SaveTextFile(EditMemo, EditFileName.str(), true);
    ClearMessageLine();
    if (report.result == SaveResult::Saved) return true;
    ShowEditorMessage(ed, SaveFailureText(report.result) + report.file);
    return false;
  }

  void TakeBuffer() {
    EditBufferSize =
        static_cast<int>(std::min<std::size_t>(pc.heap.largestFreeBlock(), kLargestBuffer));
    bufferCharge = platform::HeapBlock(pc.heap, static_cast<std::size_t>(EditBufferSize));
    // Fewer than 3 bytes hold not even an empty text and its 2 spare bytes.
    if (EditBufferSize < 3) {
      FatalError("Not enough memory for the edit buffer", "Not enough memory for the edit buffer.");
    }
    EditBuffer.assign(static_cast<std::size_t>(EditBufferSize), 0);
  }

  // False when no name was passed or typed.
  bool GetFileName() {
    const auto& args = platform::ProgramArguments();
    if (!args.empty()) EditFileName = args.front();
    if (!EditFileName.empty()) return true;
    pc.console.write("File to edit: ");
    auto typed = pc.console.readLine(kNameInputLimit);
    // Getting no line at all is a run error, whereas an empty line gives false and Run returns
    // without an edit.
    if (!typed) platform::RunError(platform::rterr::DiskRead);
    EditFileName = *typed;
    return !EditFileName.empty();
  }

  // The note for the message line, when the file needs one.
  std::string LoadFile() {
    const std::string name = EditFileName.str();
    LoadDetails details;
    const LoadResult r = LoadTextFile(EditBuffer, name, details, ed.AllowTruncatedLoad);
    FileLength = details.length;
    switch (r) {
      case LoadResult::InvalidPath:
      case LoadResult::ReadError:
      case LoadResult::TooLarge:
      case LoadResult::CloseError:
        FatalLoadError(r, name);
      // LoadTextFile has put a ^Z in front, so a name that does not open starts as an empty text,
      // and a later save can create the file.
      case LoadResult::NotOpened:
        return {};
      case LoadResult::Read:
      case LoadResult::Truncated:
        break;
    }
    const auto read =
        std::span<const std::uint8_t>(EditBuffer)
            .first(static_cast<std::size_t>(std::min(FileLength, EditBufferSize - 1)));
    // A line feed without its carriage return is a line end; it gets the CR, which must fit.
    const auto text = read.first(
        static_cast<std::size_t>(std::find(read.begin(), read.end(), kEndOfText) - read.begin()));
    // This is the room test of AttachMemoText, counted without the ^Z. In a buffer of 100 bytes,
    // 90 bytes of text with 7 lone line feeds fit (97), and with 8 they do not. Past the limit the
    // line feeds would stay lone, and NextLineEnd would not see them as line ends.
    if (static_cast<int>(text.size()) + CountLoneLineFeeds(text) > EditBufferSize - 3) {
      FatalLoadError(LoadResult::TooLarge, name);
    }
    std::string note;
    if (details.readOnly) note = name + " is read-only; saving it will fail";
    if (HasTextAfterEnd(read)) {
      if (!note.empty()) note += ". ";
      note += "Text after ^Z is not shown and is dropped when saved";
    }
    return note;
  }

  void Run() {
    InitMemoUnit();
    TakeBuffer();
    if (!GetFileName()) return;
    // Must come before LoadFile, which passes it on; a file over the limit then ends the program
    // instead of being cut short.
    ed.AllowTruncatedLoad = false;
    const std::string note = LoadFile();

    ed.statusHook = ShowEditorStatus;
    ed.errorHook = ShowEditorError;
    MonoScreen = crt.VideoMode() == platform::VideoMode::Mono ||
                 crt.VideoMode() == platform::VideoMode::BlackWhite;
    ed.StatusAttr = EditorColours.status.pick(MonoScreen);
    ed.MessageAttr = EditorColours.message.pick(MonoScreen);
    if (mouse.MousePresent) {
      // The attribute goes in the high byte and the character in the low one: an attribute of 0x4E
      // would give 0x4E04.
      mouse.SetTextPointer(0,
                           static_cast<std::uint16_t>(EditorColours.pointer.pick(MonoScreen) * 256 +
                                                      kPointerCharacter));
      mouse.ShowPointer();
      EnableMouseKeys(ed);
    }
    for (const KeyBinding& b : kHostKeys) {
      AddEditorCommand(ed, b.command, b.keyCount, b.key1, b.key2);
    }
    const MemoWindow window{{1, 3, crt.ScreenColumns, crt.ScreenLines},
                            EditorColours.text.pick(MonoScreen),
                            EditorColours.control.pick(MonoScreen)};
    MemoModes modes;
    // An explicit margin, since 0 would mean the full window width: 80 columns give 78.
    modes.wrapMargin = crt.ScreenColumns - 2;
    modes.maxLines = kMaxLinesLimit;
    InitMemoEditor(EditMemo, window, modes, EditBuffer);
    ClearMessageLine();
    if (!note.empty())
      WriteMessageLine(note.substr(0, static_cast<std::size_t>(crt.ScreenColumns)));

    do {
      LastCommand = RunEditLoop(ed, EditMemo, false);
      if (LastCommand == kSaveCommand || LastCommand == kSaveAndExitCommand) {
        // A failed save-and-exit becomes Nothing so that the loop goes on with the text. A plain
        // save needs no such change, as kSaveCommand does not end the loop.
        if (!SaveEditedFile() && LastCommand == kSaveAndExitCommand) LastCommand = cmd::Nothing;
      } else if (LastCommand == cmd::Exit || LastCommand == kQuitCommand) {
        // Both ways out end as cmd::Exit, at once for an unmodified text; an N becomes Nothing and
        // returns to the edit.
        if (EditMemo.Modified) {
          LastCommand = AskYesNo("File modified. Quit anyway?") ? cmd::Exit : cmd::Nothing;
        } else {
          LastCommand = cmd::Exit;
        }
      }
    } while (LastCommand != cmd::Exit && LastCommand != kSaveAndExitCommand);

    mouse.HidePointer();
    crt.ClearScreen();
  }

  // The memo unit's start-up: keys come from the BIOS.
  void InitMemoUnit() {
    // The hook captures this, so the TextEditor must stay at its address for as long as ed can
    // call it.
    ed.KeyReaderHook = [this] { return crt.WaitKeyWord(); };
  }
};

}  // namespace

void RunTextEditor() {
  TextEditor editor(platform::pc());
  editor.Run();
}

}  // namespace brixel::editor
