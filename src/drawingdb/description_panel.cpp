#include "drawingdb/description_panel.h"

#include <array>

#include "common/config_block.h"
#include "kit/screen_write.h"

namespace brixel::drawingdb {
namespace {

enum class PanelValue : std::uint8_t {
  Description,
  NumProject,
  ProjectName,
  Department,
  Group,
  DrawingNo,
  DrawingTitle,
  MiscNotes,
};

struct PanelLine {
  int caption;  // field number in FieldCaptions
  int captionX, captionY;
  PanelValue value;
  int valueX, valueY;
};

constexpr std::array<PanelLine, 8> kPanelLines{{
    {2, 9, 3, PanelValue::Description, 24, 3},
    {5, 9, 4, PanelValue::NumProject, 24, 4},
    {6, 38, 4, PanelValue::ProjectName, 55, 4},
    {7, 9, 5, PanelValue::Department, 24, 5},
    {8, 38, 5, PanelValue::Group, 55, 5},
    {3, 9, 6, PanelValue::DrawingNo, 24, 6},
    {4, 38, 6, PanelValue::DrawingTitle, 55, 6},
    {12, 9, 7, PanelValue::MiscNotes, 24, 7},
}};

std::string_view ValueOf(const DrawingRecord& r, PanelValue v) {
  switch (v) {
    case PanelValue::Description:
      return r.Description;
    case PanelValue::NumProject:
      return r.NumProject;
    case PanelValue::ProjectName:
      return r.ProjectName;
    case PanelValue::Department:
      return r.Department;
    case PanelValue::Group:
      return r.Group;
    case PanelValue::DrawingNo:
      return r.DrawingNo;
    case PanelValue::DrawingTitle:
      return r.DrawingTitle;
    case PanelValue::MiscNotes:
      return r.MiscNotes;
  }
  return {};
}

void DrawPanel(const DrawingRecord& r) {
  kit::ClearArea(4, 1, 75, 9, 15, 0);
  kit::DrawBox(4, 1, 75, 9, 7, 1, 2);
  for (const PanelLine& l : kPanelLines) {
    kit::PutText(l.captionX, l.captionY, 9, 0, config::FieldCaption(l.caption));
    kit::PutText(l.valueX, l.valueY, 10, 0, ValueOf(r, l.value));
  }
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
