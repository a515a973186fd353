#pragma once
// PRENDAK, TOLBRASK and GOSPARE put together: the program-wide state with the 325-slot tag
// list, the description store, the menus, and the hooks that plug the store and the file
// selectors' commands into the shared picker. What differs between the three is their row of
// lispselect::kFilePrograms.
#include "browser/menus.h"
#include "browser/selector_state.h"
#include "fileops/program_locator.h"
#include "kit/toolkit.h"
#include "lispselect/description_file.h"
#include "lispselect/file_programs.h"

namespace brixel::programs {

struct FileSelector {
  explicit FileSelector(const lispselect::FileProgram& p) : program(p), store(p) {
    state.TagCapacity = browser::kFileTagSlots;
  }

  kit::Toolkit toolkit;  // the kit's state for this run
  const lispselect::FileProgram& program;
  browser::SelectorState state;
  lispselect::DescriptionStore store;
  browser::MenuState menus;
  fileops::LocatorState locator;  // finds the editor

  // The kits, the menus, the counts, the defaults and the switches.
  void start();
  // Browses StartMask; PickedPath gets the pick.
  void browse();
  // The program's script tail for PickedPath.
  void writeScript();
  // The counts cleared, the menus disposed of, the start-up mode, cursor and directory back.
  void end();
};

// The whole run of a file selector, ending in exit code 0.
void RunSelectorLite(const lispselect::FileProgram& program);

}  // namespace brixel::programs
