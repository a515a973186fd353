#pragma once
// The state of one edited text, the editor's command codes and its error codes.
//
// The text lives in the caller's buffer as the bytes of the file: lines end with CR LF, a ^Z
// follows the last byte. Buffer positions and columns count from 1; position p is the byte
// at offset p - 1.
#include <cstdint>
#include <span>

#include "common/attr.h"

namespace brixel::editor {

// The longest line the commands let the user build; the wrap margin is at most this.
inline constexpr int kMaxLineLength = 127;
// The line buffer's capacity (a line read into it keeps at most this many characters).
inline constexpr int kLineBufferSize = 255;
inline constexpr int kMaxLinesLimit = 32767;
inline constexpr std::uint8_t kCR = 13;
inline constexpr std::uint8_t kLF = 10;
inline constexpr std::uint8_t kEndOfText = 26;  // ^Z

struct MemoRecord {
  // The text window: first and last screen column and row, inclusive, from 1.
  int Left = 1;
  int Top = 1;
  int Right = 80;
  int Bottom = 25;
  std::span<std::uint8_t> Buffer;
  int BufferSize = 0;
  int MaxLines = kMaxLinesLimit;
  int TextLength = 1;  // the closing ^Z included
  int LineCount = 1;
  int TopLine = 1;
  int TopLinePos = 1;
  int CurrentLine = 1;
  int CurrentLinePos = 1;
  int CurrentColumn = 1;  // at most kMaxLineLength + 1
  int ScrollColumn = 0;
  // A line start known to be valid, from which the next lookup walks.
  int CacheLine = 1;
  int CachePos = 1;
  Attr TextAttr = MakeAttr({Colour::LightGrey, Colour::Black});
  Attr ControlAttr = MakeAttr({Colour::LightGrey, Colour::Black});
  bool InsertOn = true;
  bool IndentOn = true;
  bool ReadOnly = false;
  bool WrapOn = true;
  bool Modified = false;
  int TabSize = 3;
  int WrapMargin = 78;
  int HelpIndex = 0;

  std::uint8_t& at(int pos) { return Buffer[static_cast<std::size_t>(pos - 1)]; }
  std::uint8_t at(int pos) const { return Buffer[static_cast<std::size_t>(pos - 1)]; }
};

using EditorCommand = std::uint8_t;

namespace cmd {
inline constexpr EditorCommand Nothing = 0;
inline constexpr EditorCommand TypeChar = 1;
inline constexpr EditorCommand Literal = 2;
inline constexpr EditorCommand NewLine = 3;
inline constexpr EditorCommand Exit = 4;
inline constexpr EditorCommand RestoreLine = 5;
inline constexpr EditorCommand LineStart = 6;
inline constexpr EditorCommand LineEnd = 7;
inline constexpr EditorCommand CursorLeft = 8;
inline constexpr EditorCommand CursorRight = 9;
inline constexpr EditorCommand LineUp = 10;
inline constexpr EditorCommand LineDown = 11;
inline constexpr EditorCommand ScrollDown = 12;
inline constexpr EditorCommand ScrollUp = 13;
inline constexpr EditorCommand PageUp = 14;
inline constexpr EditorCommand PageDown = 15;
inline constexpr EditorCommand WindowTop = 16;
inline constexpr EditorCommand WindowBottom = 17;
inline constexpr EditorCommand TextStart = 18;
inline constexpr EditorCommand TextEnd = 19;
inline constexpr EditorCommand WordLeft = 20;
inline constexpr EditorCommand WordRight = 21;
inline constexpr EditorCommand DeleteLeft = 22;
inline constexpr EditorCommand DeleteChar = 23;
inline constexpr EditorCommand DeleteToEnd = 24;
inline constexpr EditorCommand DeleteLine = 25;
inline constexpr EditorCommand DeleteWord = 26;
inline constexpr EditorCommand Tab = 27;
inline constexpr EditorCommand ToggleInsert = 28;
inline constexpr EditorCommand ToggleIndent = 29;
inline constexpr EditorCommand ToggleWrap = 30;
inline constexpr EditorCommand ReformatParagraph = 31;
inline constexpr EditorCommand ReformatText = 32;
inline constexpr EditorCommand Help = 33;
inline constexpr EditorCommand MouseMove = 34;
// 35 to 54 are handed back to the caller.
inline constexpr EditorCommand FirstCallerCommand = 35;
inline constexpr EditorCommand LastCallerCommand = 54;
}  // namespace cmd

// Codes handed to the error hook.
enum class EditorError : std::uint8_t {
  BufferFull = 1,
  LineTooLong = 2,
  LineLimitReached = 3,
  LineLimitExceeded = 4,
};

}  // namespace brixel::editor
