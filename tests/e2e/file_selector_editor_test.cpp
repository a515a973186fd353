// PRENDAK hands a file to the editor FENNQUIL (F7 on the file under the bar, Alt-F7 on a new
// one); the editor goes on with the same key script and the list comes back afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace brixel::e2e {
namespace {

constexpr char kEof = '\x1A';

// The last screen that shows the list: the editor, a child, dumps its own screens too.
const Screen* LastList(const RunResult& r) {
  const Screen* list = nullptr;
  for (const Screen& sc : r.screens)
    if (sc.contains("Matching files")) list = &sc;
  return list;
}

// Started in C:\, listing the directory dir.
RunOptions Listing(const std::string& dir, std::vector<std::string> more = {}) {
  RunOptions o;
  if (!dir.empty()) o.args = {"/DC:\\" + dir};
  for (auto& a : more) o.args.push_back(a);
  return o;
}

TEST(FileSelectorEditor, F7EditsTheFileUnderTheBarAndTheBarStaysOnIt) {
  // The '&' and '$' of the path reach the editor inside its one argument.
  for (const std::string dir : {"LISP", "R&D$"}) {
    Scratch s("lite-f7");
    s.write(dir + "/BAR.LSP", "(bar)");
    s.write(dir + "/FOO.LSP", ";FOO\r\n");
    // "..", BAR.LSP, FOO.LSP.
    auto r = RunBrixel(s, "prendak", "Right Right F7 \"X\" Ctrl-F2 snap Esc", Listing(dir));
    ASSERT_EQ(r.exitCode, 0) << dir << r.err;
    EXPECT_EQ(s.read(dir + "/FOO.LSP"), std::string("X;FOO\r\n") + kEof) << dir;
    EXPECT_EQ(s.read(dir + "/FOO.BAK"), ";FOO\r\n") << dir;
    EXPECT_FALSE(s.exists("FOO.LSP")) << dir;
    const Screen* list = LastList(r);
    ASSERT_NE(list, nullptr) << dir;
    EXPECT_EQ(list->attrOf("FOO.LSP"), 0x30) << dir;
    EXPECT_TRUE(list->contains("C:\\" + dir + "\\*.LSP")) << dir;
  }
}

TEST(FileSelectorEditor, AltF7CreatesANewFileInTheListedDirectory) {
  struct Case {
    const char* dir;
    const char* typed;
    const char* created;
  };
  // Only the last part of a path counts for the extension; a typed path is used as it is.
  const std::vector<Case> cases{
      {"LISP", "NEW", "LISP/NEW.LSP"},
      {"LISP.OLD", "NEW", "LISP.OLD/NEW.LSP"},
      {"LISP", "NOTE.TXT", "LISP/NOTE.TXT"},
      {"LISP", "C:\\OTHER\\X", "OTHER/X.LSP"},
  };
  for (const Case& c : cases) {
    Scratch s("lite-altf7");
    s.write(std::string(c.dir) + "/FOO.LSP", "(foo)");
    fs::create_directories(s.path("OTHER"));
    auto r = RunBrixel(s, "prendak",
                       std::string("Alt-F7 \"") + c.typed + "\" Enter \"(new)\" Ctrl-F2 snap Esc",
                       Listing(c.dir));
    ASSERT_EQ(r.exitCode, 0) << c.typed << r.err;
    EXPECT_EQ(s.read(c.created), std::string("(new)") + kEof) << c.dir << " " << c.typed;
    EXPECT_FALSE(s.exists("NEW.LSP")) << c.typed;
    const Screen* list = LastList(r);
    ASSERT_NE(list, nullptr) << c.typed;
    if (std::string(c.typed) == "NEW") {
      EXPECT_TRUE(list->contains("NEW.LSP")) << c.dir;  // listed after the rescan
      EXPECT_EQ(list->attrOf(".."), 0x30) << c.dir;     // the bar on the first entry
    }
  }
}

TEST(FileSelectorEditor, AFileTooLargeToEditIsToldOnTheScreenAndTakesOneKey) {
  // F7 on the file under the bar (after ".."), Alt-F7 with its name typed.
  for (const std::string command : {"Right F7", "Alt-F7 \"BIG\" Enter"}) {
    SCOPED_TRACE(command);
    Scratch s("lite-f7-large");
    s.write("LISP/BIG.LSP", std::string(70000, 'a'));
    auto r = RunBrixel(s, "prendak", command + " snap Enter snap Esc", Listing("LISP"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_GE(r.screens.size(), 3u) << r.err;
    const Screen& failure = r.screens[0];
    const auto centred = [&](int row, const std::string& text) {
      const int col = 40 - static_cast<int>(text.size()) / 2;
      return failure.text(row, col, static_cast<int>(text.size())) == text;
    };
    EXPECT_TRUE(centred(10, "The file is too large to edit:")) << failure.text(10, 1, 80);
    EXPECT_TRUE(centred(12, "C:\\LISP\\BIG.LSP")) << failure.text(12, 1, 80);
    EXPECT_TRUE(centred(14, "Press any key."));
    // One key, and the list is back (the editor dumps its last screen first); nothing was
    // left on standard output.
    EXPECT_TRUE(r.screens[2].contains("Matching files"));
    EXPECT_EQ(r.out.find("too large"), std::string::npos);
    EXPECT_EQ(s.read("LISP/BIG.LSP").size(), 70000u);
  }
}

TEST(FileSelectorEditor, NothingTypedOrNoEditorFoundRunsNothing) {
  Scratch s("lite-noeditor");
  s.write("FOO.LSP", "(foo)");
  // Alt-F7 left empty; then an editor that the locator cannot find.
  auto r = RunBrixel(
      s, "prendak",
      "snap Alt-F7 Enter snap F7 snap Enter snap Alt-F7 \"NEW\" Enter snap Enter snap Esc",
      Listing("", {"/ENOSUCH.EXE"}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_GE(r.screens.size(), 6u);
  EXPECT_EQ(r.screens[1].lines, r.screens[0].lines);
  for (int shown : {2, 4}) {
    const Screen& sc = r.screens[static_cast<std::size_t>(shown)];
    EXPECT_NE(sc.lines[9].find("NOSUCH.EXE not found"), std::string::npos) << shown;
    EXPECT_NE(sc.lines[11].find("Press any key."), std::string::npos) << shown;
  }
  EXPECT_EQ(r.screens[3].lines, r.screens[0].lines);
  EXPECT_EQ(r.screens[5].lines, r.screens[0].lines);
  EXPECT_FALSE(s.exists("NEW.LSP"));
  EXPECT_EQ(s.read("FOO.LSP"), "(foo)");
}

TEST(FileSelectorEditor, BlockAndSlideSelectorsEditFromTheMenu) {
  for (const auto& [program, ext] : {std::pair{"tolbrask", "DWG"}, std::pair{"gospare", "SLD"}}) {
    Scratch s(std::string("lite-menu-edit-") + program);
    s.write(std::string("DOOR.") + ext, "door");
    // L: the file under the bar; E: a new one, with the program's extension.
    auto r = RunBrixel(s, program,
                       "F1 \"L\" \"X\" Ctrl-F2 F1 \"E\" \"BLOCK1\" Enter \"(b)\" Ctrl-F2 Esc");
    ASSERT_EQ(r.exitCode, 0) << program << r.err;
    EXPECT_EQ(s.read(std::string("DOOR.") + ext), std::string("Xdoor") + kEof) << program;
    EXPECT_EQ(s.read(std::string("BLOCK1.") + ext), std::string("(b)") + kEof) << program;
  }
}

}  // namespace
}  // namespace brixel::e2e
