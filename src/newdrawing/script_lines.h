#pragma once
// The lines of MASTIL.SCR for each way a drawing selector can end. KORVEN starts every
// script for a pick with its closing command ("END" or "QUIT Y"); MASTIL passes none.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brixel::newdrawing {

using ScriptLines = std::vector<std::string>;

// Nothing picked in KORVEN: back to AutoCAD's graphics screen.
ScriptLines GraphScreenScriptLines();

// An existing drawing: "2" and the pick without its extension.
ScriptLines OpenDrawingScriptLines(std::optional<std::string_view> closingCommand,
                                   std::string_view pick);

// The line that loads the host-side routine: "CURRENT" (exactly) names no directory.
std::string LoadLine(std::string_view loadDirectory);

// A new drawing: "1" and its name; with title-block input also the LOAD line and "MASTIL",
// which start the routine that reads the title-block files.
ScriptLines NewDrawingScriptLines(std::optional<std::string_view> closingCommand,
                                  std::string_view name, bool titleBlockWanted,
                                  std::string_view loadDirectory);

}  // namespace brixel::newdrawing
