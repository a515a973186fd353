// The program locator: the environment walk, the search order, and the limit that keeps the
// formatter off the drive it is about to format.
#include "fileops/program_locator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileops/drives_fixture.h"

namespace brixel::fileops {
namespace {

using Locator = testing::DrivesTest;
namespace fs = std::filesystem;

// Gathers a whole walk in order. The first value is taken before the end is tested, so an absent
// or empty variable still yields one element, the empty string, as the NONE and EMPTY rows expect.
std::vector<std::string> Walk(LocatorState& s, const char* name) {
  std::vector<std::string> out{GetEnvFirst(s, name, ";")};
  while (!AtValueListEnd(s)) out.push_back(GetEnvNext(s));
  return out;
}

TEST_F(Locator, EnvironmentValueLists) {
  // The first two entries are decoys for PATH: one differs in case, the other only begins with the
  // same letters. Both stand before the real entry, so a loose comparison would hit them first.
  Environment({"path=lower", "PATHX=no", "PATH=C:\\DOS;;C:\\BIN", "EMPTY=", "END=A;",
               "LONG=" + std::string(300, 'L')});
  LocatorState s;
  InitLocatorUnit(s);
  EXPECT_TRUE(AtValueListEnd(s)) << "no walk before the first lookup";
  EXPECT_EQ(GetEnvNext(s), "");
  EXPECT_EQ(GetDosVersion(), 330);
  EXPECT_EQ(s.OwnDirectory, "Z:\\");

  struct Case {
    const char* name;
    std::vector<std::string> elements;
  };
  // The doubled separator in PATH gives the empty middle element. LONG has no separator at all,
  // yet its 300 characters come out as 255 and then 45, so the end of a piece need not be the end
  // of an entry.
  const std::vector<Case> cases = {
      {"PATH", {"C:\\DOS", "", "C:\\BIN"}},  // "path=" and "PATHX=" are not PATH
      {"Path", {"C:\\DOS", "", "C:\\BIN"}},  // the name is upper-cased, the entries are not
      {"EMPTY", {""}},
      {"END", {"A"}},  // a closing separator gives no empty element
      {"NONE", {""}},
      {"LONG", {std::string(255, 'L'), std::string(45, 'L')}},  // 255 characters at a time
  };
  // One state serves all rows, so a new first lookup has to restart cleanly after the walk that
  // the row before it ran to its end.
  for (const Case& c : cases) EXPECT_EQ(Walk(s, c.name), c.elements) << c.name;
  EXPECT_EQ(GetEnvNext(s), "") << "an ended walk stays ended";
}

TEST_F(Locator, SmallRoutines) {
  EXPECT_EQ(AddBackslash("C:\\DOS  "), "C:\\DOS\\");
  // A bare drive keeps its meaning, the drive's current directory; a backslash added here would
  // turn it into the root.
  EXPECT_EQ(AddBackslash("C:"), "C:");
  EXPECT_EQ(AddBackslash("C:\\"), "C:\\");
  // Blanks are cut before the backslash is considered, and nothing is added to what is then empty,
  // since a lone backslash would name the root.
  EXPECT_EQ(AddBackslash("   "), "");
  EXPECT_TRUE(HasDrivePrefix("A:PROG.EXE"));
  EXPECT_FALSE(HasDrivePrefix("A"));
  // A colon alone is not enough: it has to be the second character, and here it is the third.
  EXPECT_FALSE(HasDrivePrefix("\\A:"));
  EXPECT_TRUE(HasWildcard("FORM?T.COM"));
  EXPECT_TRUE(HasWildcard("*.COM"));
  EXPECT_FALSE(HasWildcard("FORMAT.COM"));
}

TEST_F(Locator, SearchOrder) {
  Map('D');
  Write("c/DOS/FORMAT.COM");
  // Written in lower case on the host, while the "upper case" row asks for it through c:\dos and
  // expects C:\DOS\LOWER.EXE.
  Write("c/DOS/lower.exe");
  Write("c/WORK/FORMAT.COM");
  Write("c/WORK/CURONLY.EXE");
  Write("c/BIN/PROG.EXE");
  Write("c/ROOT.EXE");
  Write("c/HIDDEN/H.EXE");
  // A directory with a program's name, so that a match by name alone would wrongly succeed.
  fs::create_directories(root / "c/BIN/DIR.EXE");
  Write("z/FORMAT.COM");
  Write("z/OWN.EXE");
  Write("d/DPROG.EXE");
  auto& dos = platform::pc().dos;
  // Asserted, not expected: without the attribute the hidden row would be looking for an ordinary
  // file.
  ASSERT_EQ(dos.setAttributes("C:\\HIDDEN\\H.EXE", platform::dosattr::Hidden),
            platform::doserr::Ok);
  // Leaves D: at its root. The rows below change directories on C: only, so D:DPROG.EXE resolves
  // to D:\DPROG.EXE.
  ASSERT_EQ(dos.changeDirectory("D:\\"), platform::doserr::Ok);

  struct Case {
    const char* what;
    std::vector<std::string> env;
    const char* current;  // the current directory (its drive becomes current)
    const char* name;
    // A full path when the program is found, "." when it is not.
    const char* result;
  };
  // FORMAT.COM exists in three places, which makes the order visible: the current directory wins
  // over PATH, and PATH wins over Z:, the program's own directory. For D:PROG.EXE the named drive
  // has no such file, so the prefix is dropped and C:\BIN on the PATH supplies it.
  const std::vector<Case> cases = {
      {"second PATH element",
       {"PATH=C:\\NONE;C:\\DOS"},
       "C:\\",
       "FORMAT.COM",
       "C:\\DOS\\FORMAT.COM"},
      {"current directory first",
       {"PATH=C:\\DOS"},
       "C:\\WORK",
       "FORMAT.COM",
       "C:\\WORK\\FORMAT.COM"},
      {"PATH without ';': own directory next",
       {"PATH=C:\\BIN"},
       "C:\\",
       "FORMAT.COM",
       "Z:\\FORMAT.COM"},
      {"empty element is the current directory",
       {"PATH=C:\\NONE;;C:\\BIN"},
       "C:\\WORK",
       "CURONLY.EXE",
       "C:\\WORK\\CURONLY.EXE"},
      {"trailing blanks", {"PATH=C:\\BIN  "}, "C:\\", "PROG.EXE", "C:\\BIN\\PROG.EXE"},
      {"C: is C:'s current directory",
       {"PATH=C:"},
       "C:\\WORK",
       "CURONLY.EXE",
       "C:\\WORK\\CURONLY.EXE"},
      {"drive prefix looked for without it",
       {"PATH=C:\\BIN"},
       "C:\\",
       "D:PROG.EXE",
       "C:\\BIN\\PROG.EXE"},
      {"drive prefix found on its drive",
       {"PATH=C:\\BIN"},
       "C:\\WORK",
       "D:DPROG.EXE",
       "D:\\DPROG.EXE"},
      {"backslash name never along PATH", {"PATH=C:\\BIN"}, "C:\\", "\\PROG.EXE", "."},
      {"backslash name on the current drive",
       {"PATH=C:\\BIN"},
       "C:\\WORK",
       "\\ROOT.EXE",
       "C:\\ROOT.EXE"},
      {"upper case", {"PATH=c:\\dos"}, "C:\\", "lower.exe", "C:\\DOS\\LOWER.EXE"},
      {"no PATH", {}, "C:\\", "OWN.EXE", "Z:\\OWN.EXE"},
      {"a directory is no program", {"PATH=C:\\BIN"}, "C:\\", "DIR.EXE", "."},
      {"a hidden file is no program", {"PATH=C:\\HIDDEN"}, "C:\\", "H.EXE", "."},
      {"wildcards allowed", {"PATH=C:\\DOS"}, "C:\\", "FORM?T.COM", "C:\\DOS\\FORM?T.COM"},
      {"found nowhere", {"PATH=C:\\DOS"}, "C:\\", "NONE.EXE", "."},
      {"empty name", {"PATH=C:\\DOS"}, "C:\\", "", "."},
  };
  for (const Case& c : cases) {
    Environment(c.env);
    ASSERT_EQ(dos.changeDirectory(c.current), platform::doserr::Ok) << c.what;
    LocatorState s;
    InitLocatorUnit(s);
    EXPECT_EQ(LocateProgram(s, c.name), c.result) << c.what;
  }

  LocatorState s;
  InitLocatorUnit(s);
  // Set after InitLocatorUnit, whose defaults let the same name through in the table above. The
  // file still matches the pattern, so only this switch can turn the result into ".".
  s.AllowWildcards = 0;
  Environment({"PATH=C:\\DOS"});
  EXPECT_EQ(LocateProgram(s, "FORM?T.COM"), ".");
}

TEST_F(Locator, TheFormatterIsNeverTakenFromTheDriveItFormats) {
  Map('A', 30 * 1024);
  // Copies on A: in both places a search could reach, so that any route to that drive shows up as
  // a wrong result.
  Write("a/FORMAT.COM");
  Write("a/DOS/FORMAT.COM");
  Write("c/DOS/FORMAT.COM");
  Write("c/FORMAT.COM");
  Write("z/FORMAT.COM");
  auto& dos = platform::pc().dos;
  // C: goes first to fix its current directory at the root; A: goes last because it has to end up
  // as the current drive. The other way round, elements without a drive would lead to C: and the
  // limit would not be tried.
  ASSERT_EQ(dos.changeDirectory("C:\\"), platform::doserr::Ok);
  ASSERT_EQ(dos.changeDirectory("A:\\"), platform::doserr::Ok);  // as the Select Drive menu left it

  struct Case {
    const char* path;
    const char* name;
    const char* result;
  };
  const Case cases[] = {
      {"PATH=A:\\DOS;C:\\DOS", "FORMAT.COM", "C:\\DOS\\FORMAT.COM"},
      {"PATH=;DOS;\\DOS;A:DOS;Z:\\", "FORMAT.COM", "Z:\\FORMAT.COM"},  // empty, no drive
      {"PATH=A:DOS;C:;Z:\\", "FORMAT.COM", "C:\\FORMAT.COM"},          // C:'s current directory
      {"PATH=;C:DOS;Z:\\", "FORMAT.COM", "C:\\DOS\\FORMAT.COM"},
      {"PATH=A:\\", "A:FORMAT.COM", "Z:\\FORMAT.COM"},  // no prefix on it, no current dir
      {"PATH=C:\\DOS", "C:FORMAT.COM", "C:\\FORMAT.COM"},
      {"PATH=A:\\", "\\FORMAT.COM", "Z:\\FORMAT.COM"},  // not from A:'s root
  };
  for (const Case& c : cases) {
    Environment({c.path});
    LocatorState s;
    InitLocatorUnit(s);
    EXPECT_EQ(LocateProgram(s, c.name, {'A'}), c.result) << c.path << " " << c.name;
    // The editor's search keeps the whole order: the current directory on A: first.
    if (std::string(c.name) == "FORMAT.COM") {
      // The same state searched again without a drive list: the limit belongs to the one call and
      // leaves nothing behind.
      EXPECT_EQ(LocateProgram(s, c.name), "A:\\FORMAT.COM");
    }
  }

  // Without Z:'s copy and a usable PATH element: not found.
  fs::remove(root / "z/FORMAT.COM");
  // Each element now leads to A:. Copies still stand on C:, but no element names that drive, so
  // the answer is "." and not a guess.
  Environment({"PATH=A:\\DOS;;DOS"});
  LocatorState s;
  InitLocatorUnit(s);
  EXPECT_EQ(LocateProgram(s, "FORMAT.COM", {'A'}), ".");
}

}  // namespace
}  // namespace brixel::fileops
