#pragma once
// What a save asks when a file's fixed record count cannot hold every stored record, and
// what it says when the user keeps the file as it was. Both in the failure screen's style:
// the screen cleared, yellow on black, centred; the caller puts back what was under them.
#include <string_view>

namespace brixel::kit {

// Row 10: "<lostCount> <whatIsLost> would be lost."; row 12: "Save anyway? " with the
// answer N shown and the cursor on it. Y answers yes; N, Esc and Enter (the N shown) answer
// no; any other key beeps.
bool AskSaveAnyway(int lostCount, std::string_view whatIsLost);

// "The changes were not saved:" over the file's whole DOS path, and one key.
void ShowNotSaved(std::string_view path);

}  // namespace brixel::kit
