/*
 * Turns a directory entry into the text of one list cell. FormatListLine is the way in: the
 * selector's own hook answers first if there is one, otherwise the status line is refreshed and
 * the LongView and DescriptionView flags choose the short, date or description form. The three
 * formatters work from their arguments alone and pad each part to its own width, which keeps the
 * columns of neighbouring lines aligned.
 */
#include "browser/list_line.h"

#include <array>

#include "kit/strings.h"

namespace brixel::browser {
namespace {

constexpr std::array<std::string_view, 12> kMonths{"Jan ", "Feb ", "Mar ", "Apr ", "May ", "Jun ",
                                                   "Jul ", "Aug ", "Sep ", "Oct ", "Nov ", "Dec "};

constexpr std::string_view kSubdirectoryText = "            File SubDirectory";

// The name column of the long views: a file keeps its '.', a directory shows its name part.
std::string LongNameColumn(const FileEntry& e) {
  if (IsDirectory(e.Attr)) return e.Name.str();
  return e.Name.str() + "." + e.Ext.str();
}

}  // namespace

std::string FormatAttributes(std::uint8_t attr) {
  // Each set bit overwrites its own blank, so a letter keeps its column: 0x21 gives R, two blanks,
  // A.
  std::string s = "    ";
  if (attr & 0x01) s[0] = 'R';
  if (attr & 0x02) s[1] = 'H';
  if (attr & 0x04) s[2] = 'S';
  if (attr & 0x20) s[3] = 'A';
  return s;
}

std::string EntryName(const FileEntry& e) {
  if (e.Ext.empty()) return e.Name.str();
  return e.Name.str() + "." + e.Ext.str();
}

std::string ShortViewText(const FileEntry& e) {
  return kit::JustifyLeft(EntryName(e), 12);
}

std::string DateViewText(const FileEntry& e) {
  const auto t = static_cast<std::uint32_t>(e.Time);
  // The date sits in the high word and the time in the low word: 0x16B170E0 holds year 11, month
  // 5, day 17, hour 14, minute 7 and shows as May 17,1991 and 2:07p. The shift is done unsigned
  // because years from 2044 on set the top bit.
  const int year = 1980 + static_cast<int>(t >> 25);
  const int month = static_cast<int>((t >> 21) & 0x0F);
  const int day = static_cast<int>((t >> 16) & 0x1F);
  const int hour = static_cast<int>((t >> 11) & 0x1F);
  const int minute = static_cast<int>((t >> 5) & 0x3F);

  std::string s = kit::JustifyLeft(LongNameColumn(e), 12);
  s += IsDirectory(e.Attr) ? kit::JustifyRight("<DIR>", 8)
                           : kit::JustifyRight(kit::LongToText(e.Size), 8);
  s += "    ";
  // Four bits can also hold 0 and 13 to 15, which would index outside kMonths.
  if (month >= 1 && month <= 12) s += kMonths[static_cast<std::size_t>(month - 1)];
  s += kit::JustifyRight(kit::LongToText(day), 2, '0');
  s += ",";
  s += kit::LongToText(year);
  s += "    ";
  s += kit::JustifyRight(kit::LongToText(hour > 12 ? hour - 12 : hour), 2);
  s += ":";
  s += kit::JustifyRight(kit::LongToText(minute), 2, '0');
  s += hour < 12 ? "a" : "p";
  s += "  ";
  s += FormatAttributes(e.Attr);
  return s;
}

std::string DescriptionViewText(const FileEntry& e, std::string_view description, int width) {
  const bool dir = IsDirectory(e.Attr);
  std::string s = kit::JustifyLeft(LongNameColumn(e), 12);
  s += dir ? kit::JustifyRight("<DIR>", 6) : std::string(6, ' ');
  s += kit::JustifyLeft(dir ? kSubdirectoryText : description, width);
  return s;
}

void ShowMarkedStatus(BrowserState& s) {
  if (s.Picker.showMarkedStatus) s.Picker.showMarkedStatus(s);
}

std::string FormatListLine(BrowserState& s, const FileEntry& e) {
  // The hook replaces everything below, the status line refresh included.
  if (s.Picker.formatListLine) return s.Picker.formatListLine(s, e);
  ShowMarkedStatus(s);
  if (!s.LongView) return ShortViewText(e);
  if (!s.Program.DescriptionView) return DateViewText(e);
  std::string description;
  // DescriptionViewText ignores the description of a directory, so the hook is not asked for one.
  if (!IsDirectory(e.Attr) && s.Picker.describe) description = s.Picker.describe(s, EntryName(e));
  return DescriptionViewText(e, description, s.Picker.descriptionWidth);
}

}  // namespace brixel::browser
