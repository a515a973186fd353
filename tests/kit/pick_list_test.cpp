/*
 * Feeds queued keys to a pick list that can scroll and tag, then checks where the box and bar
 * stand, what is tagged and which result comes back. Show runs ShowPickList with the fixture's
 * settings and replaces the stored result, so keys are queued and settings changed before it.
 * Settings stay changed for later Show calls in the same test. The box remains on the screen after
 * the list ends, which lets the tests read positions from the cells.
 */
#include "kit/pick_list.h"

#include <string>
#include <vector>

#include "kit/strings.h"
#include "kit_fixture.h"
#include "platform/machine.h"

namespace brixel::kit {
namespace {

class PickListTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // The defaults depend on the screen's video mode, so they are taken only after the base SetUp
    // has put the fake platform in place.
    settings = PickListDefaults();
  }
  PickListSettings& Settings() { return settings; }
  const PickListResult& Result() { return result; }
  void Show(std::span<const std::string> items, int itemLen) {
    result = ShowPickList(items, itemLen, settings);
  }
  // Names count from 1 like Chosen, so Chosen 11 is ITEM11.
  static std::vector<std::string> Numbered(int n) {
    std::vector<std::string> items;
    for (int i = 1; i <= n; ++i) items.push_back("ITEM" + std::to_string(i));
    return items;
  }

  PickListSettings settings;
  PickListResult result;
};

TEST_F(PickListTest, DefaultsFollowTheScreen) {
  const PickListSettings& o = Settings();
  EXPECT_EQ(o.Column, 0);
  EXPECT_EQ(o.Row, 0);
  EXPECT_TRUE(o.LeftAnchored);
  EXPECT_EQ(o.Rows, 0);
  EXPECT_EQ(o.Width, 0);
  EXPECT_TRUE(o.AllowEsc);
  EXPECT_EQ(o.BoxStyle, 1);
  EXPECT_EQ(o.SpareColour, Colour::White);
  EXPECT_EQ(o.LeftMark, 16);
  EXPECT_EQ(o.RightMark, 17);
  EXPECT_EQ(o.TagMark, 251);
  EXPECT_TRUE(o.AllowTag);
  EXPECT_EQ(o.ExitKeys, (KeySet{key::Enter}));
  EXPECT_EQ(o.TagKeys, (KeySet{key::Space}));
  ASSERT_TRUE(o.KeyHook);
  struct Colours {
    platform::VideoMode mode;
    std::array<int, 6> borderBodyHighlight;  // BorderFg, BorderBg, BodyBg, BodyFg, HighlightFg, Bg
  };
  for (const Colours& c : {Colours{platform::VideoMode::Colour, {14, 1, 1, 7, 15, 4}},
                           Colours{platform::VideoMode::BlackWhite, {14, 1, 1, 7, 15, 4}},
                           Colours{platform::VideoMode::Mono, {15, 0, 0, 7, 15, 0}}}) {
    platform::pc().screen.mode = c.mode;
    // o refers to settings, so the checks below see these new defaults. They have to be fetched
    // again because the mode is read when PickListDefaults runs.
    settings = PickListDefaults();
    const std::array<int, 6> got{ColourNumber(o.BorderFg),    ColourNumber(o.BorderBg),
                                 ColourNumber(o.BodyBg),      ColourNumber(o.BodyFg),
                                 ColourNumber(o.HighlightFg), ColourNumber(o.HighlightBg)};
    EXPECT_EQ(got, c.borderBodyHighlight) << static_cast<int>(c.mode);
  }
}

TEST_F(PickListTest, BoxPlacedByColumnAnchorAndRow) {
  struct Case {
    int column;
    bool leftAnchored;
    int row;
    // The 12 columns are the 6 of text plus two marks, the tag column, a blank and two borders.
    // Column 0 centres the box, (80 - 12) / 2 = 34. When not left-anchored, the column is the
    // right edge, 30 - 12 + 1 = 19. From row 23 two lines would need row 26, so the box keeps its
    // top and shows one line.
    int left, top, right, bottom;
  };
  // "ONE", "THREE": text width 6 (the longest + 1), a box 12 wide, two lines.
  for (const Case& c : {Case{0, true, 0, 34, 7, 45, 10}, Case{10, true, 3, 10, 3, 21, 6},
                        Case{30, false, 0, 19, 7, 30, 10}, Case{5, true, 23, 5, 23, 16, 25}}) {
    // The dots wipe the previous case's box and make a cell outside the new one recognisable.
    platform::pc().screen.fill({'.', 0x07});
    Settings().Column = static_cast<std::uint8_t>(c.column);
    Settings().LeftAnchored = c.leftAnchored;
    Settings().Row = static_cast<std::uint8_t>(c.row);
    Keys({"Enter"});
    Show(std::vector<std::string>{"ONE", "THREE"}, 12);
    EXPECT_EQ(At(c.left, c.top).ch, 218) << c.column;
    EXPECT_EQ(At(c.left, c.top).attr, 0x1E) << c.column;
    EXPECT_EQ(At(c.right, c.bottom).ch, 217) << c.column;
    EXPECT_EQ(At(c.left - 1, c.top).ch, '.') << c.column;
    // The current line: mark, tag column, blank, the text in 6, mark; the next one plain.
    EXPECT_EQ(Row(c.top + 1, c.left + 1, c.right - 1), "\x10  ONE   \x11") << c.column;
    EXPECT_EQ(At(c.left + 1, c.top + 1).attr, 0x4F) << c.column;
    // False only for the box cut to one line, which has no second item to check.
    if (c.bottom - c.top > 3) {
      EXPECT_EQ(Row(c.top + 2, c.left + 1, c.right - 1), "   THREE  ") << c.column;
      EXPECT_EQ(At(c.left + 1, c.top + 2).attr, 0x17) << c.column;
    }
  }
}

TEST_F(PickListTest, WidthAndItemLengthCutTheText) {
  Settings().Width = 3;
  Keys({"Enter"});
  Show(std::vector<std::string>{"ABCDEFGH"}, 5);
  // Items cut to 5, shown in 3; the box 9 wide, centred.
  EXPECT_EQ(Row(8, 36, 42), "\x10  ABC\x11");
  EXPECT_EQ(At(35, 7).ch, 218);
  EXPECT_EQ(At(43, 7).ch, 191);
}

// PgDn and PgUp move the bar and the window together by the ten lines shown. From 21 a third PgDn
// would reach 31, so the bar stops at 30 and the window stays at 30 - 10 + 1 = 21. Single steps
// scroll only when the bar leaves the window: ten Down from item 1 reach 11 and show 2 to 11, and
// ten Up from 30 reach 20 and show 20 to 29.
TEST_F(PickListTest, KeysMoveTheBarInAListThatScrolls) {
  struct Case {
    std::vector<const char*> keys;
    int chosen;
    int first;  // the item on the box's first line
  };
  // 30 items, 10 lines; the text from column 37.
  const std::vector<Case> cases = {
      {{"PgDn"}, 11, 11},
      {{"PgDn", "PgDn"}, 21, 21},
      {{"PgDn", "PgDn", "PgDn"}, 30, 21},
      {{"End", "PgUp"}, 20, 11},
      {{"Down", "Down", "PgUp"}, 1, 1},
      {{"End", "Down"}, 30, 21},  // no wrap while the list scrolls
      {{"Up"}, 1, 1},
      {{"End", "Home"}, 1, 1},
      {{"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down"}, 11, 2},
      {{"End", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up"}, 20, 20},
  };
  const auto items = Numbered(30);
  for (const Case& c : cases) {
    for (const char* k : c.keys) Keys({k});
    Keys({"Enter"});
    Show(items, 10);
    EXPECT_EQ(Result().Chosen, c.chosen) << c.keys.size() << " " << c.keys[0];
    // The result does not tell how far the list scrolled, so the first line is read from the
    // screen. Comparing 7 columns, blanks included, keeps ITEM1 apart from ITEM11.
    EXPECT_EQ(Row(8, 37, 43), JustifyLeft("ITEM" + std::to_string(c.first), 7)) << c.chosen;
    EXPECT_EQ(Result().LastKey, key::Enter);
  }
}

TEST_F(PickListTest, ScrollMarksOnTheRightFrame) {
  // 30 items, 10 lines: box 35..45 by 7..18.
  Keys({"PgDn", "Enter"});
  Show(Numbered(30), 10);
  // After PgDn the window shows items 11 to 20 on rows 8 to 17. Items are hidden on both sides, so
  // both marks replace the frame character.
  EXPECT_EQ(At(45, 8).ch, 24);
  EXPECT_EQ(At(45, 17).ch, 25);
  EXPECT_EQ(At(45, 8).attr, 0x1E);
  Keys({"End", "Enter"});
  Show(Numbered(30), 10);
  EXPECT_EQ(At(45, 8).ch, 24);
  EXPECT_EQ(At(45, 17).ch, 179);  // the whole end shows: the frame again
  Keys({"Enter"});
  Show(Numbered(10), 10);  // fits: no marks
  EXPECT_EQ(At(45, 8).ch, 179);
  EXPECT_EQ(At(45, 17).ch, 179);
}

// With every item visible, Up from the first goes to the last and Down from the last to the first,
// unlike in a list that scrolls. A page key has no full page to move and stops at the end.
TEST_F(PickListTest, AListThatFitsWrapsAndPagesToItsEnds) {
  struct Case {
    std::vector<const char*> keys;
    int chosen;
  };
  for (const Case& c : std::vector<Case>{{{"Up"}, 3},
                                         {{"Down", "Down", "Down"}, 1},
                                         {{"PgDn"}, 3},
                                         {{"PgDn", "PgUp"}, 1},
                                         {{"Down", "=x", "F2"}, 2}}) {
    for (const char* k : c.keys) k[0] == '=' ? Text(k + 1) : Keys({k});
    Keys({"Enter"});
    Show(Numbered(3), 10);
    EXPECT_EQ(Result().Chosen, c.chosen) << c.keys[0];
    // x and F2 have no meaning here and are passed over silently, where the line editor would
    // beep.
    EXPECT_EQ(BeepCount(), 0u);
  }
}

TEST_F(PickListTest, TagKeysEscAndTheKeyHook) {
  // Space tags the current item and shows the mark; Esc ends with the tags kept.
  Keys({"Space", "Down", "Space", "Space", "Down", "Space", "Esc"});
  // Space toggles: item 2 gets it twice and ends untagged, while 1 and 3 stay tagged. Tags is
  // indexed by item number from 1, and Chosen reports the bar's item even after Esc.
  Show(Numbered(3), 10);
  EXPECT_EQ(At(36, 8).ch, 251);
  EXPECT_EQ(At(36, 9).ch, ' ');
  EXPECT_TRUE(Result().Tags[1]);
  EXPECT_FALSE(Result().Tags[2]);
  EXPECT_TRUE(Result().Tags[3]);
  EXPECT_EQ(Result().LastKey, key::Esc);
  EXPECT_EQ(Result().Chosen, 3);

  // Without AllowTag Space does nothing; without AllowEsc neither do Esc and the right
  // button. The hook turns "q" into Enter and swallows "x"; LastKey is the hook's key.
  Settings().AllowTag = false;
  Settings().AllowEsc = false;
  std::vector<int> seen;
  // The hook gets each key before the list acts on it and may change it; 0 makes the list ignore
  // the key.
  Settings().KeyHook = [&seen](KeyCode& k, int current) {
    seen.push_back(current);
    if (k == 'x') k = 0;
    if (k == 'q') k = key::Enter;
  };
  Keys({"Space", "Esc", "Down"});
  Text("xq");
  Show(Numbered(3), 10);
  EXPECT_FALSE(Result().Tags[1]);
  EXPECT_EQ(Result().Chosen, 2);
  EXPECT_EQ(Result().LastKey, key::Enter);
  // Space, Esc and Down are seen with item 1 current, then x and q with item 2, as Down has moved
  // the bar by then. The hook sees Space and Esc although both are switched off.
  EXPECT_EQ(seen, (std::vector<int>{1, 1, 1, 2, 2}));
}

TEST_F(PickListTest, NoItemDrawsNothingAndEndsAsLeft) {
  platform::pc().screen.fill({'.', 0x07});
  const auto before = platform::pc().screen.cells;
  Keys({"Enter"});  // stays unread
  // The call returns without waiting for a key, so the Enter is still queued. Chosen 0 can't be
  // mistaken for an item, and LastKey is Esc though none was pressed, so a caller that tests for
  // Esc covers the empty list as well.
  Show({}, 10);
  EXPECT_EQ(platform::pc().screen.cells, before);
  EXPECT_EQ(Result().Chosen, 0);
  EXPECT_EQ(Result().LastKey, key::Esc);
  EXPECT_EQ(backend->events.size(), 1u);
}

}  // namespace
}  // namespace brixel::kit
