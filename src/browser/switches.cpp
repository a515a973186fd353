/*
 * Turns command-line arguments into changes of the selector's settings. ParseCommandLine hands the
 * arguments one by one to ApplyAnySwitch, which normalises the text and picks a rule by the second
 * character; the rule then cuts the value out again with SwitchValue. Most results land in
 * SelectorState, but the mouse threshold goes to the kit's shared state and /D changes the current
 * directory of DOS itself. The defaults have to be in place first, since they would overwrite what
 * the switches set.
 */
#include "browser/switches.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "browser/selector_defaults.h"
#include "kit/kit_state.h"
#include "kit/strings.h"
#include "platform/machine.h"

namespace brixel::browser {
namespace {

// A switch's value: the argument without its first two characters.
std::string_view SwitchValue(std::string_view argument) {
  // The result is a view into the argument, so the argument's text must outlive it. The size test
  // also keeps substr from throwing on a text shorter than two characters.
  return argument.size() > 2 ? argument.substr(2) : std::string_view{};
}

char FirstValueLetter(std::string_view argument) {
  const std::string_view v = SwitchValue(argument);
  return v.empty() ? '\0' : kit::UpperCaseChar(v[0]);
}

void ApplyAnySwitch(SelectorState& s, std::string_view argument, bool panelSwitch) {
  std::string arg(argument);
  const std::size_t colon = arg.find(':');
  // Just the first colon is looked at, and only near the front, so drive letters survive: /D:C:\X
  // becomes /DC:\X, while /DC:\X has its colon at index 3 and stays as it is.
  if (colon != std::string::npos && colon <= 2) arg.erase(colon, 1);
  if (arg.size() < 2 || arg[0] != '/') return;
  switch (kit::UpperCaseChar(arg[1])) {
    case 'A':
      if (!panelSwitch) return;
      s.PanelMode = true;
      ApplyPanelLayout(s);
      return;
    case 'C':
      ApplyColumnsSwitch(s, arg);
      return;
    case 'D':
      ApplyDirectorySwitch(arg);
      return;
    case 'E':
      ApplyEditorSwitch(s, arg);
      return;
    case 'M':
      ApplyMouseSwitch(arg);
      return;
    case 'S':
      ApplySortSwitch(s, arg);
      return;
    case 'O':
      ApplyOrderSwitch(s, arg);
      return;
    case 'X':
      s.Options.StartLong = true;
      return;
    default:
      return;
  }
}

}  // namespace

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
    // Stopping here keeps value small enough that the next multiplication cannot overflow. 32768
    // itself must pass, because -32768 is valid; without the minus sign it is refused by the range
    // test after the loop.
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

// Zero stands for a missing or unreadable number as well as a typed 0, and gives 4 columns. Other
// numbers are clamped: /C9 gives 5 and /C-2 gives 1.
void ApplyColumnsSwitch(SelectorState& s, std::string_view argument) {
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
  // /M5 sets 5, while /M, /M0 and /M-3 all set 1; without the switch the value from StartSelector
  // stays.
  kit::kit().mouseColumnThreshold = std::max(n, 1);
}

void ApplyOrderSwitch(SelectorState& s, std::string_view argument) {
  switch (FirstValueLetter(argument)) {
    case 'A':
      s.OrderSwitch = 1;
      break;
    case 'D':
      s.OrderSwitch = 2;
      break;
    default:
      break;
  }
  // Done for an unknown or missing letter too, which leaves OrderSwitch as it was: /OD followed by
  // /OX still ends with 2.
  s.Options.Order = s.OrderSwitch;
}

void ApplySortSwitch(SelectorState& s, std::string_view argument) {
  struct Letter {
    char letter;
    std::uint8_t key;
  };
  static constexpr Letter kKeys[] = {{'D', 1}, {'N', 2}, {'S', 4}, {'T', 5}};
  const char c = FirstValueLetter(argument);
  // A letter not in the table, or the '\0' of an empty value, matches nothing and keeps the
  // earlier key.
  for (const Letter& k : kKeys)
    if (k.letter == c) s.SortKeySwitch = k.key;
  s.Options.SortKey = s.SortKeySwitch;
}

}  // namespace brixel::browser
