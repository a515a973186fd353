/*
 * Sets up the editor's key input, which starts with the keyboard and can be switched once to keys
 * and mouse clicks together.
 */
#include "editor/memo_editor.h"

namespace brixel::editor {

MemoEditor::MemoEditor(Crt& c, MouseUnit& m) : crt(c), mouse(m) {
  KeyReaderHook = [this] { return crt.WaitKeyWord(); };
  KeyWaitingHook = [this] { return crt.KeyWaiting(); };
}

bool AddEditorCommand(MemoEditor& ed, EditorCommand command, int keyCount, platform::KeyWord key1,
                      platform::KeyWord key2) {
  return AddKeyCommand(ed.KeyTable, kKeyTableSize, command, keyCount, key1, key2);
}

// A second call changes nothing. The new reader refers to ed, which must outlive it.
void EnableMouseKeys(MemoEditor& ed) {
  if (!ed.mouse.MousePresent || ed.MouseKeysOn) return;
  ed.KeyReaderHook = [&ed] { return ed.mouse.ReadKeyOrClick(); };
  ed.mouse.EnableMouseEvents();
  ed.MouseKeysOn = true;
}

}  // namespace brixel::editor
