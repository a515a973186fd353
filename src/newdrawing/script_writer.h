#pragma once
// Writing MASTIL.SCR at the end of a tail, shared by KORVEN's and MASTIL's tails.
#include <optional>
#include <string>
#include <string_view>

#include "browser/script_file.h"
#include "browser/selector_state.h"
#include "drawingdb/drawing_database.h"
#include "newdrawing/script_lines.h"

namespace brixel::newdrawing {

// The new-drawing tail of both selectors: the title-block steps, then the script; KORVEN
// passes its closing command, MASTIL none.
void WriteNewDrawingTail(browser::SelectorState& state, drawingdb::DrawingDatabase& db,
                         std::string_view name, std::optional<std::string_view> closingCommand);

}  // namespace brixel::newdrawing
