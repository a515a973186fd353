// Before a program reads, writes or draws anything it refuses what it cannot work with: a
// setting whose value cannot be used, and a start-up folder that DOS cannot name. Either way
// a message on standard error names the culprit, the exit code is 2 and nothing is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "platform/settings.h"

namespace brixel::e2e {
namespace {

// The pointers are borrowed, so the text behind a row has to live as long as the row is used.
// String literals always do; text built at run time must sit in a string that outlives the loop.
struct SettingCase {
  const char* name;
  const char* value;  // "<dir>" stands for a folder that exists
  // A part of the expected message, searched for as a substring, so it may stop early. It may hold
  // "<dir>" too, expanded with the same folder as value.
  const char* says;
};

std::string WithFolder(std::string text, const std::string& folder) {
  // Each pass searches from the start again and ends when no marker is left, so folder must not
  // itself contain "<dir>". The 5 is the marker's length: with /t, "C=<dir>;A=<dir>/a" becomes
  // "C=/t;A=<dir>/a", then "C=/t;A=/t/a".
  for (std::size_t at; (at = text.find("<dir>")) != std::string::npos;) text.replace(at, 5, folder);
  return text;
}

TEST(StartupRefusals, SettingsThatCannotBeUsedStopEveryProgram) {
  // A vector rather than an array, because one more row is computed and appended below.
  std::vector<SettingCase> cases = {
      {"BRIXEL_HEAP", "abc", "BRIXEL_HEAP: \"abc\" cannot be used"},
      {"BRIXEL_HEAP", "12Q", "BRIXEL_HEAP: \"12Q\" cannot be used"},
      {"BRIXEL_NOW", "garbage", "BRIXEL_NOW: \"garbage\" cannot be used"},
      {"BRIXEL_NOW", "2026-13-01T00:00:00", "BRIXEL_NOW: \"2026-13-01T00:00:00\""},
      {"BRIXEL_KEYS", "<dir>", "BRIXEL_KEYS: \""},
      {"BRIXEL_VIDEO", "purple", "BRIXEL_VIDEO: \"purple\" cannot be used: mono, bw or colour"},
      {"BRIXEL_MOUSE", "maybe", "BRIXEL_MOUSE: \"maybe\""},
      {"BRIXEL_ESCDELAY", "-3", "BRIXEL_ESCDELAY: \"-3\""},
      {"BRIXEL_SCREEN_ATTRS", "yes", "BRIXEL_SCREEN_ATTRS: \"yes\""},
      {"BRIXEL_DRIVES", "Q", "BRIXEL_DRIVES: \"Q\" cannot be used"},
      {"BRIXEL_DRIVES", "Z=/tmp", "BRIXEL_DRIVES: \"Z=/tmp\" cannot be used"},
      // Values that were taken though nothing could work with them.
      {"BRIXEL_HEAP", "1", "BRIXEL_HEAP: \"1\" cannot be used: a size"},
      {"BRIXEL_HEAP", "0", "BRIXEL_HEAP: \"0\" cannot be used"},

      {"BRIXEL_HEAP", "99999999999999999999K", "BRIXEL_HEAP: \"99999999999999999999K\""},
      {"BRIXEL_NOW", "2026-02-30T00:00:00", "BRIXEL_NOW: \"2026-02-30T00:00:00\" cannot be used"},
      {"BRIXEL_DRIVES", "C=<dir>;A=<dir>/a,1440Q",
       "BRIXEL_DRIVES: \"A=<dir>/a,1440Q\" cannot be used: a capacity is a size"},
      {"BRIXEL_DRIVES", "C=<dir>;A=<dir>/a,-5K", "BRIXEL_DRIVES: \"A=<dir>/a,-5K\" cannot be used"},
      {"BRIXEL_DRIVES", "C=<dir>;A=<dir>/a,99999999999999999999",
       "BRIXEL_DRIVES: \"A=<dir>/a,99999999999999999999\" cannot be used"},
      {"BRIXEL_DRIVES", "C=<dir>;D=/nonexistent",
       "BRIXEL_DRIVES: \"D=/nonexistent\" cannot be used: a folder that exists"},
      {"BRIXEL_DRIVES", "C=<dir>;c=<dir>/a",
       "BRIXEL_DRIVES: \"c=<dir>/a\" cannot be used: each drive letter once (C: is given twice)"},
      {"BRIXEL_PRINTER", "|   ", "BRIXEL_PRINTER: \"|   \" cannot be used"},
      {"BRIXEL_SCREEN", "/nonexistent/screen.txt",
       "BRIXEL_SCREEN: \"/nonexistent/screen.txt\" cannot be used: a file in a folder that exists"},
      {"BRIXEL_DOS_STATE", "garbage", "BRIXEL_DOS_STATE: \"garbage\" cannot be used"},
  };
  // One byte short of the least heap.
  const std::string short1 = std::to_string(platform::kLeastHeap - 1);
  // Spelled out in full, so the limit quoted to the user is checked against kLeastHeap itself.
  const std::string says1 = "BRIXEL_HEAP: \"" + short1 + "\" cannot be used: a size in bytes, or " +
                            "with K or M (512K), of at least " +
                            std::to_string(platform::kLeastHeap) + " bytes";
  // The row points into short1 and says1, which must stay unchanged until the loops end. With the
  // least-heap test below, it pins both sides of the limit.
  cases.push_back({"BRIXEL_HEAP", short1.c_str(), says1.c_str()});
  for (const char* program : {"korven", "fennquil"}) {
    for (const SettingCase& c : cases) {
      SCOPED_TRACE(std::string(program) + " " + c.name + "=" + c.value);
      Scratch s("setting");
      RunOptions opt;
      opt.env[c.name] = WithFolder(c.value, s.root().string());
      // Rows that give A: the folder <dir>/a need it to exist, or they could be refused for a
      // missing folder instead of the bad capacity or the repeated letter.
      fs::create_directories(s.root() / "a");
      const RunResult r = RunBrixel(s, program, "Esc Esc", opt);
      EXPECT_EQ(r.exitCode, 2);
      EXPECT_NE(r.err.find(WithFolder(c.says, s.root().string())), std::string::npos) << r.err;
      // A refusal must not read as a warning that the setting was passed over.
      EXPECT_EQ(r.err.find("ignored"), std::string::npos) << r.err;
      EXPECT_TRUE(r.screens.empty());
      EXPECT_FALSE(s.exists("MASTIL.SCR"));
    }
  }
}

// The least heap is the smallest with which every program starts: each one reaches its first
// wait for a key with no word of memory on its screen.
TEST(StartupRefusals, EveryProgramStartsWithTheLeastHeap) {
  for (const char* program : {"korven", "mastil", "prendak", "tolbrask", "gospare", "fennquil"}) {
    SCOPED_TRACE(program);
    Scratch s("least-heap");
    s.write("BOX.LSP", "(princ)\r\n");
    RunOptions opt;
    opt.env["BRIXEL_HEAP"] = std::to_string(platform::kLeastHeap);
    // Only fennquil is given a file to open; the others start without arguments.
    if (std::string(program) == "fennquil") opt.args = {"BOX.LSP"};
    // The key script is empty, so the run can get no further than the first wait for a key.
    const RunResult r = RunBrixel(s, program, "", opt);
    EXPECT_EQ(r.exitCode, 125) << r.out << r.err;
    // An assertion that stops the test, since back() on an empty list is undefined.
    ASSERT_FALSE(r.screens.empty());
    for (const std::string& line : r.screens.back().lines) {
      // Without its first letter the word matches both "Memory" and "memory".
      EXPECT_EQ(line.find("emory"), std::string::npos) << line;
    }
  }
}

TEST(StartupRefusals, AFolderDosCannotNameIsNamedWithTheReason) {
  Scratch s("folder");
  // Seven names of 8 characters, their seven separators and DEEPER make 7 * 9 + 6 = 69 characters,
  // past the limit of 66. No single name is longer than 8, so only the depth is at fault.
  const std::string deep = "D2345678/D2345678/D2345678/D2345678/D2345678/D2345678/D2345678/DEEPER";
  fs::create_directories(s.path(deep));
  fs::create_directories(s.path("Long Folder"));
  struct Case {
    fs::path cwd;
    const char* says;
  } cases[] = {
      {s.root(), "it lies outside every drive"},
      {s.path(deep), "deeper than the 66 characters"},
      {s.path("Long Folder"), "\"Long Folder\" in C:\\ is not a name DOS can show"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cwd.string());
    // The first element is the program, the rest its arguments: korven runs with none, fennquil
    // with a file name.
    for (const std::vector<std::string>& run :
         {std::vector<std::string>{"korven"}, std::vector<std::string>{"fennquil", "EXIST.LSP"}}) {
      RunOptions opt;
      opt.cwd = c.cwd;
      opt.args.assign(run.begin() + 1, run.end());
      const RunResult r = RunBrixel(s, run[0], "Enter Esc \"text\" Ctrl-K D", opt);
      EXPECT_EQ(r.exitCode, 2) << run[0];
      // The message is expected to give the resolved path, so a scratch folder reached through a
      // symbolic link still matches.
      EXPECT_NE(
          r.err.find("The folder " + fs::weakly_canonical(c.cwd).string() + " has no DOS path"),
          std::string::npos)
          << r.err;
      EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
      // The test itself creates neither file, so finding one means a program wrote it. One scratch
      // serves every run here, and a leftover would fail the later runs as well.
      EXPECT_FALSE(fs::exists(c.cwd / "MASTIL.SCR"));
      EXPECT_FALSE(fs::exists(c.cwd / "EXIST.LSP"));
      EXPECT_FALSE(s.exists("MASTIL.SCR"));
      EXPECT_FALSE(s.exists("EXIST.LSP"));
    }
  }
}

}  // namespace
}  // namespace brixel::e2e
