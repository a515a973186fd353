/*
 * Draws the record of one file into a fixed box, with positions taken from a constant table.
 * ShowDescriptionPanel decides whether to draw and finds the record by name; DrawPanel paints it.
 */
#include "drawingdb/description_panel.h"

#include <array>

#include "kit/screen_write.h"

namespace brixel::drawingdb {
namespace {

struct PanelLine {
  Field field;
  int captionX, captionY;
  int valueX, valueY;
};

// Paired rows leave a left-hand value columns 24 to 37, as the second caption starts at 38.
constexpr std::array<PanelLine, 8> kPanelLines{{
    {Field::Description, 9, 3, 24, 3},
    {Field::NumProject, 9, 4, 24, 4},
    {Field::ProjectName, 38, 4, 55, 4},
    {Field::Department, 9, 5, 24, 5},
    {Field::Group, 38, 5, 55, 5},
    {Field::DrawingNo, 9, 6, 24, 6},
    {Field::DrawingTitle, 38, 6, 55, 6},
    {Field::MiscNotes, 9, 7, 24, 7},
}};

void DrawPanel(const DrawingRecord& r) {
  constexpr Rect kPanel{4, 1, 75, 9};
  // Clearing first removes the remains of longer values from the record shown before.
  kit::ClearArea(kPanel, {Colour::White, Colour::Black});
  kit::DrawBox(kPanel, {Colour::LightGrey, Colour::Blue}, 2);
  for (const PanelLine& l : kPanelLines) {
    kit::PutText(l.captionX, l.captionY, {Colour::LightBlue, Colour::Black}, CaptionOf(l.field));
    kit::PutText(l.valueX, l.valueY, {Colour::LightGreen, Colour::Black}, r[l.field]);
  }
  constexpr Colours kHelp{Colour::Yellow, Colour::Blue};
  // Row 1 is also the box's top edge, so this must follow DrawBox.
  kit::WriteCentred(1, kHelp, kPanelHelpTop);
  kit::WriteCentred(25, kHelp, kPanelHelpBottom);
}

}  // namespace

void ShowDescriptionPanel(const browser::SelectorState& state, const DrawingDatabase& db,
                          std::string_view name) {
  if (!state.PanelMode || state.TagCount != 0) return;
  const int count = DrawingsInUse(state);
  for (int i = 1; i <= count; ++i) {
    const DrawingRecord& r = TableEntry(db.DrawingTable, i);
    if (r.FileName == name) DrawPanel(r);
  }
}

}  // namespace brixel::drawingdb
