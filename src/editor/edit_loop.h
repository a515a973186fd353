#pragma once
// The memo editor's main loop: it shows the text, reads one command at a time and carries it
// out, until a command hands control back to the caller.
#include <cstdint>
#include <span>

#include "editor/memo_editor.h"

namespace brixel::editor {

// Commands performed before any key is read, ended by 0. The byte 1 switches literal mode on
// and off; in literal mode every byte is a character to type.
using StartCommandList = std::span<const std::uint8_t>;

// Runs until command 4 (exit) or one of 35 to 54, which it returns. On return the current
// line has been written back, the window drawn, and the cursor, BreakCheck and the mouse
// pointer are as they were at the call.
EditorCommand RunEditLoop(MemoEditor& ed, MemoRecord& memo, bool readOnly,
                          StartCommandList startCommands = {});

}  // namespace brixel::editor
