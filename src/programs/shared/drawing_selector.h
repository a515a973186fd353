#pragma once
// programs/: the six main blocks; shared/ puts a selector's subsystems together.
// KORVEN and MASTIL put together: the program-wide state, the drawing database, the menus
// and the hooks that plug the database and the commands into the shared picker.
#include <string_view>

#include "browser/browser_state.h"
#include "browser/menus.h"
#include "browser/selector_state.h"
#include "drawingdb/database_menus.h"
#include "drawingdb/drawing_database.h"
#include "fileops/program_locator.h"
#include "kit/toolkit.h"

namespace brixel::programs {

struct DrawingSelector {
  explicit DrawingSelector(std::string_view name) : programName(name) {}

  kit::Toolkit toolkit;          // the kit's state for this run
  std::string_view programName;  // as the help screen names it: "KORVEN.EXE"
  browser::SelectorState state;
  drawingdb::DrawingDatabase db;
  browser::MenuState menus;
  drawingdb::DatabaseMenus databaseMenus;
  fileops::LocatorState locator;  // started with the kits; finds FORMAT.COM

  // Start-up up to the switches (the steps before the closing question).
  void start();
  // Browses StartMask; PickedPath gets the pick, or the drawing chosen in the database.
  void browse();
  // The end sequence after the script tail.
  void end();
};

}  // namespace brixel::programs
