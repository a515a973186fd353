/*
 * Feeds switches to ApplySwitch one at a time, on a state that starts with known defaults, and
 * reads back the selector state, the DOS current directory and the toolkit's mouse threshold.
 * Because switches change that state in place, their order matters, and loops put a field back
 * before the next case where a leftover value would hide the result. The last tests check the
 * manuals against the switch and letter tables and try the number reader at its limits.
 */
#include "browser/switches.h"

#include <unistd.h>

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kit/toolkit.h"
#include "support/fake_backend.h"
#include "support/scratch_drive.h"

namespace brixel::browser {
namespace {

namespace fs = std::filesystem;

// Drive C: on a scratch folder with C:\SUB, current directory C:\.
class SwitchesTest : public ::testing::Test {
 protected:
  kit::Toolkit toolkit;  // fresh for each test
  void SetUp() override {
    testing::UseFakeBackend();
    kit::kit().mouseColumnThreshold = 3;
    drive.emplace("switches");
    fs::create_directories(drive->host("SUB"));
    // What SetDefaults leaves in KORVEN and MASTIL.
    s.Options.Columns = 4;
    // Order and sort key each live in two places, the switch value and the option in use, and a
    // switch must set both.
    s.OrderSwitch = s.Options.Order = 1;
    s.SortKeySwitch = s.Options.SortKey = 2;
    s.Options.StartLong = false;
    s.Options.Top = 1;
    s.Options.Rows = 19;
    s.EditorProgram = "FENNQUIL.EXE";
  }
  void TearDown() override { drive.reset(); }

  void Apply(std::initializer_list<const char*> args) {
    for (const char* a : args) ApplySwitch(s, a);
  }
  static std::string Cwd() {
    std::string d;
    platform::pc().dos.currentDirectory(0, d);
    return d;
  }

  std::optional<testing::ScratchDrive> drive;
  SelectorState s;
};

TEST_F(SwitchesTest, ColumnsTakeTheColonRuleAndStayWithinOneToFive) {
  struct Case {
    const char* arg;
    int columns;
  };
  // The values that end as 4 are zero, missing or not a readable number: 99999 does not fit 16
  // bits, and the blank after 2 spoils it. Readable numbers are held to the range, so 9 gives 5
  // and -2 gives 1. A colon is skipped even before the letter, as in /:C3.
  const Case cases[] = {{"/c:3", 3}, {"/C3", 3},     {"/C:3", 3}, {"/C0", 4},  {"/C", 4},
                        {"/Cx", 4},  {"/C9", 5},     {"/C 2", 2}, {"/C2 ", 4}, {"/C-2", 1},
                        {"/C+1", 1}, {"/C99999", 4}, {"/:C3", 3}};
  for (const Case& c : cases) {
    // Starting from 2 shows that a 4 was set by the switch and not left over from SetUp.
    s.Options.Columns = 2;
    ApplySwitch(s, c.arg);
    EXPECT_EQ(s.Options.Columns, c.columns) << c.arg;
  }
}

TEST_F(SwitchesTest, OrderAndSortKeyLetters) {
  struct Case {
    const char* arg;
    int orderSwitch;
    int sortKeySwitch;
  };
  const Case cases[] = {{"/O", 1, 2},  {"/OX", 1, 2}, {"/od", 2, 2}, {"/O:D", 2, 2}, {"/SE", 1, 2},
                        {"/St", 1, 5}, {"/SS", 1, 4}, {"/sd", 1, 1}, {"/S", 1, 2},   {"/SN", 1, 2}};
  for (const Case& c : cases) {
    s.OrderSwitch = s.Options.Order = 1;
    s.SortKeySwitch = s.Options.SortKey = 2;
    ApplySwitch(s, c.arg);
    EXPECT_EQ(s.OrderSwitch, c.orderSwitch) << c.arg;
    EXPECT_EQ(s.Options.Order, c.orderSwitch) << c.arg;
    EXPECT_EQ(s.SortKeySwitch, c.sortKeySwitch) << c.arg;
    EXPECT_EQ(s.Options.SortKey, c.sortKeySwitch) << c.arg;
  }
  // /OA after /OD goes back to ascending.
  Apply({"/OD", "/OA"});
  EXPECT_EQ(s.Options.Order, 1);
}

TEST_F(SwitchesTest, DirectorySwitchChangesOnlyToAnExistingDirectory) {
  // Only a colon right after the switch letter is dropped from a path; the one in C: stays part of
  // it.
  Apply({"/DC:\\SUB"});
  EXPECT_EQ(Cwd(), "C:\\SUB");
  platform::pc().dos.changeDirectory("C:\\");
  Apply({"/D:C:\\SUB"});
  EXPECT_EQ(Cwd(), "C:\\SUB");
  // Paths that cannot be entered, and an empty one: a failed change must move neither the
  // directory nor the drive.
  for (const char* bad : {"/DZ:\\NONE", "/DC:\\NONE", "/DQ:\\", "/D:"}) {
    Apply({bad});
    EXPECT_EQ(Cwd(), "C:\\SUB") << bad;
    EXPECT_EQ(platform::pc().dos.currentDrive(), 'C') << bad;
  }
}

TEST_F(SwitchesTest, EditorMouseLongViewAndPanel) {
  Apply({"/Emy.exe"});
  EXPECT_EQ(s.EditorProgram, "my.exe");
  Apply({"/E"});
  EXPECT_EQ(s.EditorProgram, "");
  Apply({"/E:C:\\Tools\\Ed.EXE"});
  EXPECT_EQ(s.EditorProgram, "C:\\Tools\\Ed.EXE");
  ApplySwitch(s, "/E" + std::string(70, 'Y'));
  EXPECT_EQ(s.EditorProgram.str(), std::string(60, 'Y'));

  Apply({"/M5"});
  EXPECT_EQ(kit::kit().mouseColumnThreshold, 5);
  // A mouse at rest must stay silent: the threshold never drops below 1.
  for (const char* arg : {"/M0", "/M-4", "/Mx"}) {
    kit::kit().mouseColumnThreshold = 3;
    ApplySwitch(s, arg);
    EXPECT_EQ(kit::kit().mouseColumnThreshold, 1) << arg;
  }

  // Only the first letter decides; the yz after it is ignored.
  Apply({"/xyz"});
  EXPECT_TRUE(s.Options.StartLong);

  // /A /C3: three names a row in panel mode; /C3 /A: five.
  Apply({"/A", "/C3"});
  EXPECT_TRUE(s.PanelMode);
  EXPECT_EQ(s.Options.Top, 10);
  EXPECT_EQ(s.Options.Rows, 10);
  EXPECT_EQ(s.Options.Columns, 3);
  Apply({"/C3", "/a"});
  EXPECT_EQ(s.Options.Columns, 5);
}

TEST_F(SwitchesTest, NonSwitchesAreIgnoredAndLiteHasNoPanel) {
  // A switch needs the slash as its first character and a known letter after it: A:/X has the
  // slash too late, and //C3 has a second slash in the letter's place.
  Apply({"C:\\DWG", "A:/X", "/", "", "/Q7", "-C3", "//C3"});
  EXPECT_EQ(s.Options.Columns, 4);
  EXPECT_FALSE(s.Options.StartLong);
  EXPECT_EQ(Cwd(), "C:\\");

  ApplySwitchLite(s, "/A");
  EXPECT_FALSE(s.PanelMode);
  EXPECT_EQ(s.Options.Top, 1);
  ApplySwitchLite(s, "/C2");
  EXPECT_EQ(s.Options.Columns, 2);
}

// The manual and the manual page describe every switch of the table and every letter /S and /O
// take: a switch added to the code and not to them fails here.
TEST(SwitchesManual, EverySwitchAndItsLettersAreDescribed) {
  for (const char* file : {"BRIXEL.DOC", "doc/brixel.1"}) {
    SCOPED_TRACE(file);
    std::ifstream in(fs::path(BRIXEL_SOURCE_DIR) / file);
    ASSERT_TRUE(in) << file;
    std::stringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    // BRIXEL.DOC gives each switch an entry of its own at the start of a line.
    const std::string entry = std::string(file) == "BRIXEL.DOC" ? "\n  /" : "/";
    for (const SwitchRule& rule : SwitchTable()) {
      EXPECT_NE(doc.find(entry + rule.letter), std::string::npos) << "/" << rule.letter;
    }
    // The letter must follow its switch directly in the text, so D for /S has to appear as /SD.
    for (const auto& [name, letters] : {std::pair{"/S", SortLetters()}, {"/O", OrderLetters()}}) {
      for (const ValueLetter& v : letters) {
        EXPECT_NE(doc.find(name + std::string(1, v.letter)), std::string::npos) << name << v.letter;
      }
    }
  }
}

// An empty result, not 0, marks text that is no number. Blanks may lead but not trail, which
// agrees with "/C 2" giving 2 and "/C2 " falling back to 4 in the column cases.
TEST(ReadWholeNumber, DecimalSixteenBitWithLeadingBlanks) {
  EXPECT_EQ(ReadWholeNumber("  12"), 12);
  EXPECT_EQ(ReadWholeNumber("-32768"), -32768);
  EXPECT_EQ(ReadWholeNumber("32767"), 32767);
  EXPECT_EQ(ReadWholeNumber("32768"), std::nullopt);
  EXPECT_EQ(ReadWholeNumber(""), std::nullopt);
  EXPECT_EQ(ReadWholeNumber("-"), std::nullopt);
  EXPECT_EQ(ReadWholeNumber("1 "), std::nullopt);
  EXPECT_EQ(ReadWholeNumber("$10"), std::nullopt);
}

}  // namespace
}  // namespace brixel::browser
