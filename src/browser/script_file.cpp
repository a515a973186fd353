#include "browser/script_file.h"

namespace brixel::browser {

std::string ScriptFileShownName(const SelectorState& state) {
  return state.ScriptPath.empty() ? "MASTIL.SCR" : state.ScriptPath.str();
}

void FinishScript(SelectorState& state, TailOutput& out, const std::vector<std::string>& lines) {
  const std::string shown = ScriptFileShownName(state);
  out.writeLines(state.ScriptFile, shown, lines);
  out.close(state.ScriptFile, shown);
  ReportTailFailure(out);
}

void CloseEmptyScript(SelectorState& state) {
  TailOutput out;
  FinishScript(state, out, {});
}

}  // namespace brixel::browser
