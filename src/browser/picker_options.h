/*
 * Plain start values for the picker window: its place and size, colours, sort order and the
 * switches for keys and display.
 */
#pragma once
// The picker window's settings, filled by the start-up defaults and the switches.
#include <cstdint>

namespace brixel::browser {

struct PickerOptions {
  std::uint8_t Left = 0;
  std::uint8_t Top = 0;
  std::uint8_t Rows = 0;
  // Directory 0x10, archive 0x20 and read-only 0x01. RescanDirectory tests the directory bit for
  // its first pass and masks with 0x27 for the file pass, which leaves 0x21.
  std::uint8_t FileAttributes = 0x31;
  std::uint8_t BoxStyle = 1;
  std::uint8_t BoxForeground = 7;
  std::uint8_t BoxBackground = 1;
  std::uint8_t HighlightForeground = 14;
  std::uint8_t ListBackground = 0;
  std::uint8_t EntryForeground = 15;
  std::uint8_t DirectoryForeground = 14;
  std::uint8_t BarForeground = 0;
  std::uint8_t BarBackground = 3;
  std::uint8_t Columns = 5;
  std::uint8_t ZoomBottom = 25;
  std::uint8_t SortKey = 1;
  std::uint8_t Order = 1;
  bool StartLong = true;
  bool ShowHeader = true;
  bool RestoreOnExit = true;
  bool HelpKey = true;
  bool ViewToggleKeys = true;
  bool ZoomKey = true;
  bool SortKeys = true;
  bool DirectoryKeys = true;
  bool ReturnDirectory = false;
  bool TypeName = true;
};

}  // namespace brixel::browser
