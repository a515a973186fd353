/*
 * Builds each script as a plain list of lines and writes no file itself; the callers pass the
 * lists on. The order is fixed: the closing command if there is one, then the number, then the
 * name, then the title-block lines.
 */
#include "newdrawing/script_lines.h"

#include "browser/help_screens.h"

namespace brixel::newdrawing {

ScriptLines GraphScreenScriptLines() {
  return {"GRAPHSCR"};
}

ScriptLines OpenDrawingScriptLines(std::optional<std::string_view> closingCommand,
                                   std::string_view pick) {
  ScriptLines lines;
  // A command that is present but empty still adds a line, so a caller without one passes nullopt.
  if (closingCommand) lines.emplace_back(*closingCommand);
  lines.emplace_back("2");
  lines.push_back(browser::StripExtension(pick));
  return lines;
}

std::string LoadLine(std::string_view loadDirectory) {
  if (loadDirectory == "CURRENT") return "(LOAD \"MASTIL\")";
  // C:/LISP gives (LOAD "C:/LISP/MASTIL").
  return "(LOAD \"" + std::string(loadDirectory) + "/MASTIL\")";
}

ScriptLines NewDrawingScriptLines(std::optional<std::string_view> closingCommand,
                                  std::string_view name, bool titleBlockWanted,
                                  std::string_view loadDirectory) {
  ScriptLines lines;
  if (closingCommand) lines.emplace_back(*closingCommand);
  lines.emplace_back("1");
  lines.emplace_back(name);
  if (titleBlockWanted) {
    lines.push_back(LoadLine(loadDirectory));
    lines.emplace_back("MASTIL");
  }
  return lines;
}

}  // namespace brixel::newdrawing
