#pragma once
// One drawing record of DRAWINGS.DAT and the header record in front of them: 213 bytes each,
// strings as a length byte and the characters in a slot of fixed width, words low byte first.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/day_number.h"
#include "common/pstring.h"

namespace brixel::drawingdb {

inline constexpr std::size_t kRecordBytes = 213;
using RecordImage = std::array<std::uint8_t, kRecordBytes>;

struct DrawingRecord {
  PString<12> FileName;  // the key: the name as the DOS search spells it
  PString<50> Description;
  PString<8> DrawingNo;
  PString<20> DrawingTitle;
  PString<12> NumProject;
  PString<12> ProjectName;
  PString<12> Department;
  PString<12> Group;
  DayNumber StartDate = 0;  // 0 = no date
  PString<5> Draftsman;
  PString<5> ProjectEng;
  PString<50> MiscNotes;
  std::uint8_t Marked = 0;  // found by a search or tagged; in memory only, but written as held
};

// The text fields that the forms and the panel show, by name.
enum class TextField : std::uint8_t {
  Description,
  DrawingNo,
  DrawingTitle,
  NumProject,
  ProjectName,
  Department,
  Group,
  Draftsman,
  ProjectEng,
  MiscNotes,
};

// fn applied to field f of r (a PString of the field's own width).
template <class Record, class Fn>
decltype(auto) WithTextField(Record& r, TextField f, Fn&& fn) {
  switch (f) {
    case TextField::Description:
      return fn(r.Description);
    case TextField::DrawingNo:
      return fn(r.DrawingNo);
    case TextField::DrawingTitle:
      return fn(r.DrawingTitle);
    case TextField::NumProject:
      return fn(r.NumProject);
    case TextField::ProjectName:
      return fn(r.ProjectName);
    case TextField::Department:
      return fn(r.Department);
    case TextField::Group:
      return fn(r.Group);
    case TextField::Draftsman:
      return fn(r.Draftsman);
    case TextField::ProjectEng:
      return fn(r.ProjectEng);
    case TextField::MiscNotes:
      break;
  }
  return fn(r.MiscNotes);
}

// Offsets of the fields in the image (each string slot includes its length byte).
namespace recordoffset {
inline constexpr std::size_t HeaderMark = 0;
inline constexpr std::size_t FileName = 1;
inline constexpr std::size_t Description = 14;
inline constexpr std::size_t DrawingNo = 65;
inline constexpr std::size_t DrawingTitle = 74;
inline constexpr std::size_t NumProject = 95;
inline constexpr std::size_t ProjectName = 108;
inline constexpr std::size_t Department = 121;
inline constexpr std::size_t Group = 134;
inline constexpr std::size_t StartDate = 147;
inline constexpr std::size_t Draftsman = 149;
inline constexpr std::size_t ProjectEng = 155;
inline constexpr std::size_t MiscNotes = 161;
inline constexpr std::size_t Marked = 212;
inline constexpr std::size_t RecordCount = 1;  // in the header record
}  // namespace recordoffset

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
