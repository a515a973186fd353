/*
 * Draws boxes, lines and text into the emulated text screen and compares single cells, each a
 * character plus an attribute byte, at 1-based column and row. Most cases first fill the screen
 * with a marker character, so a cell the drawing call should have left alone still shows the
 * marker. The drawing calls share only that screen: they clip at its edges and leave its cursor
 * where it was.
 */
#include "kit/screen_write.h"

#include <string>

#include "kit_fixture.h"

namespace brixel::kit {
namespace {

using ScreenWriteTest = KitTest;

struct BoxCase {
  int style;
  BoxPieces pieces;
};

TEST_F(ScreenWriteTest, BoxStylesDrawTheirPiecesAndLeaveTheInside) {
  // Pieces are listed as four corners, then horizontal, then vertical. Styles 1 to 4 select
  // line-drawing sets, style 0 draws spaces, and the other numbers here are used as the character
  // itself, so 219 gives six pieces of 219.
  const BoxCase cases[] = {
      {0, {32, 32, 32, 32, 32, 32}},         {1, {218, 191, 192, 217, 196, 179}},
      {2, {201, 187, 200, 188, 205, 186}},   {3, {214, 183, 211, 189, 196, 186}},
      {4, {213, 184, 212, 190, 205, 179}},   {7, {7, 7, 7, 7, 7, 7}},
      {219, {219, 219, 219, 219, 219, 219}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    // Refilling on every pass keeps the previous style's box from satisfying the checks of this
    // one.
    platform::pc().screen.fill({'x', 0x07});
    DrawBox({3, 2, 8, 5}, {Colour::Yellow, Colour::Blue}, c.style);
    // The foreground goes in the low four bits and the background above them: 1 * 16 + 14 = 0x1E.
    const Attr a = MakeAttr(14, 1);
    EXPECT_EQ(At(3, 2), (platform::Cell{c.pieces.topLeft, a}));
    EXPECT_EQ(At(8, 2), (platform::Cell{c.pieces.topRight, a}));
    EXPECT_EQ(At(3, 5), (platform::Cell{c.pieces.bottomLeft, a}));
    EXPECT_EQ(At(8, 5), (platform::Cell{c.pieces.bottomRight, a}));
    EXPECT_EQ(At(5, 2), (platform::Cell{c.pieces.horizontal, a}));
    EXPECT_EQ(At(5, 5), (platform::Cell{c.pieces.horizontal, a}));
    EXPECT_EQ(At(3, 4), (platform::Cell{c.pieces.vertical, a}));
    EXPECT_EQ(At(8, 3), (platform::Cell{c.pieces.vertical, a}));
    EXPECT_EQ(At(5, 3), (platform::Cell{'x', 0x07}));  // inside untouched
    EXPECT_EQ(At(9, 3), (platform::Cell{'x', 0x07}));  // outside untouched
  }
}

TEST_F(ScreenWriteTest, FilledBoxClearsTheInside) {
  platform::pc().screen.fill({'x', 0x07});
  DrawFilledBox({1, 1, 80, 3}, {Colour::White, Colour::Blue}, 2);
  EXPECT_EQ(At(1, 1).ch, 201);
  EXPECT_EQ(At(80, 3).ch, 188);
  // Columns 2 to 79 are the 78 cells between the two borders.
  EXPECT_EQ(Row(2, 2, 79), std::string(78, ' '));
  EXPECT_EQ(At(40, 2).attr, 0x1F);
  EXPECT_EQ(At(1, 4).ch, 'x');
}

TEST_F(ScreenWriteTest, LineStylesAndReversedEnds) {
  struct LineCase {
    int style;
    std::uint8_t horizontal;
    std::uint8_t vertical;
  };
  // Styles 1, 3, 6 and 8 share the single line and 2, 4, 7 and 9 the double one. Style 5 belongs
  // to neither group and is drawn as character 5, like 65 and 250.
  const LineCase cases[] = {{0, 32, 32},   {1, 196, 179}, {3, 196, 179},  {6, 196, 179},
                            {8, 196, 179}, {2, 205, 186}, {4, 205, 186},  {7, 205, 186},
                            {9, 205, 186}, {5, 5, 5},     {65, 'A', 'A'}, {250, 250, 250}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    platform::pc().screen.fill({'x', 0x07});
    // The larger coordinate is passed first on purpose: the ends must be put in order before
    // drawing, or nothing would appear.
    DrawHorizontalLine(12, 10, 3, {Colour::Black, Colour::LightGrey},
                       c.style);  // drawn from 10 to 12
    EXPECT_EQ(At(9, 3).ch, 'x');
    EXPECT_EQ(At(10, 3), (platform::Cell{c.horizontal, 0x70}));
    EXPECT_EQ(At(12, 3), (platform::Cell{c.horizontal, 0x70}));
    EXPECT_EQ(At(13, 3).ch, 'x');
    DrawVerticalLine(30, 8, 6, {Colour::Black, Colour::LightGrey}, c.style);  // drawn from 6 to 8
    EXPECT_EQ(At(30, 5).ch, 'x');
    EXPECT_EQ(At(30, 6), (platform::Cell{c.vertical, 0x70}));
    EXPECT_EQ(At(30, 8), (platform::Cell{c.vertical, 0x70}));
    EXPECT_EQ(At(30, 9).ch, 'x');
  }
}

TEST_F(ScreenWriteTest, TextIsClippedAtColumn80AndOffScreenRows) {
  platform::pc().screen.fill({'.', 0x07});
  // Columns 76 to 80 leave room for five characters, so F, G and H are dropped.
  PutText(76, 3, {Colour::White, Colour::Black}, "ABCDEFGH");
  EXPECT_EQ(Row(3, 76, 80), "ABCDE");
  EXPECT_EQ(Row(4, 1, 3), "...");  // nothing spills into the next row
  PutText(1, 5, {Colour::White, Colour::Black}, std::string(90, 'Z'));
  EXPECT_EQ(Row(5), std::string(80, 'Z'));
  EXPECT_EQ(Row(6, 1, 1), ".");
  PutText(1, 0, {Colour::White, Colour::Black}, "off");
  PutText(1, 26, {Colour::White, Colour::Black}, "off");
  DrawBox({70, 20, 90, 30}, {Colour::LightGrey, Colour::Black}, 1);
  EXPECT_EQ(At(70, 20).ch, 218);
  // The right edge at column 90 is off the screen, so column 80 holds a piece of the top line and
  // not a corner.
  EXPECT_EQ(At(80, 20).ch, 196);
  ClearArea({75, 1, 95, 1}, {Colour::Black, Colour::LightGrey});
  EXPECT_EQ(Row(1, 75, 80), "      ");
  EXPECT_EQ(At(80, 1).attr, 0x70);
  EXPECT_EQ(At(1, 2).ch, '.');
}

TEST_F(ScreenWriteTest, CentredColumns) {
  // The start column is 40 minus half the length, rounded down: 23 characters give 40 - 11 = 29,
  // and two give 40 - 1 = 39.
  WriteCentred(5, {Colour::White, Colour::Black}, "Cannot Copy directories");
  EXPECT_EQ(Row(5, 29, 51), "Cannot Copy directories");
  EXPECT_EQ(At(28, 5).ch, ' ');
  WriteCentred(6, {Colour::White, Colour::Black}, "AB");
  EXPECT_EQ(Row(6, 39, 40), "AB");
  WriteCentred(7, {Colour::White, Colour::Black}, std::string(80, 'W'));  // would start at column 0
  EXPECT_EQ(Row(7), std::string(80, 'W'));

  // The span has 79 columns and 76 of them are spare; half of those go to the left, so the text
  // starts at 1 + 38 = 39.
  WriteCentredBetween(1, 79, 2, {Colour::White, Colour::Black}, "abc");
  EXPECT_EQ(Row(2, 39, 41), "abc");
  WriteCentredBetween(10, 13, 3, {Colour::White, Colour::Black},
                      "LONGER");  // longer than the span: at x1
  EXPECT_EQ(Row(3, 10, 15), "LONGER");
  WriteCentredBetween(10, 13, 4, {Colour::White, Colour::Black}, "FOUR");
  EXPECT_EQ(Row(4, 10, 13), "FOUR");
}

TEST_F(ScreenWriteTest, AttributesAndTheCursorStays) {
  auto& s = platform::pc().screen;
  s.cursorColumn = 7;
  s.cursorRow = 9;
  PutText(1, 1, {Colour::Yellow, Colour::Red}, "a");
  // The attribute is stored as given, including its top bit, which the colour pairs used here do
  // not set.
  WriteWithAttr(2, 1, 0x8A, "b");
  ClearArea({1, 2, 3, 2}, {Colour::Blue, Colour::LightGrey});
  DrawFilledBox({10, 10, 20, 15}, {Colour::LightGrey, Colour::Blue}, 1);
  DrawHorizontalLine(1, 80, 20, {Colour::LightGrey, Colour::Black}, 2);
  WriteCentred(21, {Colour::LightGrey, Colour::Black}, "x");
  EXPECT_EQ(At(1, 1).attr, 0x4E);
  EXPECT_EQ(At(2, 1), (platform::Cell{'b', 0x8A}));
  EXPECT_EQ(At(2, 2).attr, 0x71);
  EXPECT_EQ(s.cursorColumn, 7);
  EXPECT_EQ(s.cursorRow, 9);
}

}  // namespace
}  // namespace brixel::kit
