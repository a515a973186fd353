// The text in the buffer: attaching it and finding its lines.
#include "editor/text_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brixel::editor {
namespace {

// Feeds byte strings to the memo attachment and checks the line count, line starts and line
// contents it yields. Attached fills a buffer with 0xAA, copies the bytes over its start and
// attaches the memo to it. The memo then works on that same buffer, so the tests read both. The
// bytes must not be longer than the size given. TextLength counts the EOF byte as well, which is
// why text() takes one off.
struct Attached {
  explicit Attached(const std::string& bytes, std::size_t size = 256) : buffer(size, 0xAA) {
    std::copy(bytes.begin(), bytes.end(), buffer.begin());
    AttachMemoText(memo, buffer);
  }
  std::string text() const {
    return std::string(buffer.begin(), buffer.begin() + (memo.TextLength - 1));
  }
  std::vector<std::uint8_t> buffer;
  MemoRecord memo;
};

TEST(AttachMemoText, EmptyTexts) {
  for (const std::string& bytes : {std::string("\x1A"
                                               "abc"),
                                   std::string(256, 'x')}) {
    Attached a(bytes);
    EXPECT_EQ(a.memo.TextLength, 1);
    EXPECT_EQ(a.memo.LineCount, 1);
    EXPECT_EQ(a.buffer[0], 26);
    EXPECT_FALSE(a.memo.Modified);
  }
}

TEST(AttachMemoText, TextEndingWithLineEndHasAnEmptyLastLine) {
  Attached a("ab\r\n\x1A");
  EXPECT_EQ(a.memo.TextLength, 5);
  EXPECT_EQ(a.memo.LineCount, 2);
  EXPECT_EQ(FetchLine(a.memo, 1), "ab");
  EXPECT_EQ(FetchLine(a.memo, 2), "");
  EXPECT_EQ(GetLineLength(a.memo, 2), 0);
}

TEST(AttachMemoText, TextEndsAtTheFirstEof) {
  Attached a(
      "ab\x1A"
      "cd\r\nef\x1A");
  EXPECT_EQ(a.text(), "ab");
  EXPECT_EQ(a.memo.LineCount, 1);
}

TEST(AttachMemoText, LoneLineFeedsBecomeLineEnds) {
  Attached a("a\nb\r\nc\n\nd\x1A");
  EXPECT_EQ(a.text(), "a\r\nb\r\nc\r\n\r\nd");
  EXPECT_EQ(a.memo.LineCount, 5);
  EXPECT_EQ(FetchLine(a.memo, 5), "d");
}

// One CR more would make 5 bytes of "a\nb" and its EOF in a buffer of 6, with 1 to spare.
TEST(AttachMemoText, LoneLineFeedsStayWhenTheyDoNotFit) {
  // Two more bytes would leave fewer than 2 spare: the LF stays a character of the line.
  Attached a("a\nb\x1A", 6);
  EXPECT_EQ(a.text(), "a\nb");
  EXPECT_EQ(a.memo.LineCount, 1);
  EXPECT_EQ(FetchLine(a.memo, 1), "a\nb");
  // The middle LF follows a CR and is no lone one, which leaves the first and the last.
  EXPECT_EQ(CountLoneLineFeeds(std::vector<std::uint8_t>{'\n', '\r', '\n', 'x', '\n'}), 2);
}

TEST(AttachMemoText, LoneCarriageReturnIsPartOfItsLine) {
  Attached a("a\r\r\nb\rc\x1A");
  EXPECT_EQ(a.memo.LineCount, 2);
  EXPECT_EQ(FetchLine(a.memo, 1), "a\r");
  EXPECT_EQ(FetchLine(a.memo, 2), "b\rc");
}

TEST(InitMemoEditor, MarginAndLineLimit) {
  std::vector<std::uint8_t> buffer(64, 0);
  MemoRecord m;
  InitMemoEditor(m, {{1, 3, 40, 25}, 0x1B, 0x1C}, {true, true, true, 3, 0, 0, 0}, buffer);
  EXPECT_EQ(m.WrapMargin, 40);
  EXPECT_EQ(m.MaxLines, 32767);
  // A margin of 200 is cut to 127, while the 0 above took the window's 40; a line limit of 0
  // became 32767.
  InitMemoEditor(m, {{1, 3, 80, 25}, 0x1B, 0x1C}, {true, true, true, 3, 0, 200, 10}, buffer);
  EXPECT_EQ(m.WrapMargin, 127);
  EXPECT_EQ(m.MaxLines, 10);
  EXPECT_EQ(m.BufferSize, 64);
}

TEST(FindLineStart, AnyOrderOfLookupsAgrees) {
  std::string text;
  std::vector<int> starts;
  for (int i = 1; i <= 60; ++i) {
    starts.push_back(static_cast<int>(text.size()) + 1);
    text += std::string(static_cast<std::size_t>(i % 7), 'a' + static_cast<char>(i % 26));
    if (i < 60) text += "\r\n";
  }
  Attached a(text + "\x1A", 1024);
  ASSERT_EQ(a.memo.LineCount, 60);
  // The lookups jump to both ends, step to neighbours and repeat a line, so an answer that leaned
  // on the previous lookup would show.
  for (int line : {1, 60, 30, 31, 29, 2, 59, 60, 1, 45, 44, 10, 11, 12, 5}) {
    EXPECT_EQ(FindLineStart(a.memo, line), starts[static_cast<std::size_t>(line - 1)]) << line;
    EXPECT_EQ(GetLineLength(a.memo, line), line % 7) << line;
  }
  EXPECT_EQ(GetLineLength(a.memo, 61), 0);
  EXPECT_EQ(FetchLine(a.memo, 61), "");
}

TEST(FetchLine, LongLineGivesItsFirst255Characters) {
  Attached a(std::string(300, 'x') + "\r\ny\x1A", 512);
  EXPECT_EQ(GetLineLength(a.memo, 1), 300);
  EXPECT_EQ(FetchLine(a.memo, 1).size(), 255u);
  EXPECT_EQ(FetchLine(a.memo, 2), "y");
}

TEST(ScanBytes, ForwardBackwardAndMissing) {
  const std::uint8_t bytes[] = {'a', 'b', '\n', 'c', '\n'};
  EXPECT_EQ(ScanBytes(5, '\n', bytes), 2);
  EXPECT_EQ(ScanBytes(5, 'a', bytes), 0);
  // A miss gives back the count itself, here 2, and a backward miss the negative count.
  EXPECT_EQ(ScanBytes(2, '\n', bytes), 2);
  EXPECT_EQ(ScanBytes(-5, '\n', bytes + 4), 0);
  // A backward scan starts at the given byte and answers with a negative offset: from 'c' the LF
  // is one back.
  EXPECT_EQ(ScanBytes(-4, '\n', bytes + 3), -1);
  EXPECT_EQ(ScanBytes(-2, 'a', bytes + 3), -2);
}

}  // namespace
}  // namespace brixel::editor
