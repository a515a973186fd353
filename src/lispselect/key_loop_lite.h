#pragma once
// The file selectors' command layer: the MAIN menu's letters, F2 to F8, Alt-F2, Alt-F7, F9
// and the marking keys, as CommandHooks of the shared key loop.
#include "browser/browser_state.h"
#include "browser/menus.h"
#include "lispselect/description_file.h"
#include "lispselect/file_programs.h"

namespace brixel::lispselect {

struct FileSelectorCommands {
  const FileProgram& Program;
  browser::MenuState& Menus;
  DescriptionStore& Store;
};

// The key loop's hook; commands must outlive the Browse it is given to.
browser::CommandHooks MakeFileSelectorCommandHooks(FileSelectorCommands& commands);

}  // namespace brixel::lispselect
