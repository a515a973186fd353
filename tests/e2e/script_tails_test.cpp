// MASTIL.SCR as KORVEN and MASTIL leave it, byte for byte, run headless.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "e2e/e2e_support.h"

namespace brixel::e2e {
namespace {

// The picker's name prompt takes a typed name; Enter returns it as the pick.
std::string TypeName(const std::string& name) {
  return " \"" + name + "\" Enter";
}

TEST(KorvenScript, NothingPickedIsGraphScreenWhateverTheAnswer) {
  for (const char* answer : {"Enter", "\"N\""}) {
    Scratch s("korven-graphscr");
    s.write("PART1.DWG", "x");
    auto r = RunBrixel(s, "korven", std::string(answer) + " Esc");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(s.read("MASTIL.SCR"), "GRAPHSCR\r\n") << answer;
  }
}

TEST(KorvenScript, PickedDrawingIsOpenedAfterTheClosingCommand) {
  struct Case {
    const char* answer;
    const char* script;
  };
  const Case cases[] = {{"Enter", "END\r\n2\r\nC:\\PART1\r\n"},
                        {"\"N\"", "QUIT Y\r\n2\r\nC:\\PART1\r\n"}};
  for (const auto& c : cases) {
    Scratch s("korven-open");
    s.write("PART1.DWG", "x");
    auto r = RunBrixel(s, "korven", std::string(c.answer) + " Enter");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(s.read("MASTIL.SCR"), c.script) << c.answer;
  }
}

TEST(KorvenScript, NewNameAsksForTitleBlockInputAndWithNoGivesThreeLines) {
  Scratch s("korven-new");
  s.write("PART1.DWG", "x");
  // Keys end at the question: the dump at the end shows it.
  auto q = RunBrixel(s, "korven", "Enter" + TypeName("NEW1"));
  ASSERT_EQ(q.exitCode, 125) << q.err;
  ASSERT_FALSE(q.screens.empty());
  EXPECT_EQ(q.screens.back().lines[11].substr(19, 32), "Input Title Block Information? N");

  auto r = RunBrixel(s, "korven", "Enter" + TypeName("NEW1") + " \"N\" Esc");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(s.read("MASTIL.SCR"), "END\r\n1\r\nC:\\NEW1\r\n");
  EXPECT_FALSE(s.exists("MASTIL.TMP"));
  EXPECT_FALSE(s.exists("NEW1.DAT"));
  EXPECT_NE(s.read("DRAWINGS.DAT").find("NEW1.DWG"), std::string::npos);
}

TEST(KorvenScript, TitleBlockFileThatCannotBeWrittenLeavesTheScriptEmptyAndSaysSo) {
  Scratch s("korven-fail");
  s.write("PART1.DWG", "x");
  s.write("NEWPART.DAT", "kept");
  chmod(s.path("NEWPART.DAT").c_str(), 0444);  // read-only: DOS refuses to create over it
  // Yes to title-block input, Esc in the client form, Yes to the file beside the drawing,
  // Esc in the units menu (no scale menu follows), the sheet menu and the record form; the
  // keys end at the message.
  const std::string keys = "Enter" + TypeName("NEWPART") + " \"Y\" Esc \"Y\" Esc Esc Esc";
  auto r = RunBrixel(s, "korven", keys);
  ASSERT_EQ(r.exitCode, 125) << r.err;
  ASSERT_FALSE(r.screens.empty());
  const Screen& msg = r.screens.back();
  EXPECT_NE(msg.lines[9].find("The file could not be written:"), std::string::npos);
  EXPECT_NE(msg.lines[11].find("C:\\NEWPART.DAT"), std::string::npos);
  EXPECT_NE(msg.lines[13].find("Press any key."), std::string::npos);

  auto done = RunBrixel(s, "korven", keys + " Space");
  EXPECT_EQ(done.exitCode, 0) << done.err;
  EXPECT_EQ(s.read("MASTIL.SCR"), "");
  EXPECT_EQ(s.read("MASTIL.TMP"), "");
  EXPECT_EQ(s.read("NEWPART.DAT"), "kept");
}

TEST(MastilScript, NothingPickedLeavesAnEmptyFileAlsoOverOldText) {
  Scratch s("mastil-empty");
  s.write("PART1.DWG", "x");
  s.write("MASTIL.SCR", "END\r\n2\r\nC:\\OLD\r\n");
  auto r = RunBrixel(s, "mastil", "Esc");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ASSERT_TRUE(s.exists("MASTIL.SCR"));
  EXPECT_EQ(s.read("MASTIL.SCR"), "");
}

TEST(MastilScript, PickAndNewNameWithoutClosingCommandOrItsQuestion) {
  struct Case {
    std::string keys;
    const char* script;
  };
  const Case cases[] = {
      {"snap Enter", "2\r\nC:\\PART1\r\n"},
      {"snap" + TypeName("NEW1") + " snap \"N\" snap Esc", "1\r\nC:\\NEW1\r\n"},
  };
  for (const auto& c : cases) {
    Scratch s("mastil-pick");
    s.write("PART1.DWG", "x");
    auto r = RunBrixel(s, "mastil", c.keys);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(s.read("MASTIL.SCR"), c.script) << c.keys;
    for (const auto& screen : r.screens) EXPECT_FALSE(screen.contains("Save Current Drawing?"));
  }
}

TEST(MastilScript, NewNameAsksTheTitleBlockQuestionAtColumn20Row12) {
  Scratch s("mastil-question");
  s.write("PART1.DWG", "x");
  auto q = RunBrixel(s, "mastil", TypeName("NEW1"));
  ASSERT_EQ(q.exitCode, 125) << q.err;
  ASSERT_FALSE(q.screens.empty());
  EXPECT_EQ(q.screens.back().lines[11].substr(19, 32), "Input Title Block Information? N");
}

}  // namespace
}  // namespace brixel::e2e
