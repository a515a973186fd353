/*
 * Turns command-line switches such as "/C3" into changes of the selector state. Each argument goes
 * through ApplyAnySwitch, which normalises it, finds its letter in kSwitches and calls the rule's
 * function with the whole argument; that function cuts out the value itself. Arguments are applied
 * from left to right, so a later switch wins over an earlier one. They must come after the
 * defaults, which would otherwise overwrite them.
 */
#include "browser/switches.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "browser/selector_defaults.h"
#include "kit/kit_state.h"
#include "kit/strings.h"
#include "platform/machine.h"

namespace brixel::browser {
namespace {

// A switch's value: the argument without its first two characters.
std::string_view SwitchValue(std::string_view argument) {
  return argument.size() > 2 ? argument.substr(2) : std::string_view{};
}

char FirstValueLetter(std::string_view argument) {
  const std::string_view v = SwitchValue(argument);
  return v.empty() ? '\0' : kit::UpperCaseChar(v[0]);
}

void ApplyPanelSwitch(SelectorState& s, std::string_view) {
  // Set first, because ApplyPanelLayout returns at once while the flag is false.
  s.PanelMode = true;
  ApplyPanelLayout(s);
}

void ApplyLongViewSwitch(SelectorState& s, std::string_view) {
  s.Options.StartLong = true;
}

// The flag in the middle admits a switch when panelSwitch is false; only A is refused then. The
// lambdas fit functions that need no state to the common signature.
constexpr SwitchRule kSwitches[] = {
    {'A', false, ApplyPanelSwitch},
    {'C', true, ApplyColumnsSwitch},
    {'D', true, [](SelectorState&, std::string_view a) { ApplyDirectorySwitch(a); }},
    {'E', true, ApplyEditorSwitch},
    {'M', true, [](SelectorState&, std::string_view a) { ApplyMouseSwitch(a); }},
    {'S', true, ApplySortSwitch},
    {'O', true, ApplyOrderSwitch},
    {'X', true, ApplyLongViewSwitch},
};

constexpr ValueLetter kSortLetters[] = {{'D', 1}, {'N', 2}, {'S', 4}, {'T', 5}};
constexpr ValueLetter kOrderLetters[] = {{'A', 1}, {'D', 2}};

// The value of the letter that starts the switch's value, when the table has it.
std::optional<std::uint8_t> LetterValue(std::span<const ValueLetter> table,
                                        std::string_view argument) {
  // An empty value gives '\0', which matches no letter in the tables.
  const char c = FirstValueLetter(argument);
  for (const ValueLetter& v : table)
    if (v.letter == c) return v.value;
  return std::nullopt;
}

void ApplyAnySwitch(SelectorState& s, std::string_view argument, bool panelSwitch) {
  std::string arg(argument);
  const std::size_t colon = arg.find(':');
  // Only a colon next to the switch letter is dropped: "/C:3" becomes "/C3", and "/D:C:\DWG"
  // becomes "/DC:\DWG". In "/DC:\DWG" the first colon is at index 3 and stays, as part of the
  // path.
  if (colon != std::string::npos && colon <= 2) arg.erase(colon, 1);
  if (arg.size() < 2 || arg[0] != '/') return;
  const char letter = kit::UpperCaseChar(arg[1]);
  for (const SwitchRule& rule : kSwitches) {
    if (rule.letter != letter) continue;
    if (panelSwitch || rule.fileSelectors) rule.apply(s, arg);
    return;
  }
}

}  // namespace

// Accepts leading blanks, one sign and then digits to the end, within 16 bits. Empty text, a sign
// alone or a trailing blank gives no number.
std::optional<int> ReadWholeNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // Checked after each digit, so a long string of digits cannot overflow value. 32768 itself may
    // pass here because "-32768" is valid; without the minus the range check below refuses it.
    if (value > 32768) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT16_MAX || value < INT16_MIN) return std::nullopt;
  return static_cast<int>(value);
}

void ParseCommandLine(SelectorState& s, bool panelSwitch) {
  for (const std::string& arg : platform::ProgramArguments()) ApplyAnySwitch(s, arg, panelSwitch);
}

void ApplySwitch(SelectorState& s, std::string_view argument) {
  ApplyAnySwitch(s, argument, true);
}

void ApplySwitchLite(SelectorState& s, std::string_view argument) {
  ApplyAnySwitch(s, argument, false);
}

void ApplyColumnsSwitch(SelectorState& s, std::string_view argument) {
  // A missing, unreadable or zero count means 4. Others are clamped: "/C9" gives 5 and "/C-2"
  // gives 1.
  int n = ReadWholeNumber(SwitchValue(argument)).value_or(0);
  if (n == 0) n = 4;
  // A negative count would leave the picker without a column: one name a row is the least.
  s.Options.Columns = static_cast<std::uint8_t>(std::clamp(n, 1, 5));
}

void ApplyDirectorySwitch(std::string_view argument) {
  // A directory that cannot be made current changes nothing.
  (void)platform::pc().dos.changeDirectory(SwitchValue(argument));
}

void ApplyEditorSwitch(SelectorState& s, std::string_view argument) {
  s.EditorProgram = SwitchValue(argument);
}

void ApplyMouseSwitch(std::string_view argument) {
  // The pointer at rest reads one column left of the centre, so a threshold below 1 would
  // report a movement at every poll and starve the keyboard.
  const int n = ReadWholeNumber(SwitchValue(argument)).value_or(0);
  kit::kit().mouseColumnThreshold = std::max(n, 1);
}

void ApplyOrderSwitch(SelectorState& s, std::string_view argument) {
  // An unknown or missing letter keeps the earlier choice, which is then set in the options again.
  if (auto order = LetterValue(kOrderLetters, argument)) s.OrderSwitch = *order;
  s.Options.Order = s.OrderSwitch;
}

void ApplySortSwitch(SelectorState& s, std::string_view argument) {
  // "/SN" selects key 2, "/ST" key 5; no letter selects 3.
  if (auto key = LetterValue(kSortLetters, argument)) s.SortKeySwitch = *key;
  s.Options.SortKey = s.SortKeySwitch;
}

std::span<const SwitchRule> SwitchTable() {
  // The table has static storage, so the returned span stays valid for the whole run.
  return kSwitches;
}

std::span<const ValueLetter> SortLetters() {
  return kSortLetters;
}

std::span<const ValueLetter> OrderLetters() {
  return kOrderLetters;
}

}  // namespace brixel::browser
