#pragma once
// The ten text fields of a drawing record, one row each: what the record image, the search,
// the panel, the report, the forms and the value lists know of a field. A new field is a row
// here and a place in the forms' layout.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "common/config_block.h"

namespace brixel::drawingdb {

// In record order.
enum class Field : std::uint8_t {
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
inline constexpr std::size_t kFieldCount = 10;

// The menu of a field's distinct values: opened by its number, its k-th value picked with
// code firstCode + k, at most capacity values.
struct ValueListSpec {
  int selector = 0;  // 0: the field has no value list
  int firstCode = 0;
  int capacity = 0;
};

struct FieldSpec {
  Field field;
  std::uint8_t width;  // characters the slot holds
  std::size_t offset;  // of the slot's length byte in the record image
  int caption;         // number in the configuration block's field captions
  ValueListSpec list;
  char letter;    // the command letter that searches the field; '\0' for none
  bool reported;  // a line of the database report's block
};

inline constexpr std::array<FieldSpec, kFieldCount> kFields{{
    {Field::Description, 50, 14, 2, {}, '\0', true},
    {Field::DrawingNo, 8, 65, 3, {188, 1000, 49}, '3', false},
    {Field::DrawingTitle, 20, 74, 4, {185, 800, 49}, '4', false},
    {Field::NumProject, 12, 95, 5, {181, 650, 49}, '5', true},
    {Field::ProjectName, 12, 108, 6, {180, 599, 50}, 'A', true},
    {Field::Department, 12, 121, 7, {182, 700, 49}, 'D', true},
    {Field::Group, 12, 134, 8, {183, 750, 49}, 'G', true},
    {Field::Draftsman, 5, 149, 10, {186, 850, 49}, 'F', true},
    {Field::ProjectEng, 5, 155, 11, {187, 900, 49}, 'J', true},
    {Field::MiscNotes, 50, 161, 12, {}, '\0', true},
}};

constexpr const FieldSpec& SpecOf(Field f) {
  return kFields[static_cast<std::size_t>(f)];
}

// The field's caption in the configuration block.
inline PString<13> CaptionOf(Field f) {
  return config::FieldCaption(SpecOf(f).caption);
}
// The captions of the record's two other fields.
inline constexpr int kFileNameCaption = 1;
inline constexpr int kStartDateCaption = 9;

// The field a command letter searches, if any.
constexpr std::optional<Field> FieldOfLetter(char letter) {
  if (letter == '\0') return std::nullopt;
  for (const FieldSpec& s : kFields)
    if (s.letter == letter) return s.field;
  return std::nullopt;
}

namespace detail {
constexpr bool RowsInFieldOrder() {
  for (std::size_t i = 0; i < kFields.size(); ++i)
    if (static_cast<std::size_t>(kFields[i].field) != i) return false;
  return true;
}
}  // namespace detail
static_assert(detail::RowsInFieldOrder(), "kFields holds one row a field, in Field order");

}  // namespace brixel::drawingdb
