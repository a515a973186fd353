/*
 * Closes the picker's script either empty or with two lines made from the pick. The tail sorts the
 * pick into nothing, a name with an extension and a bare name, and the last two take the same
 * path: derive the Lisp file's name, read its first line, then write. Reading comes before
 * writing, so a file that fails still leaves the script empty.
 */
#include "lispselect/load_script.h"

#include <algorithm>
#include <array>

#include "browser/help_screens.h"
#include "browser/script_file.h"
#include "kit/message_screen.h"
#include "platform/machine.h"

namespace brixel::lispselect {
namespace {

constexpr char kCarriageReturn = 13;
constexpr char kEndOfText = 26;

void WriteLoadScriptLines(browser::SelectorState& state, std::string_view pick) {
  const std::string lispFile = LispFileOf(pick);
  const std::optional<std::string> firstLine = ReadFirstLine(lispFile);
  if (!firstLine) {
    browser::CloseEmptyScript(state);
    kit::ShowFailureScreen("The AutoLISP file could not be read:",
                           browser::ShownFileName(lispFile));
    return;
  }
  browser::TailOutput out;
  browser::FinishScript(state, out, LoadScriptLines(pick, *firstLine));
}

}  // namespace

std::optional<std::string> ReadFirstLine(std::string_view path) {
  platform::DosFile file;
  if (platform::pc().dos.open(path, platform::OpenMode::Read, file) != platform::doserr::Ok) {
    return std::nullopt;
  }
  std::array<char, kFirstLineLimit> buffer{};
  std::size_t got = 0;
  const int err = file.read(buffer.data(), buffer.size(), got);
  // Closed before the error is looked at, so a failed read gives the handle back too.
  file.close();
  if (err != platform::doserr::Ok) return std::nullopt;
  // Only the bytes that were read are searched; an empty file yields an empty string, which is not
  // the failure value.
  const auto end = std::find_if(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got),
                                [](char c) { return c == kCarriageReturn || c == kEndOfText; });
  return std::string(buffer.begin(), end);
}

std::string LispFileOf(std::string_view pick) {
  return browser::StripExtension(pick) + ".LSP";
}

std::vector<std::string> LoadScriptLines(std::string_view pick, std::string_view firstLine) {
  std::string loadPath = browser::StripExtension(pick);
  // A backslash starts an escape inside an AutoLISP string, so C:\LISP\FOO.LSP is loaded as
  // C:/LISP/FOO.
  std::ranges::replace(loadPath, '\\', '/');
  // The test for an empty line keeps substr(1) from throwing; a first line of one character also
  // gives an empty second line.
  return {"(LOAD \"" + loadPath + "\")",
          firstLine.empty() ? std::string{} : std::string(firstLine.substr(1))};
}

void WriteLoadScript(browser::SelectorState& state, std::string_view pick) {
  WriteLoadScriptLines(state, pick);
}

void WriteLoadScriptForBareName(browser::SelectorState& state, std::string_view pick) {
  WriteLoadScriptLines(state, pick);
}

void RunLoadScriptTail(browser::SelectorState& state) {
  const std::string pick = state.PickedPath.str();
  if (pick.empty()) {
    browser::CloseEmptyScript(state);
  } else if (browser::HoldsExtension(pick)) {
    WriteLoadScript(state, pick);
  } else {
    WriteLoadScriptForBareName(state, pick);
  }
}

}  // namespace brixel::lispselect
