#pragma once
// PRENDAK's script: AutoCAD loads the picked AutoLISP file, and the first line of that file,
// less its first character, is the next script line (";FOO" runs FOO after the load).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "browser/selector_state.h"

namespace brixel::lispselect {

// The longest first line that is read.
inline constexpr std::size_t kFirstLineLimit = 255;

// The characters before the first CR or ^Z or the end of the file, at most 255 (a line feed
// does not end the line); nothing when the file cannot be opened or read.
std::optional<std::string> ReadFirstLine(std::string_view path);

// The file the script loads: the pick without the extension of its last part, + ".LSP".
std::string LispFileOf(std::string_view pick);
// (LOAD "C:/LISP/FOO") with every backslash of the pick's path a slash, then the first line
// without its first character.
std::vector<std::string> LoadScriptLines(std::string_view pick, std::string_view firstLine);

// Both write the load script of the pick and close MASTIL.SCR. An AutoLISP file that cannot
// be read leaves the script empty and a centred message names the file's whole DOS path.
void WriteLoadScript(browser::SelectorState& state, std::string_view pick);
void WriteLoadScriptForBareName(browser::SelectorState& state, std::string_view pick);

// PRENDAK's tail: an empty script when nothing was picked, else the load script.
void RunLoadScriptTail(browser::SelectorState& state);

}  // namespace brixel::lispselect
