/*
 * Checks the conversion between a DrawingRecord and its 213-byte image in both directions, with
 * DatSlot images as the hand-made counterpart. Encoding must put each field at its offset and zero
 * the rest; decoding must tolerate filler, bad lengths and a set mark. All of it runs in memory,
 * without the fixture's drive.
 */
#include "drawingdb/drawing_record.h"

#include <gtest/gtest.h>

#include "db_fixture.h"

namespace brixel::drawingdb {
namespace {

using testing::DatSlot;

TEST(DrawingRecord, ImageHasEveryFieldAtItsOffsetAndZeroSpares) {
  DrawingRecord r;
  r.FileName = "PART1.DWG";
  r.Set(Field::Description, "Bracket");
  r.Set(Field::DrawingNo, "D-17");
  r.Set(Field::DrawingTitle, "Left bracket");
  r.Set(Field::NumProject, "P100");
  r.Set(Field::ProjectName, "Crane");
  r.Set(Field::Department, "Mech");
  r.Set(Field::Group, "G2");
  // This value has its top bit set, so the date needs all 16 bits of its word.
  r.StartDate = 0x8F5C;
  r.Set(Field::Draftsman, "JB");
  r.Set(Field::ProjectEng, "KL");
  r.Set(Field::MiscNotes, "see also PART2");
  r.Marked = 1;
  const DatSlot expected = DatSlot{}
                               .text(1, "PART1.DWG")
                               .text(14, "Bracket")
                               .text(65, "D-17")
                               .text(74, "Left bracket")
                               .text(95, "P100")
                               .text(108, "Crane")
                               .text(121, "Mech")
                               .text(134, "G2")
                               .word(147, 0x8F5C)
                               .text(149, "JB")
                               .text(155, "KL")
                               .text(161, "see also PART2")
                               .byte(212, 1);
  const RecordImage image = EncodeRecord(r);
  EXPECT_EQ(std::string(image.begin(), image.end()), expected.bytes);

  // Text left behind a shorter value in memory is not written.
  r.Set(Field::Description, "Bracket, long version");
  r.Set(Field::Description, "B");
  // Byte 14 holds the description's length and 15 and 16 its first two characters; the r of the
  // longer text must not show up in 16.
  EXPECT_EQ(EncodeRecord(r)[15], 'B');
  EXPECT_EQ(EncodeRecord(r)[16], 0);
}

TEST(DrawingRecord, ReadingIgnoresSparesAndMarkAndCutsOversizeLengths) {
  DatSlot h = DatSlot{}.byte(0, 0xEE).text(1, "A.DWG").text(149, "ABCDE").byte(212, 1);
  // The name's length is at byte 1 and its 5 characters fill 2 to 6, so 7 is the first byte behind
  // them.
  h.byte(7, 'Z');               // behind the name's text
  h.byte(149, 200);             // a length larger than the 5-character slot
  h.byte(65, 0).byte(66, 'Q');  // empty drawing number with a stray byte
  const DrawingRecord r =
      DecodeRecord(std::span<const std::uint8_t, kRecordBytes>(h.data(), kRecordBytes));
  EXPECT_EQ(r.FileName, "A.DWG");
  EXPECT_EQ(r[Field::Draftsman], "ABCDE");
  EXPECT_EQ(r[Field::DrawingNo], "");
  EXPECT_EQ(r.Marked, 0);
}

TEST(DrawingRecord, HeaderCountComesFromTheLowByte) {
  const RecordImage image = EncodeHeader({1, 7});
  EXPECT_EQ(image[0], 1);
  EXPECT_EQ(image[1], 7);
  EXPECT_EQ(image[2], 0);
  // As a word the count would be 0x0107, or 263; the low byte alone is 7.
  DatSlot h = testing::DatHeader(7).byte(2, 0x01);
  EXPECT_EQ(
      DecodeHeader(std::span<const std::uint8_t, kRecordBytes>(h.data(), kRecordBytes)).RecordCount,
      7);
}

}  // namespace
}  // namespace brixel::drawingdb
