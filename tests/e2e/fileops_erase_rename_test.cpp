// F5 and F6 in KORVEN, run headless: the delete question and what it erases, the rename field,
// the names, records and title-block files that follow, and the targets that are refused.
#include <gtest/gtest.h>

#include "e2e/fileops_fixture.h"

namespace brixel::e2e {
namespace {

// The same script runs twice on fresh files, differing in the answer alone, so whatever differs
// afterwards comes from Y or N. With Y, both A.DWG and its companion A.DAT go.
TEST(EraseFiles, YesErasesTheDrawingAndItsTitleBlockFileOnly) {
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "Y" : "N");
    Scratch s(std::string("erase-") + (yes ? "y" : "n"));
    Drawings(s);
    const std::string db = s.read("DRAWINGS.DAT");
    // Selector puts Enter in front to get past the opening question and Esc behind to leave. The
    // snap stands before the answer, so screen 0 holds the question still open.
    const RunResult r = Selector(s, "korven", std::string("F6 snap ") + (yes ? "\"Y\"" : "\"N\""));
    ASSERT_GE(r.screens.size(), 1u) << r.err;
    const Screen& q = r.screens[0];
    // The arguments are row, column and width: 8 characters of "Delete? ", 8 of path and 2 for "
    // N" make 18. The N is already there before an answer is typed, so it is the preset.
    EXPECT_EQ(q.text(12, 26, 18), "Delete? C:\\A.DWG N");
    EXPECT_EQ(q.text(11, 25, 1), "┌");
    EXPECT_EQ(q.text(13, 25, 1), "└");
    EXPECT_EQ(s.exists("A.DWG"), !yes);
    EXPECT_EQ(s.exists("A.DAT"), !yes);
    EXPECT_TRUE(s.exists("B.DWG"));
    // The database must match byte for byte after Y as well: erasing A.DWG leaves its record in
    // place.
    EXPECT_EQ(s.read("DRAWINGS.DAT"), db);
    EXPECT_EQ(r.exitCode, 0) << r.err;
  }
}

TEST(EraseFiles, AReadOnlyFileGetsNoQuestionAndStays) {
  Scratch s("erase-readonly");
  Drawings(s);
  // Taking away the owner's write permission is what makes the file read-only to the program. The
  // script types no answer, because no question is expected; the closing Esc follows the snap
  // directly.
  fs::permissions(s.path("A.DWG"), fs::perms::owner_read);
  const RunResult r = Selector(s, "korven", "F6 snap");
  ASSERT_GE(r.screens.size(), 1u) << r.err;
  EXPECT_FALSE(r.screens[0].contains("Delete?"));
  EXPECT_TRUE(s.exists("A.DWG"));
  EXPECT_TRUE(s.exists("A.DAT"));
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(RenameFiles, TheFileItsTitleBlockFileAndItsRecordTakeTheNewName) {
  Scratch s("rename-same-dir");
  Drawings(s);
  const std::string drawing = s.read("A.DWG");
  // Backslashes are escaped twice, once for C++ and once for the key script, so the program
  // receives c:\b2.dwg. Alt-D comes first because the field opens holding the old path. The
  // lower-case input must still end up as B2.DWG on disk and in the record.
  const RunResult r = Selector(s, "korven", "F5 snap Alt-D \"c:\\\\b2.dwg\" Enter");
  ASSERT_GE(r.screens.size(), 1u) << r.err;
  const Screen& field = r.screens[0];
  EXPECT_EQ(field.text(4, 2, 1), "╔");
  EXPECT_EQ(field.text(4, 3, 15), "  ReName File  ");
  EXPECT_EQ(field.text(5, 3, 9), "C:\\A.DWG ");
  EXPECT_EQ(field.text(6, 2, 1), "╚");
  EXPECT_EQ(s.read("B2.DWG"), drawing);
  EXPECT_TRUE(s.exists("B2.DAT"));
  EXPECT_FALSE(s.exists("A.DWG"));
  EXPECT_FALSE(s.exists("A.DAT"));
  // The record is changed in place: it stays first, ahead of B.DWG's, and keeps its description,
  // project number and start date. Only the name differs.
  EXPECT_EQ(s.read("DRAWINGS.DAT"),
            DrawingsDat({GroundFloor().text(1, "B2.DWG"), DrawingNamed("B.DWG", "Roof")}));
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(RenameFiles, RefusedTargetsAreReportedAndChangeNothing) {
  struct Case {
    const char* typed;
    const char* what;
    const char* shown;
  };
  // In typed each backslash is doubled for the key script, while shown has the single one the
  // screen displays. The three invalid names differ in cause: eleven characters before the dot
  // where DOS allows eight, a space inside the name, and a directory that does not exist.
  const Case cases[] = {
      {"C:\\\\B.DWG", "A file of that name exists already:", "C:\\B.DWG"},
      {"A:\\\\A.DWG", "A file cannot be renamed onto another drive:", "A:\\A.DWG"},
      {"C:\\\\TOOLONGNAME.DWG", "The path or the file name is not valid:", "C:\\TOOLONGNAME.DWG"},
      {"C:\\\\A B.DWG", "The path or the file name is not valid:", "C:\\A B.DWG"},
      {"C:\\\\NOSUCH\\\\A.DWG", "The path or the file name is not valid:", "C:\\NOSUCH\\A.DWG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Scratch s("rename-refused");
    Drawings(s);
    const std::string db = s.read("DRAWINGS.DAT");
    const RunResult r =
        Selector(s, "korven", std::string("F5 Alt-D \"") + c.typed + "\" Enter snap Enter");
    ASSERT_GE(r.screens.size(), 1u) << r.err;
    EXPECT_TRUE(ShowsFailure(r.screens[0], c.what, c.shown)) << r.screens[0].text(10, 1, 80);
    EXPECT_TRUE(s.exists("A.DWG"));
    EXPECT_TRUE(s.exists("A.DAT"));
    // The contents are compared, not mere existence, because B.DWG is the file the first case
    // would overwrite.
    EXPECT_EQ(s.read("B.DWG"), "drawing B");
    EXPECT_EQ(s.read("DRAWINGS.DAT"), db);
    EXPECT_EQ(r.exitCode, 0) << r.err;
  }
}

TEST(RenameFiles, IntoAnotherDirectoryTheDescriptionGoesAlong) {
  Scratch s("rename-other-dir");
  Drawings(s);
  const std::string rootDb = s.read("DRAWINGS.DAT");
  const RunResult r = Selector(s, "korven", "F5 Alt-D \"C:\\\\SUB\\\\B.DWG\" Enter");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_FALSE(s.exists("A.DWG"));
  EXPECT_TRUE(s.exists("SUB/B.DWG"));
  EXPECT_TRUE(s.exists("SUB/B.DAT"));
  // The new record is appended after X.DWG's and carries the description alone; the project number
  // and start date of A.DWG's record do not come along.
  EXPECT_EQ(s.read("SUB/DRAWINGS.DAT"), DrawingsDat({DrawingNamed("X.DWG", "Basement"),
                                                     DrawingNamed("B.DWG", "Ground floor")}));
  // The listed directory's B.DWG keeps its own record.
  EXPECT_EQ(s.read("B.DWG"), "drawing B");
  // The old directory's database is left as it was, A.DWG's record included, although that drawing
  // has moved away.
  EXPECT_EQ(s.read("DRAWINGS.DAT"), rootDb);
}

TEST(RenameFiles, ANameWithoutPathIsTakenInTheListedDirectory) {
  Scratch s("rename-relative");
  Drawings(s);
  // End puts the bar on SUB, Enter lists it, Right goes past "..".
  const RunResult r = Selector(s, "korven", "End Enter Right F5 Alt-D \"Y.DWG\" Enter");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(s.read("SUB/Y.DWG"), "drawing X");
  EXPECT_FALSE(s.exists("SUB/X.DWG"));
  // Y.DWG would turn up here if the name were resolved against the directory the program started
  // in.
  EXPECT_FALSE(s.exists("Y.DWG"));
  EXPECT_EQ(s.read("SUB/DRAWINGS.DAT"), DrawingsDat({DrawingNamed("Y.DWG", "Basement")}));
}

TEST(RenameFiles, APathLongerThanTheFieldShowsTheNameAlone) {
  Scratch s("rename-long");
  // C:\AAAAAAAA\...\FFFFFFFF\GGGGG.EXT: 66 characters, so its files' paths pass 76.
  std::string rel;
  for (const char* part :
       {"AAAAAAAA", "BBBBBBBB", "CCCCCCCC", "DDDDDDDD", "EEEEEEEE", "FFFFFFFF", "GGGGG.EXT"}) {
    rel += std::string(rel.empty() ? "" : "/") + part;
  }
  // Six parts of 8, one of 9 and six separators give 63, and "C:\" adds 3. With "\LONGNAME.DWG"
  // the path reaches 79 characters, over the field's 76, while the new name's path is exactly 76.
  ASSERT_EQ(rel.size() + 3, 66u);
  s.write(rel + "/LONGNAME.DWG", "deep drawing");
  RunOptions opt;
  opt.cwd = s.path(rel);
  // The run starts inside a subdirectory, so ".." heads the list and Right is needed to reach the
  // drawing.
  const RunResult r = Selector(s, "korven", "Right F5 snap Alt-D \"SHORT.DWG\" Enter", opt);
  ASSERT_GE(r.screens.size(), 1u) << r.err;
  EXPECT_EQ(r.screens[0].text(5, 3, 13), "LONGNAME.DWG ");
  EXPECT_EQ(s.read(rel + "/SHORT.DWG"), "deep drawing");
  EXPECT_FALSE(s.exists(rel + "/LONGNAME.DWG"));
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(RenameFiles, ATypedPathIsNeverCut) {
  Scratch s("rename-deep");
  s.write("A.DWG", "drawing A");
  s.write("A.DAT", "title block of A");
  // 64 characters of directory and a name: 76 in all, the whole field.
  const std::string dos = "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGG";
  const std::string rel = "AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE/FFFFFFFF/GGGGGGG";
  // The target directory has to exist beforehand, since a rename into a missing one is refused.
  fs::create_directories(s.path(rel));
  std::string typed;
  // Each backslash is doubled for the key script. The string grows to 84 characters, but the
  // program still receives 76.
  for (char c : dos + "\\RENAMED.DWG") typed += c == '\\' ? "\\\\" : std::string(1, c);
  const RunResult r = Selector(s, "korven", "F5 Alt-D \"" + typed + "\" Enter");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Losing even the last character would give another name, so finding the file under exactly this
  // one proves the whole path was taken. The title-block path is just as long.
  EXPECT_EQ(s.read(rel + "/RENAMED.DWG"), "drawing A");
  EXPECT_EQ(s.read(rel + "/RENAMED.DAT"), "title block of A");
  EXPECT_FALSE(s.exists("A.DWG"));
}

}  // namespace
}  // namespace brixel::e2e
