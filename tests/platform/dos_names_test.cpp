// 8.3 names, DOS wildcards and path expansion.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_test_folder.h"

namespace brixel::platform {
namespace {

// Tables of inputs and expected results pin down how the DOS layer treats names, masks and paths.
// The first two tests call free functions and need no folder. The DosPaths tests use a scratch
// drive C: and go from pure expansion, through the length limits, to translation between host and
// DOS paths. In the length test the steps build on each other: directories made through dos are
// later joined by one made directly on the host, and both are then searched.
TEST(DosNames, ValidNamesTable) {
  struct Case {
    const char* name;
    bool valid;
  };
  const Case cases[] = {
      {"A", true},          {"DRAWING1.DWG", true}, {"drawing1.dwg", true},
      {"NAME", true},       {"12345678.123", true}, {"A-B_C$~!.{}@", true},
      {"123456789", false}, {"NAME.1234", false},   {"NAME.", false},
      {".PROFILE", false},  {".", false},           {"..", false},
      {"", false},          {"A.B.C", false},       {"A B", false},
      {"A+B", false},       {"A*", false},          {"A?.TXT", false},
      {"A\\B", false},      {"A:B", false},         {"caf\xC3\xA9", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidDosName(c.name), c.valid) << c.name;
}

// Name and extension are compared place by place, as if padded to 8 and 3. So "P*.D?G" fails on
// "PART.DG": the extension's third place wants G but holds padding, while "P*.DG?" accepts that
// padding.
TEST(DosNames, MaskMatchingTable) {
  struct Case {
    const char* mask;
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"*.*", "A.DWG", true},
      {"*.*", "README", true},
      {"*.*", ".", true},
      {"*.*", "..", true},
      {"*.DWG", "PART1.DWG", true},
      {"*.dwg", "PART1.DWG", true},  // the mask is upper-cased
      {"*.DWG", "PART1.DWX", false},
      {"*.DWG", "PART1", false},
      {"*.", "README", true},  // no extension
      {"*.", "README.TXT", false},
      {"*", "README", true},  // "*" fills the name part only
      {"*", "README.TXT", false},
      {"A?.*", "AB.TXT", true},
      {"A?.*", "A.TXT", true},  // "?" matches the padding too
      {"A?.*", "ABC.TXT", false},
      {"A*B.*", "AXXB.TXT", true},  // the rest after "*" is never looked at
      {"A*B.*", "AXX.TXT", true},
      {"????????.???", "ABCDEFGH.IJK", true},
      {"P*.D?G", "PART.DWG", true},
      {"P*.D?G", "PART.DG", false},  // "?" stands for one place, it does not shift
      {"P*.DG?", "PART.DG", true},
      {"LONGFILENAME.TXT", "LONGFILE.TXT", true},  // cut to 8.3
      {"", "A", false},
      {"A.B.C", "A.B", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DosMaskMatches(c.mask, c.name), c.match) << c.mask << " ~ " << c.name;
  }
}

using DosPaths = testing::DosFolderTest;

// Relative rows start from C:\ACAD\WORK, so changeDirectory has to succeed first. Drive D: is
// mapped to a host folder that is never created here, and "d:f.txt" still expands, from D:'s root.
TEST_F(DosPaths, FullPathExpansionTable) {
  dos.mapDrive(DriveMapping{'D', host("d"), std::nullopt, false});
  hostDir("c/acad/work");
  ASSERT_EQ(dos.changeDirectory("C:\\ACAD\\WORK"), doserr::Ok);
  struct Case {
    const char* in;
    int err;
    const char* out;
  };
  const Case cases[] = {
      {"x.dwg", doserr::Ok, "C:\\ACAD\\WORK\\X.DWG"},
      {"..\\x.dwg", doserr::Ok, "C:\\ACAD\\X.DWG"},
      {"..\\..\\..\\..\\x", doserr::Ok, "C:\\X"},  // ".." at a root stays at the root
      {".\\sub\\.\\f", doserr::Ok, "C:\\ACAD\\WORK\\SUB\\F"},
      {"/acad/new/", doserr::Ok, "C:\\ACAD\\NEW"},
      {"\\", doserr::Ok, "C:\\"},
      {"C:", doserr::Ok, "C:\\ACAD\\WORK"},
      {"d:f.txt", doserr::Ok, "D:\\F.TXT"},
      {"c:\\longfilename.text", doserr::Ok, "C:\\LONGFILE.TEX"},
      {"*.dwg", doserr::Ok, "C:\\ACAD\\WORK\\*.DWG"},
      {"Q:\\X", doserr::InvalidDrive, ""},
      {"C:\\A+B\\X", doserr::PathNotFound, ""},
      {"C:\\...\\X", doserr::PathNotFound, ""},
      {"", doserr::PathNotFound, ""},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(dos.fullPath(c.in, out), c.err) << c.in;
    // Only successful rows compare the text; what out holds after an error is left open.
    if (c.err == doserr::Ok) {
      EXPECT_EQ(out, c.out) << c.in;
    }
  }
}

// The lengths add up from "C:" (2) and six parts of 9 with their backslash, giving 56.
// "\ABCDEFG.X" adds 10 for 66, "\ABCDEFGH.X" adds 11 for 67, and "\ABCDEFGH.TXT" adds 13 to the 66
// for 79.
TEST_F(DosPaths, DirectoriesHold66CharactersAndFilePaths79) {
  std::string dir56 = "C:";
  for (int i = 0; i < 6; ++i) dir56 += "\\DIRECTO" + std::to_string(i);
  const std::string dir66 = dir56 + "\\ABCDEFG.X";
  const std::string dir67 = dir56 + "\\ABCDEFGH.X";
  const std::string file79 = dir66 + "\\ABCDEFGH.TXT";
  // These checks tie the hand-counted strings to the constants, so a changed limit stops the test
  // here instead of giving misleading failures below.
  ASSERT_EQ(dir56.size(), 56u);
  ASSERT_EQ(dir66.size(), kMaxDosPath);
  ASSERT_EQ(file79.size(), kMaxDosFilePath);

  std::string made = "C:";
  for (int i = 0; i < 6; ++i) {
    made += "\\DIRECTO" + std::to_string(i);
    ASSERT_EQ(dos.makeDirectory(made), doserr::Ok) << made;
  }
  // One character over the directory limit is refused, although the parent exists and the name is
  // valid 8.3.
  EXPECT_EQ(dos.makeDirectory(dir67), doserr::PathNotFound);
  EXPECT_EQ(dos.makeDirectory(dir66), doserr::Ok);
  EXPECT_EQ(dos.changeDirectory(dir66), doserr::Ok);
  DosFile f;
  EXPECT_EQ(dos.create("ABCDEFGH.TXT", f), doserr::Ok) << "a 79-character file path";
  EXPECT_EQ(f.close(), doserr::Ok);
  EXPECT_EQ(dos.makeDirectory("SUB"), doserr::PathNotFound) << "a 70-character directory";
  // Moves out of dir66 first, so that the refused rename below cannot be put down to dir66 being
  // the current directory.
  ASSERT_EQ(dos.changeDirectory("C:\\"), doserr::Ok);
  EXPECT_EQ(dos.rename(dir66, dir67), doserr::PathNotFound);

  struct Case {
    std::string path;
    int err;
  };
  // The limit applies to the expanded path, not to the typed one. The third row is 85 characters
  // as typed but 60 once both ".." are resolved; the fourth shrinks from 82 to 79 when its name is
  // cut.
  const Case cases[] = {
      {file79, doserr::Ok},
      {dir67 + "\\A", doserr::PathNotFound},  // 69 characters below a 67-character directory
      {dir66 + "\\..\\..\\" + std::string(8, 'B') + ".TXT", doserr::Ok},  // resolved first
      {dir66 + "\\ABCDEFGHIJ.TXTX", doserr::Ok},  // the name is cut to 8.3 first
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(dos.fullPath(c.path, out), c.err) << c.path;
  }

  // A host folder deeper than DOS can name is neither listed nor entered; a file at 79 is
  // reached from the host side too.
  std::string hostDeep = root + "/c";
  for (int i = 0; i < 6; ++i) hostDeep += "/DIRECTO" + std::to_string(i);
  // Made directly on the host, since makeDirectory refused this path above. The folder now exists,
  // so its absence from the listing and the failed changeDirectory come from its length.
  std::filesystem::create_directories(hostDeep + "/ABCDEFGH.X");
  SearchRec rec;
  FindSearch search;
  std::vector<std::string> names;
  for (int e = dos.findFirst(dir56 + "\\*.*", dosattr::AnyFile, rec, search); e == doserr::Ok;
       e = dos.findNext(search, rec)) {
    names.push_back(rec.name);
  }
  // ABCDEFG.X still being listed also shows that the refused rename left it alone.
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "ABCDEFG.X"}));
  EXPECT_EQ(dos.changeDirectory(dir67), doserr::PathNotFound);
  EXPECT_EQ(dos.dosPathOf(hostDeep + "/ABCDEFG.X/ABCDEFGH.TXT"), file79);
  EXPECT_EQ(dos.dosPathOf(hostDeep + "/ABCDEFGH.X"), "");
}

// Parts that exist keep the host's spelling, so ACAD comes back as Acad. Only the last part may be
// missing: NEW.DWG gets a path, but a missing directory gives PathNotFound. In the other
// direction, an empty string means that no DOS path exists.
TEST_F(DosPaths, HostPathAndDosPathOf) {
  hostFile("c/Acad/part1.dwg");
  std::string out;
  ASSERT_EQ(dos.hostPath("C:\\ACAD\\PART1.DWG", out), doserr::Ok);
  EXPECT_EQ(out, host("c/Acad/part1.dwg"));
  // A new last part is spelt as DOS spells it.
  ASSERT_EQ(dos.hostPath("c:\\acad\\new.dwg", out), doserr::Ok);
  EXPECT_EQ(out, host("c/Acad/NEW.DWG"));
  EXPECT_EQ(dos.hostPath("C:\\MISSING\\NEW.DWG", out), doserr::PathNotFound);

  EXPECT_EQ(dos.dosPathOf(host("c/Acad/part1.dwg")), "C:\\ACAD\\PART1.DWG");
  EXPECT_EQ(dos.dosPathOf(host("c")), "C:\\");
  EXPECT_EQ(dos.dosPathOf(host("c/Acad/")), "C:\\ACAD");
  hostFile("c/Long name.txt");
  EXPECT_EQ(dos.dosPathOf(host("c/Long name.txt")), "");  // no DOS name
  EXPECT_EQ(dos.dosPathOf(host("elsewhere")), "");
}

}  // namespace
}  // namespace brixel::platform
