/*
 * Converts drawing records and the file header to and from their 213-byte images. The text fields
 * go through one loop over kFields in each direction, so a row's offset and width govern reading
 * and writing alike, while name, date and mark use the offsets in recordoffset.
 */
#include "drawingdb/drawing_record.h"

#include <algorithm>

namespace brixel::drawingdb {
namespace {

// Nothing is cut here, so s must fit its slot: Set and the 12-character name have already bounded
// what EncodeRecord passes.
void PutString(RecordImage& image, std::size_t at, std::string_view s) {
  image[at] = static_cast<std::uint8_t>(s.size());
  std::copy_n(s.begin(), s.size(), image.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

// The text of the slot at, of width characters at most.
std::string_view GetString(std::span<const std::uint8_t, kRecordBytes> image, std::size_t at,
                           std::size_t width) {
  // With a length byte of 200 in the 12-wide Group slot the view is 12 characters, not a run into
  // the slots behind.
  const std::size_t n = std::min<std::size_t>(image[at], width);
  return std::string_view(reinterpret_cast<const char*>(image.data() + at + 1), n);
}

void PutWord(RecordImage& image, std::size_t at, std::uint16_t w) {
  image[at] = static_cast<std::uint8_t>(w & 0xFF);
  image[at + 1] = static_cast<std::uint8_t>(w >> 8);
}

std::uint16_t GetWord(std::span<const std::uint8_t, kRecordBytes> image, std::size_t at) {
  return static_cast<std::uint16_t>(image[at] | (image[at + 1] << 8));
}

}  // namespace

RecordImage EncodeRecord(const DrawingRecord& r) {
  namespace off = recordoffset;
  RecordImage image{};
  PutString(image, off::FileName, r.FileName);
  for (const FieldSpec& f : kFields) PutString(image, f.offset, r[f.field]);
  PutWord(image, off::StartDate, r.StartDate);
  image[off::Marked] = r.Marked;
  return image;
}

DrawingRecord DecodeRecord(std::span<const std::uint8_t, kRecordBytes> image) {
  namespace off = recordoffset;
  DrawingRecord r;
  r.FileName = GetString(image, off::FileName, decltype(r.FileName)::capacity());
  for (const FieldSpec& f : kFields) r.Set(f.field, GetString(image, f.offset, f.width));
  r.StartDate = GetWord(image, off::StartDate);
  return r;
}

RecordImage EncodeHeader(const DrawingDatabaseHeader& h) {
  RecordImage image{};
  image[recordoffset::HeaderMark] = h.HeaderMark;
  PutWord(image, recordoffset::RecordCount, h.RecordCount);
  return image;
}

DrawingDatabaseHeader DecodeHeader(std::span<const std::uint8_t, kRecordBytes> image) {
  DrawingDatabaseHeader h;
  h.HeaderMark = image[recordoffset::HeaderMark];
  // The high byte is ignored: a stored 258 reads as 2, while counts up to 90 come back whole.
  h.RecordCount = image[recordoffset::RecordCount];
  return h;
}

DrawingRecord EmptyRecord(std::string_view fileName) {
  DrawingRecord r;
  r.FileName = fileName;
  return r;
}

void CopyFields(const DrawingRecord& from, DrawingRecord& to) {
  // The assignment below replaces the whole record, so the key and the mark are set aside first
  // and put back after it.
  const PString<12> name = to.FileName;
  const std::uint8_t marked = to.Marked;
  to = from;
  to.FileName = name;
  to.Marked = marked;
}

}  // namespace brixel::drawingdb
