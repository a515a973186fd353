#pragma once
// The title-block steps of a new drawing: the question, the client form, the drawing setup
// and the record form, then the 23-line title-block data file and MASTIL.TMP, which names it,
// for the host-side routine that the script starts.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "browser/selector_state.h"
#include "browser/tail_output.h"
#include "drawingdb/drawing_database.h"
#include "drawingdb/drawing_fields.h"
#include "newdrawing/drawing_setup.h"

namespace brixel::newdrawing {

struct ClientInfo {
  std::string ClientName;       // up to 22 characters
  std::string StreetAddress;    // up to 40
  std::string CityStateZip;     // up to 40
  std::string ProjectLocation;  // up to 40
};

// The fields of the new drawing's record that the title block carries, as texts.
struct TitleBlockRecord {
  std::string StartDate;  // DD/MM/YYYY
  std::array<std::string, drawingdb::kFieldCount> Texts;

  std::string& operator[](drawingdb::Field f) { return Texts[static_cast<std::size_t>(f)]; }
  const std::string& operator[](drawingdb::Field f) const {
    return Texts[static_cast<std::size_t>(f)];
  }
};

struct TitleBlockValues {
  ClientInfo client;
  std::string drawingName;  // the pick without extension, directory included
  std::string startTime;
  TitleBlockRecord record;
  DrawingSetupResult setup;
};

// The 23 lines: labels padded to 18 characters (the record's labels are the field captions
// of the configuration block), each followed by its value.
std::vector<std::string> TitleBlockLines(const TitleBlockValues& values);

// The client form titled with the company name; Esc keeps what was typed, like F10.
void EnterClientInfo(std::string_view title, ClientInfo& info);

// Writes one of the tail's text files through a new file beside it, put in its place only
// after a good write and close; on a failure the old file stays as it was, no other file is
// left and out names the file. Nothing after an earlier failure of out.
void WriteTitleBlockFile(browser::TailOutput& out, std::string_view path,
                         const std::vector<std::string>& lines);

// Runs the steps for the drawing name and returns whether title-block input was chosen. The
// files go through out, so a failure there also stops the script's lines.
bool RunTitleBlockSteps(browser::SelectorState& state, drawingdb::DrawingDatabase& db,
                        std::string_view name, browser::TailOutput& out);

}  // namespace brixel::newdrawing
