/*
 * Lays out the title-block data as text and writes nothing itself; RunTitleBlockSteps hands the
 * result to WriteTitleBlockFile. Some labels are fixed here, the others are looked up by field
 * number in the configuration block when the lines are built.
 */
#include <array>

#include "common/config_block.h"
#include "kit/strings.h"
#include "newdrawing/setup_tables.h"
#include "newdrawing/title_block.h"

namespace brixel::newdrawing {
namespace {

constexpr int kLabelWidth = 18;

// Field numbers of the record's captions in the configuration block.
namespace caption {
// These numbers must match the field numbering of the configuration block: a wrong one puts
// another field's caption before the value.
constexpr int Description = 2;
constexpr int DrawingNo = 3;
constexpr int DrawingTitle = 4;
constexpr int NumProject = 5;
constexpr int ProjectName = 6;
constexpr int Department = 7;
constexpr int Group = 8;
constexpr int Draftsman = 10;
constexpr int ProjectEng = 11;
constexpr int MiscNotes = 12;
}  // namespace caption

std::string Line(std::string_view label, std::string_view value) {
  // "Client:" has 7 characters and gets 11 blanks, so its value starts in column 19.
  return kit::JustifyLeft(label, kLabelWidth) + std::string(value);
}

std::string CaptionLine(int field, std::string_view value) {
  return Line(config::FieldCaption(field).view(), value);
}

}  // namespace

std::vector<std::string> TitleBlockLines(const TitleBlockValues& v) {
  const auto& r = v.record;
  const auto& s = v.setup;
  // An empty value still gets its line, so the count and the order stay the same whatever was
  // skipped in the dialogs. With no limits, for example, that line ends in "0,0 ", and units "4"
  // puts Architectural on the line after it.
  return {
      Line("Client:", v.client.ClientName),
      Line("Address 1:", v.client.StreetAddress),
      Line("Address 2:", v.client.CityStateZip),
      Line("Cad File Name:", v.drawingName),
      Line("Start Date:", r.StartDate),
      Line("Start Time:", v.startTime),
      CaptionLine(caption::Description, r.Description),
      CaptionLine(caption::DrawingNo, r.DrawingNo),
      CaptionLine(caption::DrawingTitle, r.DrawingTitle),
      CaptionLine(caption::MiscNotes, r.MiscNotes),
      Line("ProtoType Dwg:", s.prototype),
      Line("Drawing Scale:", kit::JustifyLeft(s.scaleText, kLabelWidth)),
      Line("Drawing LUnits:", s.units),
      Line("LUnits Type:", UnitsTypeName(s.units)),
      Line("DIMSCALE", s.dimScale),
      Line("Drawing Limits:", "0,0 " + s.limits),
      CaptionLine(caption::NumProject, r.NumProject),
      CaptionLine(caption::ProjectName, r.ProjectName),
      Line("Proj. Location:", v.client.ProjectLocation),
      CaptionLine(caption::ProjectEng, r.ProjectEng),
      CaptionLine(caption::Draftsman, r.Draftsman),
      CaptionLine(caption::Department, r.Department),
      CaptionLine(caption::Group, r.Group),
  };
}

}  // namespace brixel::newdrawing
