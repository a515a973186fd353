#include "newdrawing/script_writer.h"

#include "browser/help_screens.h"
#include "common/config_block.h"
#include "newdrawing/title_block.h"

namespace brixel::newdrawing {

std::string ScriptFileShownName(const browser::SelectorState& state) {
  return state.ScriptPath.empty() ? "MASTIL.SCR" : state.ScriptPath.str();
}

void FinishScript(browser::SelectorState& state, TailOutput& out, const ScriptLines& lines) {
  const std::string shown = ScriptFileShownName(state);
  out.writeLines(state.ScriptFile, shown, lines);
  out.close(state.ScriptFile, shown);
  ReportTailFailure(out);
}

void WriteNewDrawingTail(browser::SelectorState& state, drawingdb::DrawingDatabase& db,
                         std::string_view pick, std::optional<std::string_view> closingCommand) {
  const std::string name = browser::StripExtension(pick);
  TailOutput out;
  const bool titleBlockWanted = RunTitleBlockSteps(state, db, name, out);
  FinishScript(state, out,
               NewDrawingScriptLines(closingCommand, name, titleBlockWanted,
                                     config::LoadDirectory().view()));
}

}  // namespace brixel::newdrawing
