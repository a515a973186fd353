// Every command of the key table on small texts: the text afterwards, where the cursor
// stands and which errors were reported.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "editor/text_buffer.h"
#include "editor_harness.h"

namespace brixel::editor::test {
namespace {

// One row of the key table: a text and a cursor, the keys to press, and the state that must
// result. Rows are filled by position, so the order of the fields is part of the table. The fields
// from errors on have defaults and can be left off, but a row that sets top or endTop must write
// {} for the errors and options before them.
struct CommandCase {
  // Also becomes the last part of the test's name, so it has to be unique in the table and hold
  // just letters, digits and underscores.
  const char* name;
  std::string text;
  int line;
  // Counted from 1 like the line, and free to lie beyond the text: BackspacePastEndMoves starts in
  // column 5 of "ab", and the key then moves to column 4 without deleting.
  int column;
  // May be empty: the OverlongLine cases press nothing, since they check the break made in a line
  // of 200 characters before a key is handled.
  std::vector<KeyWord> keys;
  std::string expected;
  int endLine;
  int endColumn;
  // Error numbers in the order they are reported. Left empty, it is still checked and demands that
  // nothing was reported.
  std::vector<int> errors = {};
  EditorOptions options = {};
  int top = 1;     // the window's first line at the start
  int endTop = 0;  // checked when not 0
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of CommandCase. Without it a failure would show the struct as raw bytes instead
// of the case's name.
void PrintTo(const CommandCase& c, std::ostream* os) {
  *os << c.name;
}

std::string Lines(int n) {
  std::string s;
  // L1 to L9 take two characters and a break two more, so the first three lines fill 2+2+2+2+2 =
  // 10 characters. The scroll case that edits those lines relies on this: Lines(40).substr(10) is
  // the rest, starting with the break before L4.
  for (int i = 1; i <= n; ++i) s += "L" + std::to_string(i) + (i < n ? "\r\n" : "");
  return s;
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

EditorOptions Margin(int m) {
  EditorOptions o;
  o.wrapMargin = m;
  return o;
}

EditorOptions NoWrap() {
  EditorOptions o;
  o.wrapOn = false;
  return o;
}

// Enter then leaves the cursor in column 1 of the new line instead of under the first word of the
// line above.
EditorOptions NoIndent() {
  EditorOptions o;
  o.indentOn = false;
  return o;
}

// The margin can be given too, so that a wrap meets the limit. LineLimit(1, 5) with "abcde" and a
// typed "f" would need a second line: the character is kept, the wrap is refused and error 3 is
// reported.
EditorOptions LineLimit(int n, int margin = 78) {
  EditorOptions o;
  o.maxLines = n;
  o.wrapMargin = margin;
  return o;
}

// The size covers more than the text: "abc" already fills Buffer(6), so a text is full at its
// length plus 3. Buffer(13, 8) with the 9 characters of "abcd efgh" therefore has room for one
// more. The typed "i" takes it, and the wrap, which would put two break characters in place of one
// blank, is refused. Change a case's text and its size has to change with it.
EditorOptions Buffer(int size, int margin = 78) {
  EditorOptions o;
  o.bufferSize = size;
  o.wrapMargin = margin;
  return o;
}

// When control characters would look like text, the literal key has no effect: Ctrl-P, Ctrl-D
// moves the cursor right instead of typing the character 4.
EditorOptions SameAttrs() {
  EditorOptions o;
  o.controlAttr = o.textAttr;
  return o;
}

using namespace kw;

// 15 * 5 + 3 = 78 characters, as many as fit before the default options wrap. One more typed in
// column 79 carries "abc" and the new letter to the next line. These constants must stay above
// kCases, which copies them while it is initialised: within a file that happens in order of
// definition.
const std::string kWords78 = Repeat("word ", 15) + "abc";               // 78 characters
// 2 + 14 * 5 + 6 = 78. The two leading blanks must come back on the wrapped line: "abcdefg" then
// starts in column 3 and leaves the cursor in column 10.
const std::string kIndented78 = "  " + Repeat("word ", 14) + "abcdef";  // 78 characters
const std::string kWords99 = Repeat("word ", 19) + "word";              // 99 characters
// 50 * 6 = 300, longer than the 255 characters the line buffer holds. The cases pair it with a
// buffer too full to take a break, so the line stays whole and an edit must not lose its tail.
const std::string kSpaced300 = Repeat("aaaa  ", 50);                    // 300 characters
// 1 + 60 * 5 = 301. The leading blank gives Enter an indent to insert, which the full buffer must
// refuse.
const std::string kIndented301 = " " + Repeat("abcd ", 60);             // 301 characters
// 4 + 22 * 5 + 4 = 118 and 10 + 11 * 5 = 65 characters; with the break between them, 185. In
// Buffer(189, 121) that leaves room for a single character.
const std::string kTwoLinesFull =
    "    " + Repeat("abcd ", 22) + "abcd\r\n efghijklm" + Repeat(" efgh", 11);  // 118 and 65

const std::vector<CommandCase> kCases = {
    // Cursor moves.
    {"LineEnd", "abc", 1, 1, Keys({End}), "abc", 1, 4},
    {"LineStart", "abc", 1, 3, Keys({Home}), "abc", 1, 1},
    {"LineStartQS", "abc", 1, 3, Keys({Ctrl('Q'), "s"}), "abc", 1, 1},
    {"LineEndQD", "abc", 1, 1, Keys({Ctrl('Q'), "D"}), "abc", 1, 4},
    {"LeftStopsAtColumn1", "abc", 1, 1, Keys({Left}), "abc", 1, 1},
    {"LeftFromColumn2", "abc", 1, 2, Keys({Left}), "abc", 1, 1},
    {"RightGoesPastTheEnd", "ab", 1, 1, Keys({Right, Right, Right, Right}), "ab", 1, 5},
    {"CtrlDAndCtrlS", "abc", 1, 2, Keys({Ctrl('D'), Ctrl('D'), Ctrl('S')}), "abc", 1, 3},
    {"DownKeepsColumn", "abcd\r\nxy", 1, 4, Keys({Down}), "abcd\r\nxy", 2, 4},
    {"DownThenUp", "abcd\r\nxy", 1, 4, Keys({Down, Up}), "abcd\r\nxy", 1, 4},
    {"DownOnLastLineStays", "a\r\nb", 2, 1, Keys({Down}), "a\r\nb", 2, 1},
    {"UpOnFirstLineStays", "a\r\nb", 1, 1, Keys({Up}), "a\r\nb", 1, 1},
    {"CtrlXAndCtrlE", "a\r\nb\r\nc", 1, 1, Keys({Ctrl('X'), Ctrl('X'), Ctrl('E')}), "a\r\nb\r\nc",
     2, 1},
    {"WordRightOnce", "one two  three", 1, 1, Keys({CtrlRight}), "one two  three", 1, 5},
    {"WordRightOverBlanks", "one two  three", 1, 1, Keys({CtrlRight, CtrlRight}), "one two  three",
     1, 10},
    {"WordRightPastLastWord", "one two  three", 1, 1, Keys({CtrlRight, CtrlRight, CtrlRight}),
     "one two  three", 1, 15},
    {"WordRightToNextLine", "one two  three\r\nx", 1, 1,
     Keys({CtrlRight, CtrlRight, CtrlRight, Ctrl('F')}), "one two  three\r\nx", 2, 1},
    {"WordLeftFromEnd", "one two  three", 1, 15, Keys({CtrlLeft}), "one two  three", 1, 10},
    {"WordLeftTwice", "one two  three", 1, 15, Keys({CtrlLeft, CtrlLeft}), "one two  three", 1, 5},
    {"WordLeftToColumn1", "one two  three", 1, 15, Keys({CtrlLeft, CtrlLeft, CtrlLeft}),
     "one two  three", 1, 1},
    {"WordLeftInsideWord", "one two", 1, 6, Keys({CtrlLeft}), "one two", 1, 5},
    {"WordLeftToPreviousLineEnd", "ab\r\ncd", 2, 1, Keys({Ctrl('A')}), "ab\r\ncd", 1, 3},
    {"TextEnd", "ab\r\ncde\r\nf", 1, 1, Keys({CtrlPgDn}), "ab\r\ncde\r\nf", 3, 2},
    {"TextEndQC", "ab\r\ncde\r\nf", 1, 1, Keys({Ctrl('Q'), Ctrl('C')}), "ab\r\ncde\r\nf", 3, 2},
    {"TextStart", "ab\r\ncde\r\nf", 3, 2, Keys({CtrlPgUp}), "ab\r\ncde\r\nf", 1, 1},
    {"TextStartQR", "ab\r\ncde\r\nf", 3, 2, Keys({Ctrl('Q'), "r"}), "ab\r\ncde\r\nf", 1, 1},
    {"TextEndOfLongText", Lines(40), 1, 1, Keys({CtrlPgDn}), Lines(40), 40, 4, {}, {}, 1, 18},
    {"WindowBottomStopsAtLastLine", Lines(5), 3, 1, Keys({CtrlEnd}), Lines(5), 5, 1},
    {"WindowBottomQX", Lines(40), 3, 1, Keys({Ctrl('Q'), Ctrl('X')}), Lines(40), 23, 1},
    {"WindowTop", Lines(5), 3, 1, Keys({CtrlHome}), Lines(5), 1, 1},
    {"WindowTopQE", Lines(40), 10, 2, Keys({Ctrl('Q'), "e"}), Lines(40), 5, 2, {}, {}, 5},
    {"PageUpNearTheTop", Lines(40), 10, 1, Keys({PgUp}), Lines(40), 1, 1, {}, {}, 5, 1},
    {"PageUpByAWindow", Lines(40), 35, 1, Keys({Ctrl('R')}), Lines(40), 13, 1, {}, {}, 30, 8},
    {"PageUpAtTheTop", Lines(40), 5, 1, Keys({PgUp}), Lines(40), 1, 1},
    {"PageDownShortText", Lines(5), 1, 1, Keys({PgDn}), Lines(5), 5, 1, {}, {}, 1, 5},
    {"PageDownByAWindow", Lines(40), 2, 1, Keys({Ctrl('C')}), Lines(40), 24, 1, {}, {}, 1, 23},
    {"PageDownStopsAtLastLine",
     Lines(40),
     2,
     1,
     Keys({PgDn, PgDn}),
     Lines(40),
     40,
     1,
     {},
     {},
     1,
     40},
    {"ScrollUpTakesTheCursor", Lines(40), 1, 1, Keys({Ctrl('Z')}), Lines(40), 2, 1, {}, {}, 1, 2},
    {"ScrollDownLeavesTheCursor",
     Lines(40),
     1,
     1,
     Keys({Ctrl('Z'), Ctrl('W')}),
     Lines(40),
     2,
     1,
     {},
     {},
     1,
     1},
    {"ScrollDownTakesTheCursor",
     Lines(40),
     27,
     1,
     Keys({Ctrl('W')}),
     Lines(40),
     26,
     1,
     {},
     {},
     5,
     4},

    // The line that scrolls out of the window is written back after the window moved.
    {"ScrollUpWritesBackTheLineItLeaves",
     Lines(40),
     1,
     1,
     Keys({Del, Ctrl('Z'), Down, "x", Up, Home, "y"}),
     "1\r\nyL2\r\nxL3" + Lines(40).substr(10),
     2,
     2,
     {},
     {},
     1,
     2},

    // Deleting.
    {"BackspaceAtTextStart", "ab", 1, 1, Keys({BkSp}), "ab", 1, 1},
    {"BackspaceJoinsLines", "ab\r\ncd", 2, 1, Keys({BkSp}), "abcd", 1, 3},
    {"BackspaceInLine", "abc", 1, 3, Keys({BkSp}), "ac", 1, 2},
    {"BackspacePastEndMoves", "ab", 1, 5, Keys({BkSp}), "ab", 1, 4},
    {"CtrlBackspaceDeletesBack", "abc", 1, 4, Keys({CtrlBkSp}), "ab", 1, 3},
    {"DelInLine", "abc", 1, 2, Keys({Del}), "ac", 1, 2},
    {"CtrlGInLine", "abc", 1, 1, Keys({Ctrl('G')}), "bc", 1, 1},
    {"DelAtEndDoesNothing", "ab\r\ncd", 1, 3, Keys({Del}), "ab\r\ncd", 1, 3},
    {"DeleteWordAtEndPullsUp", "ab\r\ncd", 1, 5, Keys({Ctrl('T')}), "ab  cd", 1, 5},
    {"DeleteWordFromWordStart", "hello world", 1, 1, Keys({Ctrl('T')}), "world", 1, 1},
    {"DeleteWordInsideWord", "hello world", 1, 3, Keys({Ctrl('T')}), "heworld", 1, 3},
    {"DeleteWordFromBlank", "a   b", 1, 2, Keys({Ctrl('T')}), "ab", 1, 2},
    {"DeleteLineRemovesIt", "a\r\nbb\r\nc", 2, 2, Keys({Ctrl('Y')}), "a\r\nc", 2, 1},
    {"DeleteLastLineEmptiesIt", "a\r\nbb", 2, 2, Keys({Ctrl('Y')}), "a\r\n", 2, 1},
    {"DeleteLineDropsPendingChanges", "a\r\nbb\r\nc", 2, 1, Keys({"xyz", Ctrl('Y')}), "a\r\nc", 2,
     1},
    {"DeleteToLineEnd", "abcdef", 1, 3, Keys({Ctrl('Q'), "y"}), "ab", 1, 3},
    {"RestoreLine", "abc", 1, 1, Keys({"xy", Del, Ctrl('Q'), Ctrl('L')}), "abc", 1, 1},

    // Line breaks.
    {"EnterKeepsIndent", "  abc def", 1, 7, Keys({Enter}), "  abc\r\n  def", 2, 3},
    {"EnterAtColumn1OpensLineAbove", "abc", 1, 1, Keys({Enter}), "\r\nabc", 2, 1},
    {"EnterAtEndGoesToIndent", "  ab", 1, 5, Keys({Enter}), "  ab\r\n", 2, 3},
    {"EnterAtEndThenType", "  ab", 1, 5, Keys({Enter, "x"}), "  ab\r\n  x", 2, 4},
    {"EnterWithoutIndent", "  abc", 1, 6, Keys({Enter}), "  abc\r\n", 2, 1, {}, NoIndent()},
    {"EnterDropsBlanksBeforeBreak", "ab   cd", 1, 6, Keys({Enter}), "ab\r\ncd", 2, 1},
    {"EnterInOverwriteMode", "ab\r\ncd", 1, 2, Keys({Ins, Enter}), "ab\r\ncd", 2, 1},
    {"EnterInOverwriteOnLastLine", "ab", 1, 2, Keys({Ins, Enter}), "ab", 1, 1},

    // Typing.
    {"TypePastEndAddsBlanks", "", 1, 10, Keys({"x"}), "         x", 1, 11},
    {"BlankPastEndOnlyMoves", "", 1, 10, Keys({" "}), "", 1, 11},
    {"TypeInserts", "ac", 1, 2, Keys({"b"}), "abc", 1, 3},
    {"TypeOverwrites", "abc", 1, 2, Keys({Ins, "X"}), "aXc", 1, 3},
    {"OverwritePastEnd", "ab", 1, 5, Keys({Ins, "X"}), "ab  X", 1, 6},
    {"ToggleInsertWithCtrlV", "abc", 1, 2, Keys({Ctrl('V'), "X"}), "aXc", 1, 3},
    {"TypeAtColumn128", "", 1, 128, Keys({"x"}), "", 1, 128},
    {"FullLineTakesNoCharacter",
     std::string(127, 'a'),
     1,
     1,
     Keys({"b"}),
     std::string(127, 'a'),
     1,
     1,
     {},
     NoWrap()},
    {"UnboundKeysDoNothing", "abc", 1, 1, Keys({AltX, F5, Ctrl('L'), Ctrl('N'), ClickMiddle}),
     "abc", 1, 1},
    {"QThenDigitDropsBoth", "abc", 1, 3, Keys({Ctrl('Q'), "1"}), "abc", 1, 3},
    {"KAloneDoesNothing", "abc", 1, 1, Keys({Ctrl('K'), "s"}), "sabc", 1, 2},
    {"HighCharacterIsTyped", "", 1, 1, Keys({"\x84\xFF"}), "\x84\xFF", 1, 3},

    // Word wrap while typing.
    {"WrapMovesTheWord", kWords78, 1, 79, Keys({"d"}), Repeat("word ", 14) + "word\r\nabcd", 2, 5},
    {"WrapKeepsIndent", kIndented78, 1, 79, Keys({"g"}),
     "  " + Repeat("word ", 13) + "word\r\n  abcdefg", 2, 10},
    {"WrapWithCursorInsideTheWord", kWords78, 1, 78, Keys({"X"}),
     Repeat("word ", 14) + "word\r\nabXc", 2, 4},
    {"NoWrapWhenOff", kWords78, 1, 79, Keys({"d"}), kWords78 + "d", 1, 80, {}, NoWrap()},
    {"WrapAtSmallMargin", "aaa bbb", 1, 8, Keys({"c"}), "aaa\r\nbbbc", 2, 5, {}, Margin(5)},

    // Reformat.
    {"ReformatParagraph",
     "aa bb\r\ncc\r\ndd ee ff\r\n\r\nzz",
     1,
     1,
     Keys({Ctrl('B')}),
     "aa bb cc\r\ndd ee ff\r\n\r\nzz",
     3,
     1,
     {},
     Margin(10)},
    {"ReformatOnEmptyLineMovesDown", "a\r\n\r\nb", 2, 1, Keys({Ctrl('B')}), "a\r\n\r\nb", 3, 1},
    {"ReformatDropsBlankLine", "aa\r\n   \r\nbb\r\n\r\nx", 1, 1, Keys({Ctrl('B')}),
     "aa bb\r\n\r\nx", 2, 1},
    {"ReformatLastParagraphEndsAtItsEnd", "aa\r\nbb", 1, 1, Keys({Ctrl('B')}), "aa bb", 1, 6},
    {"ReformatLongLine", kWords99, 1, 1, Keys({Ctrl('B')}),
     Repeat("word ", 14) + "word\r\nword word word word word", 2, 25},
    {"ReformatAllLeavesOneLine", kWords99, 1, 1, Keys({AltR}), kWords99, 1, 1},
    {"ReformatAll", "aa\r\nbb\r\n\r\ncc\r\ndd\r\n\r\nee", 4, 1, Keys({AltR}),
     "aa bb\r\n\r\ncc dd\r\n\r\nee", 5, 1},

    // Tabs.
    {"TabPastEndMoves", "", 1, 1, Keys({Tab}), "", 1, 4},
    {"TabTwice", "", 1, 1, Keys({Tab, Tab}), "", 1, 7},
    {"TabFromColumn3", "", 1, 3, Keys({Tab}), "", 1, 4},
    {"TabFromColumn5", "", 1, 5, Keys({Tab}), "", 1, 7},
    {"TabInsertsBlanks", "abcdef", 1, 1, Keys({Tab}), "   abcdef", 1, 4},
    {"TabInOverwriteMoves", "abcdef", 1, 1, Keys({Ins, Tab}), "abcdef", 1, 4},
    {"TabStopsSilentlyAtMargin", "abcdefgh", 1, 1, Keys({Tab}), "abcdefgh", 1, 1, {}, Margin(10)},

    // The literal key.
    {"LiteralControlCharacter", "", 1, 1, Keys({Ctrl('P'), Ctrl('A')}), "\x01", 1, 2},
    {"LiteralEnterBreaksLine", "ab", 1, 2, Keys({Ctrl('P'), Enter}), "a\r\nb", 2, 1},
    {"LiteralLineFeedAndEofDoNothing", "", 1, 1, Keys({Ctrl('P'), Ctrl('J'), Ctrl('P'), Ctrl('Z')}),
     "", 1, 1},
    {"LiteralOffWithEqualAttributes",
     "ab",
     1,
     1,
     Keys({Ctrl('P'), Ctrl('D')}),
     "ab",
     1,
     2,
     {},
     SameAttrs()},

    // The line limit.
    {"LineLimitRefusesBreak", "a\r\nb", 1, 2, Keys({Enter}), "a\r\nb", 1, 2, {3}, LineLimit(2)},
    {"LineLimitRefusesWrap", "abcde", 1, 6, Keys({"f"}), "abcdef", 1, 7, {3}, LineLimit(1, 5)},
    {"OverlongLineIsBroken",
     std::string(200, 'x'),
     1,
     1,
     {},
     std::string(126, 'x') + "\r\n" + std::string(74, 'x'),
     1,
     1,
     {2}},
    {"OverlongLineBreaksAtLastBlank",
     std::string(100, 'a') + " " + std::string(99, 'b'),
     1,
     1,
     {},
     std::string(100, 'a') + "\r\n " + std::string(99, 'b'),
     1,
     1,
     {2}},
    {"OverlongLineBrokenDespiteLimit",
     std::string(200, 'x'),
     1,
     1,
     {},
     std::string(126, 'x') + "\r\n" + std::string(74, 'x'),
     1,
     1,
     {2, 4},
     LineLimit(1)},
    {"ReformatAboveLimitKeepsLines",
     "aaaa bbbb cccc dddd eeee",
     1,
     1,
     Keys({Ctrl('B')}),
     "aaaa bbbb\r\ncccc dddd\r\neeee",
     3,
     5,
     {4},
     LineLimit(2, 10)},
    {"JoinedLineTooLongIsBroken",
     std::string(100, 'a') + "\r\n" + std::string(100, 'b'),
     2,
     1,
     Keys({BkSp}),
     std::string(100, 'a') + std::string(26, 'b') + "\r\n" + std::string(74, 'b'),
     1,
     101,
     {2}},

    // A full buffer.
    {"BufferFullRefusesCharacter", "abc", 1, 1, Keys({"x"}), "abc", 1, 1, {1}, Buffer(6)},
    {"BufferFullRefusesBreak", "abc", 1, 2, Keys({Enter}), "abc", 1, 2, {1}, Buffer(6)},
    {"BufferFullRefusesTab", "abc", 1, 1, Keys({Tab}), "abc", 1, 1, {1}, Buffer(6)},
    {"BufferFullRefusesPullUp",
     "ab\r\ncd",
     1,
     5,
     Keys({Ctrl('T')}),
     "ab\r\ncd",
     1,
     5,
     {1},
     Buffer(9)},
    {"BufferFullRefusesWrap",
     "abcd efgh",
     1,
     10,
     Keys({"i"}),
     "abcd efghi",
     1,
     11,
     {1},
     Buffer(13, 8)},
    {"BufferFullStillDeletes", "abc", 1, 1, Keys({Del, "x"}), "xbc", 1, 2, {}, Buffer(6)},
    // A line of 300 characters that found no room for its break stays whole; the line
    // buffer holds its first 255, and a wrap of those must not lose the rest.
    // The full buffer refuses the wrap of the joined paragraph, and making the joined line
    // current breaks it where it was: the whole-text reformat stops instead of going round.
    {"ReformatAllStopsAtARefusedWrap",
     kTwoLinesFull,
     1,
     1,
     Keys({AltR}),
     kTwoLinesFull,
     1,
     1,
     {1, 2},
     Buffer(189, 121)},
    {"IndentRefusedOnALineThatStayedWhole",
     kIndented301,
     1,
     2,
     Keys({Enter}),
     kIndented301,
     1,
     2,
     {1, 1},
     Buffer(305)},
    {"DeleteToEndTakesAllOfALineThatStayedWhole",
     kSpaced300 + "\r\nnext",
     1,
     10,
     Keys({Ctrl('Q'), "y"}),
     "aaaa  aaa\r\nnext",
     1,
     10,
     {1},
     Buffer(309)},
    {"DeleteLastLineEmptiesALineThatStayedWhole",
     kSpaced300,
     1,
     10,
     Keys({Ctrl('Y')}),
     "",
     1,
     1,
     {1},
     Buffer(303)},
    {"WrapRefusedOnALineThatStayedWhole",
     kSpaced300,
     1,
     100,
     Keys({Ins, "X"}),
     kSpaced300.substr(0, 99) + "X" + kSpaced300.substr(100),
     1,
     101,
     {1, 1},
     Buffer(303)},
};

// Holds no state of its own; as a parameterised suite it makes every row a separate test, so one
// failing row does not hide the others.
class EditCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(EditCommand, DoesWhatItSays) {
  const CommandCase& c = GetParam();
  EditorHarness h(c.text, c.options);
  // The window's top is held both as a line number and as a position in the text. Both are set
  // here, since a row that starts scrolled, such as top 30, would otherwise begin with the two
  // disagreeing.
  h.memo.TopLine = c.top;
  h.memo.TopLinePos = FindLineStart(h.memo, c.top);
  h.memo.CurrentLine = c.line;
  h.memo.CurrentColumn = c.column;
  EXPECT_EQ(h.run(c.keys), cmd::Exit);
  // Read after run has returned, so changes still pending in the line being edited must have
  // reached the text by then.
  EXPECT_EQ(h.text(), c.expected);
  // The expected texts carry no end mark, so a lost or doubled one would not show in the
  // comparison above.
  EXPECT_TRUE(h.endsWithOneEof());
  EXPECT_EQ(h.memo.CurrentLine, c.endLine);
  EXPECT_EQ(h.memo.CurrentColumn, c.endColumn);
  // Compares whole lists: a missing, extra or reordered error fails the case, even when the text
  // came out right.
  EXPECT_EQ(h.errors, c.errors);
  // Lines count from 1, so 0 can never be a real top line and is free to mean that the row does
  // not care.
  if (c.endTop != 0) {
    EXPECT_EQ(h.memo.TopLine, c.endTop);
  }
  // The counts agree with the text.
  int pairs = 0;
  // Written as i + 1 < size because size() is unsigned: size() - 1 would wrap to a huge number for
  // the cases that expect an empty text.
  for (std::size_t i = 0; i + 1 < c.expected.size(); ++i) {
    // The comparison adds 1 or 0. A carriage return or line feed on its own is not a line break
    // and adds nothing.
    pairs += c.expected[i] == '\r' && c.expected[i + 1] == '\n';
  }
  // A break at the very end still opens a line: "a\r\n", left by DeleteLastLineEmptiesIt, has one
  // pair and counts as two lines. An empty text counts as one.
  EXPECT_EQ(h.memo.LineCount, pairs + 1);
}

// Names each test after its row instead of its index, as in
// KeyTable/EditCommand.DoesWhatItSays/LineEnd, so a case can be picked with a filter and keeps its
// name when rows are added above it.
INSTANTIATE_TEST_SUITE_P(KeyTable, EditCommand, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brixel::editor::test
