// Before a program reads, writes or draws anything it refuses what it cannot work with: a
// setting whose value cannot be used, and a start-up folder that DOS cannot name. Either way
// a message on standard error names the culprit, the exit code is 2 and nothing is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace brixel::e2e {
namespace {

// One environment variable, a value it must refuse, and the text that refusal must contain.
struct SettingCase {
  const char* name;
  const char* value;  // "<dir>" stands for a folder
  // Searched for as a substring, so a row may stop early: the BRIXEL_KEYS row ends at the opening
  // quote because the folder's path is known only at run time.
  const char* says;
};

TEST(StartupRefusals, SettingsThatCannotBeUsedStopEveryProgram) {
  const std::vector<SettingCase> cases = {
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
  };
  for (const char* program : {"korven", "fennquil"}) {
    for (const SettingCase& c : cases) {
      SCOPED_TRACE(std::string(program) + " " + c.name + "=" + c.value);
      Scratch s("setting");
      RunOptions opt;
      // The placeholder is resolved here because the folder belongs to the Scratch made for this
      // case.
      opt.env[c.name] = std::string(c.value) == "<dir>" ? s.root().string() : c.value;
      // If korven ignored the setting, the first Esc would answer its question and the second
      // leave the picker, ending with exit code 0 and a MASTIL.SCR.
      const RunResult r = RunBrixel(s, program, "Esc Esc", opt);
      EXPECT_EQ(r.exitCode, 2);
      // Exit code 2 alone proves little, since an unknown key token also ends with 2; the text
      // ties the refusal to this setting.
      EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
      EXPECT_TRUE(r.screens.empty());
      EXPECT_FALSE(s.exists("MASTIL.SCR"));
    }
  }
}

TEST(StartupRefusals, AFolderDosCannotNameIsNamedWithTheReason) {
  Scratch s("folder");
  // Every part fits in eight characters, so only the length is wrong: 7 * 9 + 6 = 69, and 72 with
  // "C:\" in front, over the limit of 66.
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
    // The first string is the program, the rest its arguments.
    for (const std::vector<std::string>& run :
         {std::vector<std::string>{"korven"}, std::vector<std::string>{"fennquil", "EXIST.LSP"}}) {
      RunOptions opt;
      opt.cwd = c.cwd;
      opt.args.assign(run.begin() + 1, run.end());
      const RunResult r = RunBrixel(s, run[0], "Enter Esc \"text\" Ctrl-K D", opt);
      EXPECT_EQ(r.exitCode, 2) << run[0];
      // The message gives the resolved path, so the expected one is resolved too; a symbolic link
      // on the way to the scratch folder would otherwise break the match.
      EXPECT_NE(
          r.err.find("The folder " + fs::weakly_canonical(c.cwd).string() + " has no DOS path"),
          std::string::npos)
          << r.err;
      EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
      EXPECT_FALSE(fs::exists(c.cwd / "MASTIL.SCR"));
      EXPECT_FALSE(fs::exists(c.cwd / "EXIST.LSP"));
      // The start folder is never the top of drive C: here, so both places are checked for stray
      // files.
      EXPECT_FALSE(s.exists("MASTIL.SCR"));
      EXPECT_FALSE(s.exists("EXIST.LSP"));
    }
  }
}

}  // namespace
}  // namespace brixel::e2e
