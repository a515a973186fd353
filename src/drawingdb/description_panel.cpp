/*
 * Draws the fields of one record into a box at the top of the screen, with positions and captions
 * taken from a table, when panel mode is on and no file is tagged.
 */
#include "drawingdb/description_panel.h"

#include <array>

#include "common/config_block.h"
#include "kit/screen_write.h"

namespace brixel::drawingdb {
namespace {

struct PanelLine {
  int caption;  // field number in FieldCaptions
  int captionX, captionY;
  TextField value;
  int valueX, valueY;
};

// Two columns: captions start at 9 and 38, values at 24 and 55, so a caption has 15 or 17 columns
// before its value begins.
constexpr std::array<PanelLine, 8> kPanelLines{{
    {2, 9, 3, TextField::Description, 24, 3},
    {5, 9, 4, TextField::NumProject, 24, 4},
    {6, 38, 4, TextField::ProjectName, 55, 4},
    {7, 9, 5, TextField::Department, 24, 5},
    {8, 38, 5, TextField::Group, 55, 5},
    {3, 9, 6, TextField::DrawingNo, 24, 6},
    {4, 38, 6, TextField::DrawingTitle, 55, 6},
    {12, 9, 7, TextField::MiscNotes, 24, 7},
}};

void DrawPanel(const DrawingRecord& r) {
  // Clearing first keeps the end of a longer old value from showing behind a shorter new one.
  kit::ClearArea(4, 1, 75, 9, 15, 0);
  kit::DrawBox(4, 1, 75, 9, 7, 1, 2);
  for (const PanelLine& l : kPanelLines) {
    kit::PutText(l.captionX, l.captionY, 9, 0, config::FieldCaption(l.caption));
    WithTextField(r, l.value, [&l](const auto& value) {
      kit::PutText(l.valueX, l.valueY, 10, 0, value.view());
    });
  }
  // Row 1 is also the top edge of the box, so the help must be written after it.
  kit::WriteCentred(1, 14, 1, kPanelHelpTop);
  kit::WriteCentred(25, 14, 1, kPanelHelpBottom);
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
