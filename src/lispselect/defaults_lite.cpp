/*
 * Fills a selector's state with fixed values and also sets the line input terminators, which live
 * in the shared kit state and not in s.
 */
#include "lispselect/defaults_lite.h"

#include "browser/selector_defaults.h"
#include "common/keycodes.h"
#include "kit/kit_state.h"

namespace brixel::lispselect {

void SetDefaultsLite(browser::SelectorState& s, const FileProgram& program) {
  s.DatabasePick = "";
  s.PanelMode = false;
  s.TagCapacity = browser::kFileTagSlots;
  s.StartMask = program.ProgramMask;
  browser::RememberStartupAndCreateScript(s);
  s.OrderSwitch = 1;
  s.SortKeySwitch = 2;

  browser::PickerOptions& o = s.Options;
  o.Left = 0;
  o.Top = 1;
  o.Rows = 19;
  o.BoxStyle = 2;
  o.ZoomKey = false;
  o.Columns = 4;
  // Order and SortKey copy the two switches, so those must be set first.
  o.Order = s.OrderSwitch;
  o.SortKey = s.SortKeySwitch;
  o.StartLong = false;
  s.EditorProgram = "FENNQUIL.EXE";
  kit::kit().lineInputTerminators = kit::KeySet{key::Enter, key::LeftButton};
}

}  // namespace brixel::lispselect
