/*
 * Compares the extension rule for paths, and the script lines that rest on it, with exact expected
 * text. A picked drawing loses its extension and follows a "2", a new one follows a "1", and a
 * closing command goes in front when there is one. Title-block input adds two more lines that load
 * and start MASTIL. The functions are called directly with their arguments, so the cases do not
 * depend on each other or on their order.
 */
#include <gtest/gtest.h>

#include "browser/help_screens.h"
#include "newdrawing/script_lines.h"

namespace brixel::newdrawing {
namespace {

TEST(StripExtension, CutsOnlyInTheLastPathPart) {
  struct Case {
    const char* path;
    const char* stripped;
    bool holdsExtension;
  };
  // A backslash, a slash or a drive's colon starts a new path part, and only dots in the last part
  // count. The cut falls at the first of them: A.B.C becomes A, not A.B. A lone dot counts as an
  // extension and leaves an empty name.
  const Case cases[] = {
      {"DRAW.DWG", "DRAW", true},
      {"DRAW", "DRAW", false},
      {".", "", true},
      {"C:\\DWG\\PART1.DWG", "C:\\DWG\\PART1", true},
      {"C:\\DWG.OLD\\PART1.DWG", "C:\\DWG.OLD\\PART1", true},
      {"C:\\PROJ.1\\NEW1", "C:\\PROJ.1\\NEW1", false},
      {"C:/PROJ.1/NEW1", "C:/PROJ.1/NEW1", false},
      {"A.B.C", "A", true},
      {"C:PART.DWG", "C:PART", true},
      {"D:.X\\NEW", "D:.X\\NEW", false},
      {"", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(browser::StripExtension(c.path), c.stripped) << c.path;
    EXPECT_EQ(browser::HoldsExtension(c.path), c.holdsExtension) << c.path;
  }
}

TEST(ScriptLines, EveryCaseOfBothSelectors) {
  struct Case {
    ScriptLines lines;
    ScriptLines expected;
  };
  // The order of the lines is the order in which the host runs them, so the closing command has to
  // come first and the load last. With nullopt the closing line is left out entirely; an empty
  // line in its place would itself be input. Only the exact word CURRENT gives a bare MASTIL. In
  // lower case or with a trailing blank it is taken as a directory and put in front with a slash.
  const Case cases[] = {
      {GraphScreenScriptLines(), {"GRAPHSCR"}},
      {OpenDrawingScriptLines("END", "C:\\DWG\\PART1.DWG"), {"END", "2", "C:\\DWG\\PART1"}},
      {OpenDrawingScriptLines("QUIT Y", "C:\\PART1.DWG"), {"QUIT Y", "2", "C:\\PART1"}},
      {OpenDrawingScriptLines(std::nullopt, "C:\\DWG.OLD\\PART1.DWG"), {"2", "C:\\DWG.OLD\\PART1"}},
      {NewDrawingScriptLines("END", "C:\\NEW1", false, "C:/ACAD/LISP"), {"END", "1", "C:\\NEW1"}},
      {NewDrawingScriptLines(std::nullopt, "NEW1", false, "CURRENT"), {"1", "NEW1"}},
      {NewDrawingScriptLines("QUIT Y", "NEW1", true, "CURRENT"),
       {"QUIT Y", "1", "NEW1", "(LOAD \"MASTIL\")", "MASTIL"}},
      {NewDrawingScriptLines(std::nullopt, "NEW1", true, "C:/ACAD/LISP"),
       {"1", "NEW1", "(LOAD \"C:/ACAD/LISP/MASTIL\")", "MASTIL"}},
      {NewDrawingScriptLines("END", "NEW1", true, "current"),
       {"END", "1", "NEW1", "(LOAD \"current/MASTIL\")", "MASTIL"}},
      {NewDrawingScriptLines("END", "NEW1", true, ""),
       {"END", "1", "NEW1", "(LOAD \"/MASTIL\")", "MASTIL"}},
      {NewDrawingScriptLines("END", "NEW1", true, "CURRENT "),
       {"END", "1", "NEW1", "(LOAD \"CURRENT /MASTIL\")", "MASTIL"}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.lines, c.expected);
}

}  // namespace
}  // namespace brixel::newdrawing
