/*
 * Runs a file selector from start-up through picking and script writing to clean-up, with one
 * FileSelector holding the state throughout. The FileProgram row steers the defaults, the hooks
 * and the script tail. RunSelectorLite() keeps the order: the script is written from the state
 * browse() leaves, before end() clears the counts and closes it.
 */
#include "programs/shared/file_selector.h"

#include "blockslide/insert_script.h"
#include "browser/browse.h"
#include "browser/selector_run.h"
#include "browser/switches.h"
#include "fileops/program_locator.h"
#include "lispselect/defaults_lite.h"
#include "lispselect/key_loop_lite.h"
#include "lispselect/load_script.h"
#include "lispselect/menus_lite.h"
#include "lispselect/picker_hooks_lite.h"
#include "platform/machine.h"

namespace brixel::programs {

void FileSelector::start() {
  browser::InitSelectorKits();
  fileops::InitLocatorUnit(locator);
  lispselect::BuildSelectorMenusLite(menus);
  store.DescriptionCount = 0;
  // StartSelector gets the defaults as a callback because they depend on the program's row. The
  // command line is parsed afterwards, on a state already started.
  browser::StartSelector(
      state, [this](browser::SelectorState& s) { lispselect::SetDefaultsLite(s, program); });
  if (!platform::ProgramArguments().empty()) browser::ParseCommandLine(state, false);
  platform::pc().console.clearScreen();
}

void FileSelector::browse() {
  lispselect::FileSelectorCommands commands{program, menus, store, locator};
  browser::BrowseResult code = browser::BrowseOk;
  state.PickedPath = browser::Browse(state, state.StartMask.view(), code,
                                     lispselect::FileSelectorPickerHooks(program, store),
                                     lispselect::MakeFileSelectorCommandHooks(commands));
  // Browse reports how it ended through code, which is kept in the state beside the picked path
  // for the script tail.
  state.BrowseCode = code;
}

void FileSelector::writeScript() {
  // The row alone picks the tail; a value outside these three would write no script.
  switch (program.Tail) {
    case lispselect::ScriptTail::LoadLisp:
      lispselect::RunLoadScriptTail(state);
      break;
    case lispselect::ScriptTail::InsertBlock:
      blockslide::RunInsertScriptTail(state);
      break;
    case lispselect::ScriptTail::ViewSlide:
      blockslide::RunSlideScriptTail(state);
      break;
  }
}

void FileSelector::end() {
  state.ListedCount = 0;
  store.DescriptionCount = 0;
  browser::DisposeSelectorMenus(menus);
  browser::EndSelector(state);
}

void RunSelectorLite(const lispselect::FileProgram& program) {
  // The selector keeps a reference to program, not a copy, so the row must outlive the run.
  FileSelector selector(program);
  selector.start();
  selector.browse();
  selector.writeScript();
  selector.end();
}

}  // namespace brixel::programs
