/*
 * Builds the script lines for a picked path and hands them to the browser's FinishScript through
 * WriteLines. The two tails are the entry points: each copies the pick out of the state, closes an
 * empty script when it is blank, and otherwise writes its own command.
 */
#include "blockslide/insert_script.h"

#include "browser/help_screens.h"
#include "browser/script_file.h"

namespace brixel::blockslide {
namespace {

void WriteLines(browser::SelectorState& state, const std::vector<std::string>& lines) {
  browser::TailOutput out;
  browser::FinishScript(state, out, lines);
}

}  // namespace

std::vector<std::string> InsertScriptLines(std::string_view pick) {
  // A pick of C:\DWG\PLAN.DWG gives two lines, INSERT and C:\DWG\PLAN.
  return {"INSERT", browser::StripExtension(pick)};
}

std::vector<std::string> SlideScriptLines(std::string_view pick) {
  return {"VSLIDE " + browser::StripExtension(pick)};
}

void WriteInsertScript(browser::SelectorState& state, std::string_view pick) {
  WriteLines(state, InsertScriptLines(pick));
}

void WriteInsertScriptForBareName(browser::SelectorState& state, std::string_view pick) {
  WriteLines(state, InsertScriptLines(pick));
}

void WriteSlideScript(browser::SelectorState& state, std::string_view pick) {
  WriteLines(state, SlideScriptLines(pick));
}

// The test for an extension chooses between two writers that produce the same lines.
void RunInsertScriptTail(browser::SelectorState& state) {
  const std::string pick = state.PickedPath.str();
  if (pick.empty()) {
    browser::CloseEmptyScript(state);
  } else if (browser::HoldsExtension(pick)) {
    WriteInsertScript(state, pick);
  } else {
    WriteInsertScriptForBareName(state, pick);
  }
}

void RunSlideScriptTail(browser::SelectorState& state) {
  const std::string pick = state.PickedPath.str();
  if (pick.empty()) {
    browser::CloseEmptyScript(state);
  } else {
    WriteSlideScript(state, pick);
  }
}

}  // namespace brixel::blockslide
