/*
 * Turns one TitleBlockValues into the 23 text lines of the title-block data file, without touching
 * screen or disk. Line pads a label and appends its value; CaptionLine takes label and value from
 * the same Field, so the two cannot drift apart. The initializer list alone fixes the order of the
 * lines.
 */
#include <array>

#include "kit/strings.h"
#include "newdrawing/setup_tables.h"
#include "newdrawing/title_block.h"

namespace brixel::newdrawing {
namespace {

constexpr int kLabelWidth = 18;

using drawingdb::Field;

// The value starts at column 19: "Client:" has 7 characters, so 11 blanks follow it.
std::string Line(std::string_view label, std::string_view value) {
  return kit::JustifyLeft(label, kLabelWidth) + std::string(value);
}

// A field of the record under its caption.
std::string CaptionLine(const TitleBlockRecord& r, Field field) {
  return Line(drawingdb::CaptionOf(field).view(), r[field]);
}

}  // namespace

// An empty value still gives its line, so a line's position never depends on what was entered.
std::vector<std::string> TitleBlockLines(const TitleBlockValues& v) {
  const auto& r = v.record;
  const auto& s = v.setup;
  return {
      Line("Client:", v.client.ClientName),
      Line("Address 1:", v.client.StreetAddress),
      Line("Address 2:", v.client.CityStateZip),
      Line("Cad File Name:", v.drawingName),
      Line("Start Date:", r.StartDate),
      Line("Start Time:", v.startTime),
      CaptionLine(r, Field::Description),
      CaptionLine(r, Field::DrawingNo),
      CaptionLine(r, Field::DrawingTitle),
      CaptionLine(r, Field::MiscNotes),
      Line("ProtoType Dwg:", s.prototype),
      Line("Drawing Scale:", kit::JustifyLeft(s.scaleText, kLabelWidth)),
      Line("Drawing LUnits:", s.units),
      Line("LUnits Type:", UnitsTypeName(s.units)),
      Line("DIMSCALE", s.dimScale),
      Line("Drawing Limits:", "0,0 " + s.limits),
      CaptionLine(r, Field::NumProject),
      CaptionLine(r, Field::ProjectName),
      Line("Proj. Location:", v.client.ProjectLocation),
      CaptionLine(r, Field::ProjectEng),
      CaptionLine(r, Field::Draftsman),
      CaptionLine(r, Field::Department),
      CaptionLine(r, Field::Group),
  };
}

}  // namespace brixel::newdrawing
