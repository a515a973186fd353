/*
 * Joins the title-block steps to the script. The steps run first because their answer decides
 * whether the LOAD lines are added.
 */
#include "newdrawing/script_writer.h"

#include "browser/help_screens.h"
#include "common/config_block.h"
#include "newdrawing/title_block.h"

namespace brixel::newdrawing {

void WriteNewDrawingTail(browser::SelectorState& state, drawingdb::DrawingDatabase& db,
                         std::string_view pick, std::optional<std::string_view> closingCommand) {
  const std::string name = browser::StripExtension(pick);
  browser::TailOutput out;
  // The same out goes on to FinishScript, so a failed title-block file is still known there.
  const bool titleBlockWanted = RunTitleBlockSteps(state, db, name, out);
  browser::FinishScript(state, out,
                        NewDrawingScriptLines(closingCommand, name, titleBlockWanted,
                                              config::LoadDirectory().view()));
}

}  // namespace brixel::newdrawing
