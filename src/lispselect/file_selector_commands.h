#pragma once
// lispselect/: what PRENDAK, TOLBRASK and GOSPARE share, and PRENDAK's own script.
// What the file selectors' commands work on besides the browser's state: the program's row of
// the table, the menus, the description store of the listed directory and the program
// locator that finds the editor.
#include "browser/menus.h"
#include "fileops/program_locator.h"
#include "lispselect/description_file.h"
#include "lispselect/file_programs.h"

namespace brixel::lispselect {

// Must outlive the Browse its commands run in.
struct FileSelectorCommands {
  const FileProgram& Program;
  browser::MenuState& Menus;
  DescriptionStore& Store;  // the listed directory's descriptions
  fileops::LocatorState& Locator;
};

}  // namespace brixel::lispselect
