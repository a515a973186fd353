/*
 * Checks the text of a list line in each view, column by column, from hand-built entries. Packed
 * and Entry make a FileEntry without touching the disk, and the plain tests pass it to the single
 * formatters. The last test goes through FormatListLine, which chooses among those formatters by
 * LongView in the state and DescriptionView in program, and gives way to a selector's own line.
 */
#include "browser/list_line.h"

#include <gtest/gtest.h>

#include <string>

#include "picker_test_support.h"

namespace brixel::browser::testing {
namespace {

// Packed DOS date and time.
std::int32_t Packed(int year, int month, int day, int hour, int minute) {
  // From the top: seven bits of years since 1980, four of month, five of day, five of hour and six
  // of minute; the low five, for seconds, stay 0. March 7, 1994, 12:30 gives 0x1C6763C0. The
  // shifts are unsigned because a year from 2044 on reaches the sign bit.
  const auto v =
      (static_cast<std::uint32_t>(year - 1980) << 25) | (static_cast<std::uint32_t>(month) << 21) |
      (static_cast<std::uint32_t>(day) << 16) | (static_cast<std::uint32_t>(hour) << 11) |
      (static_cast<std::uint32_t>(minute) << 5);
  return static_cast<std::int32_t>(v);
}

FileEntry Entry(const char* name, const char* ext, std::uint8_t attr = 0x20, std::int32_t size = 0,
                std::int32_t time = 0) {
  FileEntry e;
  e.Name = name;
  e.Ext = ext;
  e.Attr = attr;
  e.Size = size;
  e.Time = time;
  return e;
}

TEST(ListLine, AttributeLetters) {
  // Each letter has a fixed place, blank when its bit is clear: 0x21 is 0x01 for R and 0x20 for A,
  // with two blanks between. The directory bit 0x10 has no letter.
  EXPECT_EQ(FormatAttributes(0x21), "R  A");
  EXPECT_EQ(FormatAttributes(0x00), "    ");
  EXPECT_EQ(FormatAttributes(0x10), "    ");
  EXPECT_EQ(FormatAttributes(0x27), "RHSA");
  EXPECT_EQ(FormatAttributes(0x06), " HS ");
  EXPECT_TRUE(IsDirectory(0x10));
  // 0x12 is a hidden directory: the bit is tested, not the whole value.
  EXPECT_TRUE(IsDirectory(0x12));
  EXPECT_FALSE(IsDirectory(0x20));
}

TEST(ListLine, ShortViewNameColumn) {
  // The column is 12 wide, for 8 + 1 + 3 characters, and the dot appears only with an extension.
  EXPECT_EQ(ShortViewText(Entry("A", "DWG")), "A.DWG       ");
  EXPECT_EQ(ShortViewText(Entry("README", "")), "README      ");
  EXPECT_EQ(ShortViewText(Entry("..", "", 0x10)), "..          ");
  EXPECT_EQ(ShortViewText(Entry("PROJ", "1", 0x10)), "PROJ.1      ");
}

TEST(ListLine, DateViewTexts) {
  struct Case {
    FileEntry entry;
    const char* text;
  };
  // The size ends at column 20 and has eight places, so 123456789 keeps just its first eight
  // digits. Unlike the short view, a file without an extension keeps its dot and a directory loses
  // its extension. Hours after 12 drop by 12, so 13:05 is 1:05p, but hour 0 stays 0.
  const Case cases[] = {
      {Entry("A", "DWG", 0x20, 1234, Packed(1994, 3, 7, 12, 30)),
       "A.DWG           1234    Mar 07,1994    12:30p     A"},
      {Entry("README", "", 0x21, 5, Packed(2001, 12, 31, 0, 15)),
       "README.            5    Dec 31,2001     0:15a  R  A"},
      {Entry("LATE", "TXT", 0x00, 99999999, Packed(1980, 1, 1, 23, 59)),
       "LATE.TXT    99999999    Jan 01,1980    11:59p      "},
      {Entry("AFTER", "", 0x00, 7, Packed(1999, 6, 9, 13, 5)),
       "AFTER.             7    Jun 09,1999     1:05p      "},
      {Entry("BIG", "", 0x00, 123456789, Packed(1999, 6, 9, 11, 0)),
       "BIG.        12345678    Jun 09,1999    11:00a      "},
      {Entry("..", "", 0x10, 0, Packed(1990, 2, 3, 8, 4)),
       "..             <DIR>    Feb 03,1990     8:04a      "},
      {Entry("PROJ", "1", 0x10, 0, Packed(1990, 2, 3, 8, 4)),
       "PROJ           <DIR>    Feb 03,1990     8:04a      "},
      // Month 0: no month text, the rest four places left.
      {Entry("ZERO", "DWG", 0x20, 1, Packed(1990, 0, 3, 8, 4)),
       "ZERO.DWG           1    03,1990     8:04a     A"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateViewText(c.entry), c.text) << c.entry.Name.str();
  }
  EXPECT_EQ(DateViewText(cases[0].entry).size(), 51u);
  EXPECT_EQ(DateViewText(cases[7].entry).size(), 47u);
}

TEST(ListLine, DescriptionViewTexts) {
  // The description starts after 18 columns and is padded to its width: 18 + 50 = 68.
  const std::string file = DescriptionViewText(Entry("A", "DWG"), "First floor plan", 50);
  EXPECT_EQ(file, "A.DWG             First floor plan" + std::string(34, ' '));
  EXPECT_EQ(file.size(), 68u);
  EXPECT_EQ(DescriptionViewText(Entry("README", ""), "", 50), "README." + std::string(61, ' '));
  const std::string dir = DescriptionViewText(Entry("SUB", "X", 0x10), "ignored", 50);
  EXPECT_EQ(dir, "SUB          <DIR>            File SubDirectory" + std::string(21, ' '));
  // The file selectors' 40-character column: a full description fills it exactly.
  const std::string lite = DescriptionViewText(Entry("A", "LSP"), std::string(45, 'd'), 40);
  EXPECT_EQ(lite, "A.LSP             " + std::string(40, 'd'));
}

class FormatListLineTest : public PickerTest {};

TEST_F(FormatListLineTest, ViewsDescriptionsAndStatusRefresh) {
  int statusCalls = 0;
  std::string askedFor;
  picker.showMarkedStatus = [&](BrowserState&) { ++statusCalls; };
  picker.describe = [&](const BrowserState&, std::string_view name) {
    askedFor = name;
    return std::string("Site plan");
  };
  state.emplace(program, picker);
  BrowserState& s = *state;
  const FileEntry readme = Entry("README", "", 0x20, 5, Packed(1994, 3, 7, 12, 30));
  EXPECT_EQ(FormatListLine(s, readme), "README      ");
  s.LongView = true;
  program.DescriptionView = true;
  EXPECT_EQ(FormatListLine(s, readme), "README.           Site plan" + std::string(41, ' '));
  EXPECT_EQ(askedFor, "README");
  program.DescriptionView = false;
  EXPECT_EQ(FormatListLine(s, readme), DateViewText(readme));
  // One status refresh for each of the three calls so far, whichever view was chosen.
  EXPECT_EQ(statusCalls, 3);

  // A selector's own line replaces the whole text.
  s.Picker.formatListLine = [](BrowserState&, const FileEntry& e) {
    return "<" + e.Name.str() + ">";
  };
  EXPECT_EQ(FormatListLine(s, readme), "<README>");
}

}  // namespace
}  // namespace brixel::browser::testing
