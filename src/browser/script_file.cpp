#include "browser/script_file.h"

#include "platform/machine.h"

namespace brixel::browser {

std::string ScriptFileShownName(const SelectorState& state) {
  return state.ScriptPath.empty() ? "MASTIL.SCR" : state.ScriptPath.str();
}

void FinishScript(SelectorState& state, TailOutput& out, const std::vector<std::string>& lines) {
  const std::string shown = ScriptFileShownName(state);
  out.writeLines(state.ScriptFile, shown, lines);
  out.close(state.ScriptFile, shown);
  // A script cut short would have the host run half its commands: after any failure of the
  // tail it is left empty, as start-up made it.
  if (out.failed() && !state.ScriptPath.empty()) {
    platform::DosFile empty;
    if (platform::pc().dos.create(state.ScriptPath.view(), empty) == platform::doserr::Ok) {
      empty.close();
    }
  }
  ReportTailFailure(out);
}

void CloseEmptyScript(SelectorState& state) {
  TailOutput out;
  FinishScript(state, out, {});
}

}  // namespace brixel::browser
