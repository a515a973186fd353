#pragma once
// The command-line switches of the selectors: /A panel, /C names a row, /D start directory,
// /E editor, /M mouse sideways threshold, /O order, /S sort key, /X long view. They act on
// the settings the defaults left, in command-line order, so a later switch wins.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "browser/selector_state.h"

namespace brixel::browser {

// Every argument of platform::ProgramArguments(), in order, with ApplySwitch. The file
// selectors pass panelSwitch = false: they have no /A.
void ParseCommandLine(SelectorState& state, bool panelSwitch = true);

// One argument. A ':' at position 1 to 3 is dropped first (/C:3 is /C3); an argument not
// then starting with '/', or naming no switch, is passed over.
void ApplySwitch(SelectorState& state, std::string_view argument);
// ApplySwitch without /A.
void ApplySwitchLite(SelectorState& state, std::string_view argument);

// The per-switch rules; argument is the whole argument after the ':' rule.
void ApplyColumnsSwitch(SelectorState& state, std::string_view argument);
void ApplyDirectorySwitch(std::string_view argument);
void ApplyEditorSwitch(SelectorState& state, std::string_view argument);
void ApplyMouseSwitch(std::string_view argument);
void ApplyOrderSwitch(SelectorState& state, std::string_view argument);
void ApplySortSwitch(SelectorState& state, std::string_view argument);

// One switch: the letter after '/' (upper case), whether the file selectors take it too
// (all but /A), and its rule.
struct SwitchRule {
  char letter;
  bool fileSelectors;
  void (*apply)(SelectorState&, std::string_view argument);
};
std::span<const SwitchRule> SwitchTable();

// The letters /S and /O take after them, and the SortKey or Order each gives.
struct ValueLetter {
  char letter;
  std::uint8_t value;
};
std::span<const ValueLetter> SortLetters();
std::span<const ValueLetter> OrderLetters();

// A whole signed decimal number in 16 bits, leading blanks allowed; nothing for anything
// else (an empty text, trailing characters, overflow).
std::optional<int> ReadWholeNumber(std::string_view text);

}  // namespace brixel::browser
