#pragma once
// The text in the buffer: attaching it, finding and measuring its lines.
#include <cstdint>
#include <span>

#include "common/attr.h"
#include "common/geometry.h"
#include "common/pstring.h"
#include "editor/memo_record.h"

namespace brixel::editor {

// Where a text is shown and in what colours.
struct MemoWindow {
  Rect area{1, 1, 80, 25};  // first and last column and row, inclusive
  Attr textAttr = MakeAttr({Colour::LightGrey, Colour::Black});
  Attr controlAttr = MakeAttr({Colour::LightGrey, Colour::Black});  // control characters
};

// The modes an edit starts in.
struct MemoModes {
  bool insertOn = true;
  bool indentOn = true;
  bool wrapOn = true;
  int tabSize = 3;
  int helpIndex = 0;
  int wrapMargin = 0;  // 0: the window's width
  int maxLines = 0;    // 0 or less: 32767
};

// Sets memo up for the text that buffer holds (the text ends at its first ^Z).
void InitMemoEditor(MemoRecord& memo, const MemoWindow& window, const MemoModes& modes,
                    std::span<std::uint8_t> buffer);

// Attaches the text of buffer: cursor, window and cache at line 1, not modified. A buffer
// without a ^Z, or with one in front, holds an empty text. A line feed without its carriage
// return ends a line too: it becomes CR LF when the buffer has room for every such CR.
void AttachMemoText(MemoRecord& memo, std::span<std::uint8_t> buffer);

// Line feeds in the first length bytes that no carriage return precedes.
int CountLoneLineFeeds(std::span<const std::uint8_t> bytes);

// Buffer position of the first byte of line (1 <= line <= LineCount), walking from the
// remembered line start.
int FindLineStart(MemoRecord& memo, int line);
// Bytes of line up to its CR LF (or to the ^Z for the last line); 0 past the last line.
int GetLineLength(MemoRecord& memo, int line);
// The line's first 255 characters; empty past the last line.
PString<kLineBufferSize> FetchLine(MemoRecord& memo, int line);

// Bytes passed before the first ch, scanning |count| bytes from p, backward for a negative
// count; |count| when there is none; the result has the sign of count.
int ScanBytes(int count, std::uint8_t ch, const std::uint8_t* p);

}  // namespace brixel::editor
