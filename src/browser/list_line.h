#pragma once
// The text of one picker cell in the three views: short (the name), date (size, date, time,
// attributes) and description; the directory test and the attribute letters.
#include <cstdint>
#include <string>
#include <string_view>

#include "browser/browser_state.h"

namespace brixel::browser {

// Bit $10 set.
constexpr bool IsDirectory(std::uint8_t attr) {
  return (attr & 0x10) != 0;
}
// Four characters: R H S A for $01 $02 $04 $20, each a blank when its bit is clear.
std::string FormatAttributes(std::uint8_t attr);

// The 12-character name column of the short view.
std::string ShortViewText(const FileEntry& e);
// The date view (51 characters; 47 when the month is not 1..12).
std::string DateViewText(const FileEntry& e);
// The description view: name column, directory column and the description left-justified
// in width (18 + width characters). A directory's description is "File SubDirectory".
std::string DescriptionViewText(const FileEntry& e, std::string_view description, int width);

// The entry's text in the current view, after refreshing the marked-files status line; the
// selector's own formatListLine hook when it has one.
std::string FormatListLine(BrowserState& s, const FileEntry& e);

// The name DOS spells for an entry: Name, and "." + Ext when Ext is not empty.
std::string EntryName(const FileEntry& e);

// The marked-files status line (the selector's hook; nothing without one).
void ShowMarkedStatus(BrowserState& s);

}  // namespace brixel::browser
