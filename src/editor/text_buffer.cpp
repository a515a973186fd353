/*
 * Sets up the edit record over a caller's byte buffer, then finds, measures and copies lines in
 * it. Positions count from 1 and TextLength includes the closing ^Z. The searches take a CR LF
 * pair as a line end, so an LF without its CR is plain text to them. InitMemoEditor ends in
 * AttachMemoText, which must run before the lookups because it sets the length, line count and
 * cache. GetLineLength and FetchLine go through FindLineStart, which moves the shared CacheLine
 * and CachePos.
 */
#include "editor/text_buffer.h"

#include <algorithm>
#include <cstring>

namespace brixel::editor {
namespace {

bool EndsLine(const MemoRecord& m, int lf) {
  // An LF at 1 has no byte in front to test, and requiring 2 or more leaves 0 free to mean none.
  return lf >= 2 && lf < m.TextLength && m.at(lf) == kLF && m.at(lf - 1) == kCR;
}

// The LF of the first CR LF at or after pos inside the text; 0 when there is none.
int NextLineEnd(const MemoRecord& m, int pos) {
  pos = std::max(pos, 1);
  while (pos < m.TextLength) {
    const std::uint8_t* from = &m.Buffer[static_cast<std::size_t>(pos - 1)];
    const auto* hit = static_cast<const std::uint8_t*>(
        std::memchr(from, kLF, static_cast<std::size_t>(m.TextLength - pos)));
    if (hit == nullptr) return 0;
    int lf = pos + static_cast<int>(hit - from);
    if (EndsLine(m, lf)) return lf;
    pos = lf + 1;
  }
  return 0;
}

// The LF of the last CR LF at or before pos; 0 when there is none.
int PreviousLineEnd(const MemoRecord& m, int pos) {
  for (int q = std::min(pos, m.TextLength - 1); q >= 2; --q) {
    if (EndsLine(m, q)) return q;
  }
  return 0;
}

}  // namespace

void InitMemoEditor(MemoRecord& memo, const MemoWindow& window, const MemoModes& modes,
                    std::span<std::uint8_t> buffer) {
  const Rect& area = window.area;
  memo.Left = area.left;
  memo.Top = area.top;
  memo.Right = area.right;
  memo.Bottom = area.bottom;
  memo.TextAttr = window.textAttr;
  memo.ControlAttr = window.controlAttr;
  memo.InsertOn = modes.insertOn;
  memo.IndentOn = modes.indentOn;
  memo.WrapOn = modes.wrapOn;
  memo.TabSize = std::max(modes.tabSize, 1);
  memo.ReadOnly = false;
  if (modes.wrapMargin <= 0) {
    memo.WrapMargin = std::clamp(area.right - area.left + 1, 1, kMaxLineLength);
  } else {
    memo.WrapMargin = std::min(modes.wrapMargin, kMaxLineLength);
  }
  memo.MaxLines = modes.maxLines <= 0 ? kMaxLinesLimit : std::min(modes.maxLines, kMaxLinesLimit);
  memo.HelpIndex = modes.helpIndex;
  AttachMemoText(memo, buffer);
}

int CountLoneLineFeeds(std::span<const std::uint8_t> bytes) {
  int n = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == kLF && (i == 0 || bytes[i - 1] != kCR)) ++n;
  }
  return n;
}

void AttachMemoText(MemoRecord& memo, std::span<std::uint8_t> buffer) {
  memo.Modified = false;
  memo.Buffer = buffer;
  memo.BufferSize = static_cast<int>(buffer.size());
  memo.CurrentLinePos = memo.TopLinePos = memo.CachePos = 1;
  memo.CacheLine = memo.CurrentLine = memo.TopLine = 1;
  memo.CurrentColumn = 1;
  memo.ScrollColumn = 0;
  memo.TextLength = 1;
  memo.LineCount = 1;
  if (buffer.empty()) return;
  const auto* end =
      static_cast<const std::uint8_t*>(std::memchr(buffer.data(), kEndOfText, buffer.size()));
  if (end == nullptr || end == buffer.data()) {
    buffer[0] = kEndOfText;
    return;
  }
  memo.TextLength = static_cast<int>(end - buffer.data()) + 1;

  // Lone line feeds get their carriage return when every one of them fits.
  auto text = buffer.first(static_cast<std::size_t>(memo.TextLength - 1));
  const int lone = CountLoneLineFeeds(text);
  // All or none: with room for just some of the CRs the text stays as it is. The 2 keeps two spare
  // bytes behind the ^Z.
  if (lone > 0 && memo.TextLength + lone + 2 <= memo.BufferSize) {
    int to = memo.TextLength + lone;  // new position of the ^Z
    // Back to front, so that each byte is read before a write reaches it. With a LF b ^Z, the ^Z
    // goes from 4 to 5, b from 3 to 4, the LF from 2 to 3, and its CR fills 2.
    for (int from = memo.TextLength; from >= 1; --from) {
      const std::uint8_t b = memo.at(from);
      memo.at(to--) = b;
      if (b == kLF && (from == 1 || memo.at(from - 1) != kCR)) memo.at(to--) = kCR;
    }
    memo.TextLength += lone;
  }

  for (int pos = 1; (pos = NextLineEnd(memo, pos)) != 0; ++pos) ++memo.LineCount;
}

int FindLineStart(MemoRecord& memo, int line) {
  // The cache is tested for range but not against the text, so code that moves bytes in front of
  // CachePos must also put the cache right.
  if (line <= 1 || memo.CacheLine < 1 || memo.CachePos < 1 || memo.CachePos > memo.TextLength) {
    memo.CacheLine = 1;
    memo.CachePos = 1;
    if (line <= 1) return 1;
  }
  if (line < memo.CacheLine) {
    // From the CR in front of the remembered line back to the one in front of line.
    int pos = memo.CachePos - 2;
    while (memo.CacheLine > line) {
      int lf = PreviousLineEnd(memo, pos);
      if (lf == 0) {
        pos = -1;
        memo.CacheLine = 1;
        break;
      }
      pos = lf - 1;
      --memo.CacheLine;
    }
    memo.CachePos = pos + 2;
  }
  while (memo.CacheLine < line) {
    int lf = NextLineEnd(memo, memo.CachePos);
    // Past the last line the walk stops, and the cache keeps the line really reached, not the one
    // asked for.
    if (lf == 0) break;
    memo.CachePos = lf + 1;
    ++memo.CacheLine;
  }
  return memo.CachePos;
}

int GetLineLength(MemoRecord& memo, int line) {
  if (line < 1 || line > memo.LineCount) return 0;
  int p = FindLineStart(memo, line);
  int lf = NextLineEnd(memo, p);
  return lf != 0 ? lf - 1 - p : memo.TextLength - p;
}

PString<kLineBufferSize> FetchLine(MemoRecord& memo, int line) {
  PString<kLineBufferSize> s;
  if (line < 1 || line > memo.LineCount) return s;
  int len = GetLineLength(memo, line);
  int p = FindLineStart(memo, line);
  s.assign(std::string_view(reinterpret_cast<const char*>(&memo.at(p)),
                            static_cast<std::size_t>(std::min(len, kLineBufferSize))));
  return s;
}

int ScanBytes(int count, std::uint8_t ch, const std::uint8_t* p) {
  const int n = count < 0 ? -count : count;
  for (int i = 0; i < n; ++i) {
    // A hit is at most |count| - 1 bytes away, so it cannot be confused with a miss: for a count
    // of -5, a match three bytes back gives -3 and no match gives -5.
    if (*(count < 0 ? p - i : p + i) == ch) return count < 0 ? -i : i;
  }
  return count;
}

}  // namespace brixel::editor
