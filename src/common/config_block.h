#pragma once
// The configuration block: 472 bytes of initialised data in the program image, headed by a
// seven-character marker, that a user may patch in a copy of the executable. The program
// reads it in place, field by field, and never writes it. Words are stored low byte first
// and only their low byte is used; texts are length-prefixed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/pstring.h"

namespace brixel::config {

inline constexpr std::size_t kBlockSize = 472;

// Offsets in the block.
namespace offset {
inline constexpr std::size_t KeyLabelF1 = 0x02;
inline constexpr std::size_t KeyLabelSpace = 0x32;
inline constexpr std::size_t KeyLabelAltZ = 0x40;  // then Alt-B, C, O, S, N, E, T, D, 6 apart
inline constexpr std::size_t BlockMarker = 0x8E;
inline constexpr std::size_t DefaultColumns = 0xE8;
inline constexpr std::size_t DefaultOrder = 0xEA;
inline constexpr std::size_t DefaultSortKey = 0xEC;
inline constexpr std::size_t BoxBackground = 0xEE;
inline constexpr std::size_t BoxForeground = 0xF0;
inline constexpr std::size_t HighlightForeground = 0xF2;
inline constexpr std::size_t ListBackground = 0xF4;
inline constexpr std::size_t EntryForeground = 0xF6;
inline constexpr std::size_t DirectoryForeground = 0xF8;
inline constexpr std::size_t BarForeground = 0xFA;
inline constexpr std::size_t BarBackground = 0xFC;
inline constexpr std::size_t BoxStyle = 0xFE;
inline constexpr std::size_t StartLong = 0x100;
inline constexpr std::size_t FieldCaptions = 0x102;  // twelve string[13], 14 apart
inline constexpr std::size_t CompanyName = 0x1AA;
inline constexpr std::size_t LoadDirectory = 0x1C2;
inline constexpr std::size_t SaveDataDefault = 0x1D7;
}  // namespace offset

// Reads one byte of the block in place.
std::uint8_t Byte(std::size_t at);
// The low byte of the word at an offset.
inline std::uint8_t Word(std::size_t at) {
  return Byte(at);
}
// The length-prefixed text at an offset, at most max characters.
std::string Text(std::size_t at, std::size_t max);

// Key labels of the picker header and key help.
inline PString<3> KeyLabelF1() {
  return Text(offset::KeyLabelF1, 3);
}
inline PString<5> KeyLabelSpace() {
  return Text(offset::KeyLabelSpace, 5);
}
// n = 0..8: Alt-Z, Alt-B, Alt-C, Alt-O, Alt-S, Alt-N, Alt-E, Alt-T, Alt-D.
inline PString<5> KeyLabelAlt(int n) {
  return Text(offset::KeyLabelAltZ + 6 * n, 5);
}

// n = 1..12 in record order.
inline PString<13> FieldCaption(int n) {
  return Text(offset::FieldCaptions + 14 * (n - 1), 13);
}
inline PString<22> CompanyName() {
  return Text(offset::CompanyName, 22);
}
inline PString<20> LoadDirectory() {
  return Text(offset::LoadDirectory, 20);
}
inline std::uint8_t SaveDataDefault() {
  return Byte(offset::SaveDataDefault);
}

}  // namespace brixel::config
