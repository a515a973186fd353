#pragma once
// One drawing record of DRAWINGS.DAT and the header record in front of them: 213 bytes each,
// strings as a length byte and the characters in a slot of fixed width, words low byte first.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/day_number.h"
#include "common/pstring.h"
#include "drawingdb/drawing_fields.h"

namespace brixel::drawingdb {

inline constexpr std::size_t kRecordBytes = 213;
using RecordImage = std::array<std::uint8_t, kRecordBytes>;

// The ten text fields are kept by Field (drawing_fields.h), each cut to its width; their
// characters share one buffer, slot after slot, so a record is no larger than its image.
class DrawingRecord {
 public:
  PString<12> FileName;     // the key: the name as the DOS search spells it
  DayNumber StartDate = 0;  // 0 = no date
  std::uint8_t Marked = 0;  // found by a search or tagged; in memory only, but written as held

  std::string_view operator[](Field f) const {
    return std::string_view(chars_.data() + kStart[Index(f)], lengths_[Index(f)]);
  }
  // Keeps the first SpecOf(f).width characters.
  void Set(Field f, std::string_view text) {
    const std::size_t n = std::min<std::size_t>(text.size(), SpecOf(f).width);
    std::copy_n(text.data(), n, chars_.data() + kStart[Index(f)]);
    lengths_[Index(f)] = static_cast<std::uint8_t>(n);
  }

 private:
  static constexpr std::size_t Index(Field f) { return static_cast<std::size_t>(f); }
  // Where each field's characters start in chars_, and how many all take.
  static constexpr std::array<std::size_t, kFieldCount + 1> kStart = [] {
    std::array<std::size_t, kFieldCount + 1> start{};
    for (std::size_t i = 0; i < kFieldCount; ++i) start[i + 1] = start[i] + kFields[i].width;
    return start;
  }();

  std::array<char, kStart.back()> chars_{};
  std::array<std::uint8_t, kFieldCount> lengths_{};
};

// Offsets in the image of what is not a text field (each string slot includes its length
// byte); the text fields' offsets are in kFields.
namespace recordoffset {
inline constexpr std::size_t HeaderMark = 0;
inline constexpr std::size_t FileName = 1;
inline constexpr std::size_t StartDate = 147;
inline constexpr std::size_t Marked = 212;
inline constexpr std::size_t RecordCount = 1;  // in the header record
}  // namespace recordoffset

namespace detail {
// Each slot starts behind the one before it, none on the start date, and the last ends
// before the mark.
constexpr bool SlotsApart() {
  std::size_t end = recordoffset::FileName + 1 + 12;
  for (const FieldSpec& s : kFields) {
    if (s.offset < end) return false;
    if (s.offset < recordoffset::StartDate + 2 && s.offset + 1 + s.width > recordoffset::StartDate)
      return false;
    end = s.offset + 1 + s.width;
  }
  return end <= recordoffset::Marked;
}
}  // namespace detail
static_assert(detail::SlotsApart(), "the field slots of kFields overlap");

// Record 0 of the file.
struct DrawingDatabaseHeader {
  std::uint8_t HeaderMark = 1;
  std::uint16_t RecordCount = 0;
};

// The image with every spare byte zero (byte 0, the bytes behind each string's text).
RecordImage EncodeRecord(const DrawingRecord& r);
// The record an image holds; Marked is not read (a loaded record is unmarked), and a length
// byte larger than its slot takes the whole slot.
DrawingRecord DecodeRecord(std::span<const std::uint8_t, kRecordBytes> image);

RecordImage EncodeHeader(const DrawingDatabaseHeader& h);
// The reader takes the count from the low byte alone.
DrawingDatabaseHeader DecodeHeader(std::span<const std::uint8_t, kRecordBytes> image);

// A record as a listed file without a stored record gets it: the name, everything else empty.
DrawingRecord EmptyRecord(std::string_view fileName);

// Copies every field but FileName and Marked (what a load takes from the file).
void CopyFields(const DrawingRecord& from, DrawingRecord& to);

}  // namespace brixel::drawingdb
