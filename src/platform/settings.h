#pragma once
// The BRIXEL_ settings a user gives in the environment. One rule for all of them: a setting
// whose value cannot be used stops the program before the terminal is taken, with a message
// that names the setting and the value (exit code 2); an empty value counts as unset.
#include <cstddef>
#include <optional>
#include <string>

namespace brixel::platform {

// The least BRIXEL_HEAP: the smallest heap with which every program starts in an empty folder
// (MASTIL needs the most). Less would end a program with an out-of-memory message at once.
inline constexpr std::size_t kLeastHeap = 11162;

// "512K", "2M" or plain bytes; a size past what a size_t holds is none.
std::optional<std::size_t> ParseSize(const std::string& text);

// The message for the first setting that cannot be used, or '' when all can.
std::string SettingsProblem();

}  // namespace brixel::platform
