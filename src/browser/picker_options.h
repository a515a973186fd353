/*
 * Settings with their defaults, read by the window layout, the page drawing and the key help, plus
 * helpers that pair the single colours for the box, its highlighted text, the list and the bar.
 */
#pragma once
// The picker window's settings, filled by the start-up defaults and the switches.
#include <cstdint>

#include "common/attr.h"

namespace brixel::browser {

struct PickerOptions {
  // Left, Top and Rows at 0 lie outside the ranges the layout accepts, so it centres the window,
  // starts it at row 5 and shows 8 rows.
  std::uint8_t Left = 0;
  std::uint8_t Top = 0;
  std::uint8_t Rows = 0;
  // DOS attribute bits: read-only 0x01, directory 0x10 and archive 0x20.
  std::uint8_t FileAttributes = 0x31;
  std::uint8_t BoxStyle = 1;
  Colour BoxForeground = Colour::LightGrey;
  Colour BoxBackground = Colour::Blue;
  Colour HighlightForeground = Colour::Yellow;
  Colour ListBackground = Colour::Black;
  Colour EntryForeground = Colour::White;
  Colour DirectoryForeground = Colour::Yellow;
  Colour BarForeground = Colour::Black;
  Colour BarBackground = Colour::Cyan;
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

  // The pairs the window is drawn in.
  Colours Box() const { return {BoxForeground, BoxBackground}; }
  Colours BoxHighlight() const { return {HighlightForeground, BoxBackground}; }
  Colours Entries() const { return {EntryForeground, ListBackground}; }
  Colours Bar() const { return {BarForeground, BarBackground}; }
};

}  // namespace brixel::browser
