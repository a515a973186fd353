#pragma once
// The memo editor's program-wide state (key table, hooks, display settings) and the state of
// one edit-loop call (the line buffer and its companions).
#include <functional>
#include <string>

#include "common/attr.h"
#include "common/pstring.h"
#include "editor/crt.h"
#include "editor/key_table.h"
#include "editor/memo_record.h"
#include "editor/mouse_unit.h"

namespace brixel::editor {

struct MemoEditor;

using StatusHook = std::function<void(MemoEditor&, MemoRecord&)>;
using ErrorHook = std::function<void(MemoEditor&, MemoRecord&, int code)>;
using HelpHook = std::function<void(int kind, MemoRecord&, int helpIndex)>;

inline constexpr char kStatusTemplate[] =
    " Line: xxxxx  Column: xxx  100%  Insert: Off  Indent: Off  Word wrap: Off  SAVE ";
static_assert(sizeof kStatusTemplate - 1 == 80);

struct MemoEditor {
  // The memo unit's start-up: keys come from the BIOS until mouse keys are switched on.
  MemoEditor(Crt& crt, MouseUnit& mouse);
  MemoEditor(const MemoEditor&) = delete;
  MemoEditor& operator=(const MemoEditor&) = delete;

  Crt& crt;
  MouseUnit& mouse;

  KeyCommandTable KeyTable = DefaultKeyTable();
  KeyReader KeyReaderHook;
  // Whether a key waits (the error message drops keys typed ahead).
  std::function<bool()> KeyWaitingHook;
  StatusHook statusHook;
  ErrorHook errorHook;
  HelpHook helpHook;

  bool MouseKeysOn = false;
  bool MapSecondKey = true;
  bool JoinOnDelete = false;
  bool IndentEndsParagraph = false;
  bool AllowTruncatedLoad = true;

  int StatusRow = 2;
  Attr StatusAttr = MakeAttr({Colour::White, Colour::Black});
  int MessageRow = 1;
  Attr MessageAttr = MakeAttr({Colour::White, Colour::Black});
  std::string StatusTemplate = kStatusTemplate;
};

// Binds keys in the editor's own table (of 250 bytes).
bool AddEditorCommand(MemoEditor& ed, EditorCommand command, int keyCount, platform::KeyWord key1,
                      platform::KeyWord key2 = 0);
// Mouse clicks reach the editor as keys from now on (when a mouse is present).
void EnableMouseKeys(MemoEditor& ed);

using LineText = PString<kLineBufferSize>;

// One edit-loop call on one text.
struct EditSession {
  MemoEditor& ed;
  MemoRecord& memo;
  LineText LineBuffer;         // the current line with the edits made to it so far
  LineText SavedLine;          // the current line as loaded or last written back
  int SavedColumn = 1;         // where the restore-line command returns to
  bool ChangedBefore = false;  // the stored text changed since the last save or attach
  bool RedrawWanted = false;
  bool StepOk = true;
};

}  // namespace brixel::editor
