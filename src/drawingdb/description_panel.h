#pragma once
// The description panel of switch /A: rows 1 to 9 above the picker show most fields of the
// drawing record of the file under the bar, with two lines of key help.
#include <string_view>

#include "browser/selector_state.h"
#include "drawingdb/drawing_database.h"

namespace brixel::drawingdb {

inline constexpr std::string_view kPanelHelpTop =
    " <TAB> = TAG  |  F1 = MENU  |  F2 = EDIT  |  <Esc> = Abort ";
inline constexpr std::string_view kPanelHelpBottom =
    " F3 = MOVE  |  F4 = COPY  |  F5 = RENAME  |  F6 = DELETE ";

// Draws the panel for the record whose FileName is name, in panel mode with nothing tagged;
// otherwise, or without such a record, the panel keeps what it shows.
void ShowDescriptionPanel(const browser::SelectorState& state, const DrawingDatabase& db,
                          std::string_view name);

}  // namespace brixel::drawingdb
