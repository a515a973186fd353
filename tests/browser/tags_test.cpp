/*
 * Tags files in an open picker through ToggleTag, TagAllFiles and UntagAllFiles, and checks that
 * the places that record a tag agree: the slot list in the program state, the Mark of the entry's
 * node, the cells on the screen and the flag passed on through the record hooks. Some tests open
 * the picker with the status line hook, so that the label drawn over the window can be compared
 * with what lay there before.
 */
#include "browser/tags.h"

#include <map>
#include <vector>

#include "commands_test_fixture.h"

namespace brixel::browser {
namespace {

using TagsTest = cmdtest::CommandTest;

constexpr std::string_view kLabel = " FILES ARE MARKED ";

// The drawing records' Marked flags as the database would keep them.
struct FakeRecords {
  std::map<std::string, bool> marked;
  // Both hooks capture this object, so it must outlive them. The first adds a name it does not
  // know; the second, for all records, changes only names already there, which is why a test
  // enters a name beforehand.
  RecordMarks hooks() {
    return {[this](std::string_view n, bool m) { marked[std::string(n)] = m; },
            [this](bool m) {
              for (auto& [name, flag] : marked) flag = m;
            }};
  }
};

// Slots are numbered from 1, and an untagged slot inside the count appears as NIL.
std::vector<std::string> Slots(const SelectorState& p) {
  std::vector<std::string> v;
  for (int i = 1; i <= p.TagCount; ++i) v.push_back(p.TagList[i].Name.str());
  return v;
}

// The panel hook keeps the pointer, so the vector must last as long as the picker may call it.
// Without a vector that hook stays unset.
PickerHooks WithStatusLine(std::vector<std::string>* panelCalls = nullptr) {
  PickerHooks h;
  h.showMarkedStatus = DrawMarkedStatus;
  if (panelCalls)
    h.showDescriptionPanel = [panelCalls](BrowserState&, std::string_view n) {
      panelCalls->emplace_back(n);
    };
  return h;
}

TEST_F(TagsTest, TabTagsAndUntagsWithTheBlinkingCellAndTheStatusLine) {
  for (bool panel : {false, true}) {
    program.PanelMode = panel;
    program.Options.Top = panel ? 10 : 1;
    program.Options.Rows = panel ? 10 : 19;
    File("A.DWG");
    File("B.DWG");
    std::vector<std::string> panelCalls;
    BrowserState& s = Open("*.DWG", WithStatusLine(&panelCalls));
    // The status row lies four below Options.Top: 1 + 4 = 5, or 10 + 4 = 14 with the panel.
    const int row = panel ? 14 : 5;
    const std::string separator = Row(row, 31, 48);
    FakeRecords records;
    records.marked["B.DWG"] = false;

    s.Current = IndexOf("B.DWG");
    ToggleTag(s, records.hooks());
    EXPECT_EQ(Slots(program), std::vector<std::string>{"B.DWG"});
    EXPECT_EQ(NodeAt(s, s.Current).Mark, 1);
    // 0x8A is the blink bit 0x80 with light green on black.
    EXPECT_EQ(At(EntryColumn(s, s.Current) + 1, EntryRow(s, s.Current)).attr, 0x8A);
    EXPECT_EQ(Row(row, 31, 48), kLabel);
    // 0xCF blinks as well: 0x80, red background 0x40 and white text 0x0F.
    EXPECT_EQ(At(31, row).attr, 0xCF);
    EXPECT_TRUE(records.marked["B.DWG"]);
    panelCalls.clear();

    ToggleTag(s, records.hooks());
    EXPECT_EQ(program.TagCount, 0);
    EXPECT_EQ(NodeAt(s, s.Current).Mark, 0);
    EXPECT_FALSE(records.marked["B.DWG"]);
    // The label gives way to the separator it was written over.
    EXPECT_EQ(Row(row, 31, 48), separator);
    EXPECT_EQ(At(31, row).attr, MakeAttr(program.Options.Box()));
    // With nothing tagged the panel shows the file again.
    ASSERT_FALSE(panelCalls.empty());
    EXPECT_EQ(panelCalls.back(), "B.DWG");
    EXPECT_EQ(program.WorkPath, "B.DWG");
  }
}

TEST_F(TagsTest, LabelOverANarrowWindowGivesBackFrameAndScreenBehind) {
  program.Options.Columns = 1;  // the window spans columns 32..47 only
  File("A.DWG");
  // The 18 character label reaches one column past each side of the 16 column window. The # fill
  // makes the cells behind it recognisable, so the last check fails unless the screen behind comes
  // back.
  platform::pc().screen.fill({'#', 0x1E});
  BrowserState& s = Open("*.DWG", WithStatusLine());
  const std::string before = Row(5, 31, 48);
  ToggleTag(s);
  EXPECT_EQ(Row(5, 31, 48), kLabel);
  ToggleTag(s);
  EXPECT_EQ(Row(5, 31, 48), before);
  EXPECT_EQ(At(31, 5), (platform::Cell{'#', 0x1E}));
}

TEST_F(TagsTest, TabOnADirectoryRefusesAndTagsNothing) {
  Dir("SUB");
  File("A.DWG");
  BrowserState& s = Open("*.DWG", WithStatusLine());
  s.Current = IndexOf("SUB");
  ASSERT_GT(s.Current, 0);
  program.OperationLabel = "Mark";
  const auto screen = platform::pc().screen.cells;
  // The refusal waits for a key; the snapshot is taken by the console read's present.
  Text("x");
  ToggleTag(s);
  EXPECT_EQ(program.TagCount, 0);
  EXPECT_FALSE(program.ProceedFlag);
  EXPECT_EQ(NodeAt(s, s.Current).Mark, 0);
  EXPECT_EQ(platform::pc().screen.cells, screen);
  EXPECT_FALSE(kit::ScreenSlotInUse(8));
  EXPECT_TRUE(backend->events.empty());
}

TEST_F(TagsTest, UntaggingLeavesNilSlotsThatTheCountDropsFromTheEnd) {
  for (const char* n : {"P1.DWG", "P2.DWG", "P3.DWG"}) File(n);
  BrowserState& s = Open();
  for (const char* n : {"P1.DWG", "P2.DWG", "P3.DWG"}) {
    s.Current = IndexOf(n);
    ToggleTag(s);
  }
  EXPECT_EQ(Slots(program), (std::vector<std::string>{"P1.DWG", "P2.DWG", "P3.DWG"}));
  // P3 is last, so the count falls to 2. P1 is not, so its slot turns to NIL and P2 keeps slot 2.
  // Removing P2 then drops the NIL before it as well, and the count goes from 2 to 0.
  s.Current = IndexOf("P3.DWG");
  ToggleTag(s);
  EXPECT_EQ(Slots(program), (std::vector<std::string>{"P1.DWG", "P2.DWG"}));
  s.Current = IndexOf("P1.DWG");
  ToggleTag(s);
  EXPECT_EQ(Slots(program), (std::vector<std::string>{"NIL", "P2.DWG"}));
  s.Current = IndexOf("P2.DWG");
  ToggleTag(s);
  EXPECT_EQ(program.TagCount, 0);
  // The next tag starts again at slot 1.
  ToggleTag(s);
  EXPECT_EQ(Slots(program), std::vector<std::string>{"P2.DWG"});
}

TEST_F(TagsTest, NinetySlotsAtMostFromTabAndAltM) {
  program.Options.Columns = 2;
  // Sorted by name: their creation order does not matter.
  for (int i = 1; i <= 95; ++i) std::ofstream(Host("F" + std::to_string(100 + i) + ".DWG"));
  // A directory that matches the mask, to show that it is not tagged.
  Dir("SUB.DWG");
  BrowserState& s = Open();
  // A mark set by Tab on a file past the 90th ...
  s.Current = IndexOf("F195.DWG");
  ToggleTag(s);
  ASSERT_EQ(program.TagCount, 1);
  FakeRecords records;
  records.marked["F101.DWG"] = false;
  auto& tones = platform::pc().tones;
  tones.clear();
  // The list is filled anew from the first file: slot 1 held F195.DWG and now holds F101.DWG, and
  // of the 95 files F101 to F190 fit.
  TagAllFiles(s, records.hooks());
  // One refusal beep for the five that did not fit.
  ASSERT_EQ(tones.size(), 1u);
  EXPECT_EQ(tones[0].hz, 500);
  EXPECT_EQ(program.TagCount, 90);
  EXPECT_EQ(program.TagList[1].Name, "F101.DWG");
  EXPECT_EQ(program.TagList[90].Name, "F190.DWG");
  EXPECT_EQ(NodeAt(s, IndexOf("F190.DWG")).Mark, 1);
  EXPECT_EQ(NodeAt(s, IndexOf("F191.DWG")).Mark, 0);
  // ... goes: the file is not in the list.
  EXPECT_EQ(NodeAt(s, IndexOf("F195.DWG")).Mark, 0);
  EXPECT_EQ(NodeAt(s, IndexOf("SUB.DWG")).Mark, 0);
  EXPECT_TRUE(records.marked["F101.DWG"]);

  // Tab cannot add a 91st, and says so.
  s.Current = IndexOf("F193.DWG");
  tones.clear();
  ToggleTag(s);
  EXPECT_EQ(tones.size(), 1u);
  EXPECT_EQ(program.TagCount, 90);
  EXPECT_EQ(NodeAt(s, s.Current).Mark, 0);
  EXPECT_FALSE(AddTag(program, "X.DWG"));
  EXPECT_EQ(program.TagList[90].Name, "F190.DWG");
}

TEST_F(TagsTest, AltUClearsEveryTagAndKeepsTheBar) {
  for (const char* n : {"A.DWG", "B", "C.DWG"}) File(n);
  BrowserState& s = Open("*.*", WithStatusLine());
  s.Current = IndexOf("B");
  TagAllFiles(s);
  EXPECT_EQ(Row(5, 31, 48), kLabel);
  FakeRecords records;
  // TagAllFiles above ran without record hooks, so the flag is set by hand for the untagging to
  // clear.
  records.marked["A.DWG"] = true;
  UntagAllFiles(s, records.hooks());
  EXPECT_EQ(program.TagCount, 0);
  for (int i = 1; i <= s.EntryCount; ++i) EXPECT_EQ(NodeAt(s, i).Mark, 0);
  EXPECT_FALSE(records.marked["A.DWG"]);
  EXPECT_NE(Row(5, 31, 48), kLabel);
  // The bar is drawn on B, with its bare name.
  const int col = EntryColumn(s, s.Current) + 1;
  EXPECT_EQ(At(col, EntryRow(s, s.Current)).attr, MakeAttr(program.Options.Bar()));
  EXPECT_EQ(Row(EntryRow(s, s.Current), col, col + 1), "B ");
}

}  // namespace
}  // namespace brixel::browser
