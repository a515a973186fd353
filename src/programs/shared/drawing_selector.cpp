#include "programs/shared/drawing_selector.h"

#include "browser/browse.h"
#include "browser/commands.h"
#include "browser/despatch.h"
#include "browser/report_frame.h"
#include "browser/selector_run.h"
#include "browser/switches.h"
#include "drawingdb/database_menus.h"
#include "drawingdb/file_store.h"
#include "drawingdb/picker_hooks.h"
#include "newdrawing/drawing_setup.h"
#include "platform/machine.h"

namespace brixel::programs {

void DrawingSelector::start() {
  browser::InitSelectorKits();
  fileops::InitLocatorUnit(locator);
  newdrawing::InitSetupUnit();
  drawingdb::PlugDatabaseMenus(menus, databaseMenus, state, db);
  browser::BuildSelectorMenus(menus);
  browser::StartSelector(state);
  if (!platform::ProgramArguments().empty()) browser::ParseCommandLine(state);
  platform::pc().console.clearScreen();
}

void DrawingSelector::browse() {
  browser::SelectorCommands commands{menus, {}, programName};
  // The database, the description printing and the file operations are plugged in before Browse
  // runs, as the command hooks are made from this object.
  drawingdb::PlugDrawingDatabase(commands.Subsystems, state, db);
  commands.Subsystems.printFileDescriptions = browser::PrintFileDescriptions;
  drawingdb::PlugDrawingFileOperations(commands.Subsystems, db, locator);
  browser::BrowseResult code = browser::BrowseOk;
  state.PickedPath = browser::Browse(state, state.StartMask.view(), code,
                                     drawingdb::DrawingDatabasePickerHooks(db),
                                     browser::MakeCommandHooks(commands));
  state.BrowseCode = code;
  // A drawing chosen in the database overrides what Browse returned; an empty DatabasePick leaves
  // that result alone.
  if (!state.DatabasePick.empty()) state.PickedPath = state.DatabasePick;
}

void DrawingSelector::end() {
  browser::DisposeSelectorMenus(menus);
  browser::EndSelector(state);
}

}  // namespace brixel::programs
