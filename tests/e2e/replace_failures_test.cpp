// Files written in place of others, run headless through the programs: after every failure
// the old target stands byte for byte and nothing is left beside it that a listing or the
// host shows; a directory of the target's name is the user's; what is written carries the
// DOS clock's time.
#include <gtest/gtest.h>
#include <time.h>

#include <set>
#include <string>

#include "e2e/fileops_fixture.h"

namespace brixel::e2e {
namespace {

// Host names of a folder of the scratch drive.
std::set<std::string> NamesIn(const Scratch& s, const std::string& rel) {
  // A set drops the order the host lists entries in, so two snapshots of a folder compare equal
  // whatever that order was. Dot files are included, which is how a hidden leftover shows up. The
  // folder must exist, or the iterator throws.
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(s.path(rel))) names.insert(e.path().filename());
  return names;
}

// For runs where the message need not be on the first captured screen. With no screens at all the
// result is false, so the caller's expectation fails instead of passing unnoticed.
bool AnyScreenShows(const RunResult& r, const std::string& what, const std::string& path) {
  for (const Screen& screen : r.screens) {
    if (ShowsFailure(screen, what, path)) return true;
  }
  return false;
}

TEST(ReplaceFailures, ACopyCutShortByAFileSizeLimitLeavesTheOlderTarget) {
  Scratch s("replace-limit");
  Drawings(s);
  // 102400 bytes against the limit of 32768 set below: the copy must fail partway, after some of
  // the new bytes could have been written.
  s.write("A.DWG", std::string(100 * 1024, 'n'));
  s.write("SUB/A.DWG", "an older drawing");
  // Taken before the run, since the comparison at the end must catch both a vanished target and an
  // extra file left by the broken copy.
  const auto before = NamesIn(s, "SUB");
  RunOptions o;
  o.fileSizeLimit = 32 * 1024;  // ulimit -f 32
  const RunResult r = Selector(s, "korven", "F4 \"c\" Down Enter \"Y\" snap Space", o);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(AnyScreenShows(r, "The disk is full; the part copied was removed:", "C:\\SUB\\A.DWG"))
      << r.screens.size() << " screens; " << r.err;
  EXPECT_EQ(s.read("SUB/A.DWG"), "an older drawing");
  EXPECT_EQ(NamesIn(s, "SUB"), before);
}

TEST(ReplaceFailures, AMoveWhoseTargetDatabaseCannotBeSavedLeavesTheOlderTargets) {
  Scratch s("replace-move-nodb");
  Drawings(s);
  s.write("SUB/A.DWG", "an older drawing");
  s.write("SUB/A.DAT", "an older title block");
  // A regular file of this name has to go first, because create_directories fails over one. If
  // there is none, remove just returns false.
  fs::remove(s.path("SUB/DRAWINGS.DAT"));
  fs::create_directories(s.path("SUB/DRAWINGS.DAT"));  // DOS cannot create the file over it
  // Kept before the run: a move takes its sources away, so the checks at the end need the bytes as
  // they were to show that neither source was lost or changed.
  const std::string drawing = s.read("A.DWG");
  const std::string titleBlock = s.read("A.DAT");
  const auto before = NamesIn(s, "SUB");
  const RunResult r = Selector(s, "korven", "F3 \"c\" Down Enter \"Y\" snap Enter");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ASSERT_GE(r.screens.size(), 1u) << r.err;
  EXPECT_TRUE(
      ShowsFailure(r.screens[0], "The data base could not be written:", "C:\\SUB\\DRAWINGS.DAT"))
      << r.screens[0].text(10, 1, 80);
  EXPECT_EQ(s.read("SUB/A.DWG"), "an older drawing");
  EXPECT_EQ(s.read("SUB/A.DAT"), "an older title block");
  EXPECT_EQ(NamesIn(s, "SUB"), before);
  EXPECT_EQ(s.read("A.DWG"), drawing);
  EXPECT_EQ(s.read("A.DAT"), titleBlock);
}

TEST(ReplaceFailures, ATitleBlockFileTooLargeForTheFloppyLeavesTheOlderOne) {
  Scratch s("replace-floppy");
  Drawings(s);
  // 110K cannot fit on the 100K drive set up below even if the drive were empty, while the older
  // 60K block does. Freeing the old file first would therefore not help, and would lose it.
  s.write("A.DAT", std::string(110 * 1024, 't'));
  const std::string olderTitleBlock(60 * 1024, 'o');
  WriteAll(s.root() / "a/A.DWG", "an older drawing");
  WriteAll(s.root() / "a/A.DAT", olderTitleBlock);
  RunOptions o;
  o.env["BRIXEL_DRIVES"] = "C=" + s.drive().string() + ";A=" + (s.root() / "a").string() + ",100K";
  const RunResult r = Selector(s, "korven", "F4 \"a\" Enter \"Y\" snap Space", o);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(AnyScreenShows(r, "The disk is full; the part copied was removed:", "A:\\A.DAT"));
  EXPECT_EQ(ReadAll(s.root() / "a/A.DAT"), olderTitleBlock);
  // The drawing is small enough and is replaced as asked; only the title block keeps its older
  // bytes. One copy can thus succeed in part.
  EXPECT_EQ(ReadAll(s.root() / "a/A.DWG"), s.read("A.DWG"));
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(s.root() / "a")) names.insert(e.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"A.DWG", "A.DAT", "DRAWINGS.DAT"}));
}

TEST(ReplaceFailures, ATitleBlockFileWhereADirectoryStandsIsRefusedAndTheDirectoryKept) {
  Scratch s("replace-dir");
  s.write("DWG/PART1.DWG", "x");
  s.write("DWG/NEW.DAT/INSIDE.DWG", "the user's");
  RunOptions o;
  o.cwd = s.path("DWG");
  // Yes to title-block input, Esc in the client form, Yes to the file beside the drawing,
  // Esc in the units menu, the sheet menu and the record form; the keys end at the message.
  const RunResult r = RunBrixel(s, "korven", "Enter \"NEW\" Enter \"Y\" Esc \"Y\" Esc Esc Esc", o);
  ASSERT_EQ(r.exitCode, 125) << r.err;
  // The keys hold no snap, so the last screen here is the one on which they ran out, which is the
  // message itself.
  ASSERT_FALSE(r.screens.empty());
  EXPECT_TRUE(ShowsFailure(r.screens.back(), "The file could not be created:", "C:\\DWG\\NEW.DAT"))
      << r.screens.back().text(10, 1, 80) << r.screens.back().text(12, 1, 80);
  EXPECT_TRUE(fs::is_directory(s.path("DWG/NEW.DAT")));
  EXPECT_EQ(NamesIn(s, "DWG/NEW.DAT"), (std::set<std::string>{"INSIDE.DWG"}));
  EXPECT_EQ(s.read("DWG/NEW.DAT/INSIDE.DWG"), "the user's");
  // The folder's own names are checked too, since a temporary file would stand beside NEW.DAT and
  // not inside it.
  for (const std::string& name : NamesIn(s, "DWG")) {
    EXPECT_FALSE(name.ends_with(".$$$") || name.starts_with('.')) << name << " was left";
  }
}

TEST(ReplaceFailures, TheUsersFilesOfTheOldTemporaryNamesSurviveAStartAndASave) {
  Scratch s("replace-names");
  Drawings(s);
  s.write("DRAWINGS.$$$", "the user's");
  s.write("DRAWINGS.$$O", "the user's too");
  const RunResult r = Selector(s, "korven", "F2 \"edited\" F10");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Without this the checks below would prove little: the two files would also survive a run that
  // saved nothing.
  EXPECT_NE(s.read("DRAWINGS.DAT").find("edited"), std::string::npos) << "the save was made";
  EXPECT_EQ(s.read("DRAWINGS.$$$"), "the user's");
  EXPECT_EQ(s.read("DRAWINGS.$$O"), "the user's too");
  // "." is the scratch drive's own folder. The directory iterator skips the entries "." and "..",
  // so a name starting with a dot is a real file.
  for (const std::string& name : NamesIn(s, ".")) {
    EXPECT_FALSE(name.starts_with('.')) << name << " was left";
  }
}

TEST(ReplaceFailures, WhatTheProgramsWriteCarriesTheDosClocksTime) {
  Scratch s("replace-clock");
  Drawings(s);
  s.write("SUB/A.DWG", "an older drawing");
  RunOptions o;
  // With UTC as the program's zone, the clock time given below means the same instant as the
  // timegm result the files are compared with.
  o.env["TZ"] = "UTC0";
  o.env["BRIXEL_NOW"] = "2026-12-26T10:00:00";
  const RunResult r = Selector(s, "korven", "F4 \"c\" Down Enter \"Y\"", o);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(s.read("SUB/A.DWG"), s.read("A.DWG"));
  // tm counts years from 1900 and months from 0, so 126 and 11 stand for December 2026. timegm
  // reads the fields as UTC whatever zone the test itself runs in; mktime would shift the result
  // by that zone.
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 11;
  when.tm_mday = 26;
  when.tm_hour = 10;
  const std::time_t now = timegm(&when);
  for (const char* rel : {"SUB/A.DWG", "SUB/A.DAT", "SUB/DRAWINGS.DAT", "MASTIL.SCR"}) {
    struct stat st {};
    ASSERT_EQ(stat(s.path(rel).c_str(), &st), 0) << rel;
    EXPECT_EQ(st.st_mtime, now) << rel;
  }
}

}  // namespace
}  // namespace brixel::e2e
