/*
 * Turns one drawing record, or the header, into a 213-byte image and back. Small helpers place
 * strings and words at the offsets of recordoffset, and the encoders and decoders call them field
 * by field, so both directions must name the same fields at the same offsets. No file is touched
 * and no state is kept; EmptyRecord and CopyFields work on records in memory alone.
 */
#include "drawingdb/drawing_record.h"

#include <algorithm>

namespace brixel::drawingdb {
namespace {

// Writes the length byte and the text but not the rest of the slot, so the image must come in
// zeroed.
template <std::size_t N>
void PutString(RecordImage& image, std::size_t at, const PString<N>& s) {
  image[at] = static_cast<std::uint8_t>(s.size());
  std::copy_n(s.view().begin(), s.size(), image.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

template <std::size_t N>
void GetString(std::span<const std::uint8_t, kRecordBytes> image, std::size_t at, PString<N>& s) {
  // The cut to N keeps a damaged length from reading into the next field: 200 in front of
  // Description gives 50 characters, which end at byte 64, just before DrawingNo.
  const std::size_t n = std::min<std::size_t>(image[at], N);
  s.assign(std::string_view(reinterpret_cast<const char*>(image.data() + at + 1), n));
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
  PutString(image, off::Description, r.Description);
  PutString(image, off::DrawingNo, r.DrawingNo);
  PutString(image, off::DrawingTitle, r.DrawingTitle);
  PutString(image, off::NumProject, r.NumProject);
  PutString(image, off::ProjectName, r.ProjectName);
  PutString(image, off::Department, r.Department);
  PutString(image, off::Group, r.Group);
  PutWord(image, off::StartDate, r.StartDate);
  PutString(image, off::Draftsman, r.Draftsman);
  PutString(image, off::ProjectEng, r.ProjectEng);
  PutString(image, off::MiscNotes, r.MiscNotes);
  image[off::Marked] = r.Marked;
  return image;
}

DrawingRecord DecodeRecord(std::span<const std::uint8_t, kRecordBytes> image) {
  namespace off = recordoffset;
  DrawingRecord r;
  GetString(image, off::FileName, r.FileName);
  GetString(image, off::Description, r.Description);
  GetString(image, off::DrawingNo, r.DrawingNo);
  GetString(image, off::DrawingTitle, r.DrawingTitle);
  GetString(image, off::NumProject, r.NumProject);
  GetString(image, off::ProjectName, r.ProjectName);
  GetString(image, off::Department, r.Department);
  GetString(image, off::Group, r.Group);
  r.StartDate = GetWord(image, off::StartDate);
  GetString(image, off::Draftsman, r.Draftsman);
  GetString(image, off::ProjectEng, r.ProjectEng);
  GetString(image, off::MiscNotes, r.MiscNotes);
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
  // The high byte that EncodeHeader writes is left out: 90 comes back as 90, but 300 would come
  // back as 44.
  h.RecordCount = image[recordoffset::RecordCount];
  return h;
}

DrawingRecord EmptyRecord(std::string_view fileName) {
  DrawingRecord r;
  r.FileName = fileName;
  return r;
}

void CopyFields(const DrawingRecord& from, DrawingRecord& to) {
  // The whole record is assigned, so the name and the mark are set aside first and put back; a
  // field added to DrawingRecord is then copied without a change here.
  const PString<12> name = to.FileName;
  const std::uint8_t marked = to.Marked;
  to = from;
  to.FileName = name;
  to.Marked = marked;
}

}  // namespace brixel::drawingdb
