/*
 * Lists the marked drawings for picking and turns the chosen line back into a path.
 * MatchedDrawingLines lays each record out in fixed columns, DrawFrame paints the border and
 * captions around them, and PickMatchedDrawing reads the name back from the front of the chosen
 * text. Layout and read-back therefore depend on the file name staying first in the line.
 */
#include "drawingdb/matched_drawings.h"

#include <string_view>

#include "browser/help_screens.h"
#include "drawingdb/listed_records.h"
#include "kit/pick_list.h"
#include "kit/screen_write.h"
#include "kit/strings.h"
#include "kit/windows.h"

namespace brixel::drawingdb {
namespace {

constexpr std::string_view kNothingFound = " No Matching Files Found ";
constexpr std::string_view kF2Note = "To be implemented in future version";
constexpr std::string_view kFooter = " Press \"Esc\" to Abort - F2 commentary ";

// The frame around the list: full screen, or the description panel's height in panel mode.
constexpr int kFrameLeft = 4, kFrameRight = 75;
// Both modes leave four rows of the frame beyond the list: 25 less 21, and 9 less 5. A bottom and
// its row count change together.
constexpr int kFullBottom = 25, kPanelBottom = 9;
constexpr int kFullRows = 21, kPanelRows = 5;

// The columns of a line after the file name, each under its field's caption.
struct MatchColumn {
  Field field;
  int headingColumn;
  int width;
};
constexpr int kFileNameHeadingColumn = 8;
constexpr int kFileNameWidth = 14;
// Each heading starts where the previous column's width ends: 8 + 14 = 22, 22 + 15 = 37, 37 + 22 =
// 59. With the name the widths add up to 66, so the cut to 60 leaves ProjectEng 9 columns, enough
// for its 5 characters.
constexpr MatchColumn kColumns[] = {
    {Field::NumProject, 22, 15}, {Field::DrawingTitle, 37, 22}, {Field::ProjectEng, 59, 15}};

constexpr Colours kNoteColours{Colour::White, Colour::Blue};

void ShowNothingFound() {
  kit::ShowNote({25, 4}, kNoteColours, 1, kNothingFound);
}

kit::PickListSettings MatchListSettings(bool panelMode) {
  kit::PickListSettings o = kit::PickListDefaults();
  o.Rows = panelMode ? kPanelRows : kFullRows;
  o.Row = 2;
  o.Column = 5;
  o.BoxStyle = 0;
  o.Width = 64;
  o.LeftMark = 26;
  o.RightMark = ' ';
  o.AllowTag = false;
  o.AllowEsc = true;
  o.KeyHook = HandleMatchListKey;
  return o;
}

void DrawFrame(int bottom) {
  constexpr Colours kHeadingColours{Colour::Yellow, Colour::Blue};
  const Rect frame{kFrameLeft, 1, kFrameRight, bottom};
  kit::ClearArea(frame, {Colour::Black, Colour::Black});
  kit::DrawBox(frame, {Colour::LightGrey, Colour::Blue}, 2);
  // The footer and captions lie on the border rows, so they are written after the box, which would
  // otherwise overwrite them.
  kit::WriteCentred(bottom, kHeadingColours, kFooter);
  kit::PutText(kFileNameHeadingColumn, 1, kHeadingColours, " File Name ");
  for (const MatchColumn& c : kColumns)
    kit::PutText(c.headingColumn, 1, kHeadingColours, " " + CaptionOf(c.field).str() + " ");
}

}  // namespace

std::vector<std::string> MatchedDrawingLines(const browser::BrowserState& s,
                                             const DrawingDatabase& db) {
  std::vector<std::string> lines;
  const int count = ListedRecordCount(s.Program, db);
  for (int i = 1; i <= count; ++i) {
    const DrawingRecord& r = TableEntry(db.DrawingTable, i);
    if (r.Marked != 1 || ListedFileIndex(s, r.FileName.view()) == 0) continue;
    std::string line = kit::JustifyLeft(r.FileName.view(), kFileNameWidth);
    for (const MatchColumn& c : kColumns) line += kit::JustifyLeft(r[c.field], c.width);
    lines.push_back(line.substr(0, kMatchLineWidth));
  }
  return lines;
}

void HandleMatchListKey(KeyCode& key, int /*current*/) {
  if (key == key::F2) key = kit::ShowNote({22, 4}, kNoteColours, 1, kF2Note);
}

bool PickMatchedDrawing(browser::BrowserState& s, const DrawingDatabase& db) {
  browser::SelectorState& p = s.Program;
  // Cleared before any return, so a pick from an earlier call cannot survive an abort.
  p.DatabasePick.clear();
  const std::vector<std::string> lines =
      p.TagCount == 0 ? std::vector<std::string>{} : MatchedDrawingLines(s, db);
  if (lines.empty()) {
    ShowNothingFound();
    return false;
  }
  DrawFrame(p.PanelMode ? kPanelBottom : kFullBottom);
  const kit::PickListResult r =
      kit::ShowPickList(lines, kMatchLineWidth, MatchListSettings(p.PanelMode));
  if (r.LastKey == key::Esc || r.LastKey == key::RightButton || r.Chosen == 0) return false;
  const std::string& line = lines[static_cast<std::size_t>(r.Chosen - 1)];
  // A name has 12 characters at most and its column is 14 wide, so the first 12 hold all of it.
  // PLAN.DWG in C:\JOBS gives C:\JOBS\PLAN.DWG once the padding is trimmed.
  p.DatabasePick = p.CurrentDirectory.str() + "\\" + browser::TrimRight(line.substr(0, 12));
  return true;
}

}  // namespace brixel::drawingdb
