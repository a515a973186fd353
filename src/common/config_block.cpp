/*
 * Lays out the default configuration as raw bytes and reads it back at run time. MakeBlock places
 * texts and words at fixed offsets in a zeroed array, which becomes the initial value of the
 * global block. Byte reads that block, and Text goes through Byte, so both see the bytes actually
 * in the image.
 */
#include "common/config_block.h"

#include "common/attr.h"

namespace {

struct Block {
  unsigned char bytes[brixel::config::kBlockSize];
};

// Stores a length byte and then the characters, with no terminator: "F1" at 0x02 fills 0x02 to
// 0x04. A text of n characters takes n + 1 bytes, and no check stops it running into the next
// field.
constexpr void PutText(Block& b, std::size_t at, const char* text) {
  std::size_t n = 0;
  while (text[n] != '\0') ++n;
  b.bytes[at] = static_cast<unsigned char>(n);
  for (std::size_t i = 0; i < n; ++i) b.bytes[at + 1 + i] = static_cast<unsigned char>(text[i]);
}

constexpr void PutWord(Block& b, std::size_t at, unsigned value) {
  b.bytes[at] = static_cast<unsigned char>(value & 0xFF);
  b.bytes[at + 1] = static_cast<unsigned char>(value >> 8);
}

constexpr Block MakeBlock() {
  namespace off = brixel::config::offset;
  Block b{};
  PutText(b, 0x02, "F1");
  PutText(b, 0x06, "F2");
  PutText(b, 0x0A, "Alt-F2");
  const char* fkeys[] = {"F3", "F4", "F5", "F6", "F7", "F8", "F9"};
  for (int i = 0; i < 7; ++i) PutText(b, 0x12 + 4 * i, fkeys[i]);
  PutText(b, 0x2E, "F10");
  PutText(b, 0x32, "Space");
  PutText(b, 0x38, "Alt-F1");
  const char* alts[] = {"Alt-Z", "Alt-B", "Alt-C", "Alt-O", "Alt-S",
                        "Alt-N", "Alt-E", "Alt-T", "Alt-D"};
  // The order must match KeyLabelAlt(n): n = 4 reads 0x40 + 24 = 0x58, "Alt-S". Five characters
  // and the length byte fill the 6-byte step exactly.
  for (int i = 0; i < 9; ++i) PutText(b, 0x40 + 6 * i, alts[i]);
  PutText(b, 0x76, "Tab");
  PutText(b, 0x7A, "Alt-F7");
  PutText(b, 0x82, "AltM");
  PutText(b, 0x88, "AltU");
  PutText(b, off::BlockMarker, "@CBASE@");
  PutWord(b, off::DefaultColumns, 4);
  PutWord(b, off::DefaultOrder, 1);
  PutWord(b, off::DefaultSortKey, 2);
  PutWord(b, off::BoxBackground, brixel::ColourNumber(brixel::Colour::Blue));
  PutWord(b, off::BoxForeground, brixel::ColourNumber(brixel::Colour::LightGrey));
  PutWord(b, off::HighlightForeground, brixel::ColourNumber(brixel::Colour::Yellow));
  PutWord(b, off::ListBackground, brixel::ColourNumber(brixel::Colour::Black));
  PutWord(b, off::EntryForeground, brixel::ColourNumber(brixel::Colour::White));
  PutWord(b, off::DirectoryForeground, brixel::ColourNumber(brixel::Colour::Yellow));
  PutWord(b, off::BarForeground, brixel::ColourNumber(brixel::Colour::Black));
  PutWord(b, off::BarBackground, brixel::ColourNumber(brixel::Colour::Cyan));
  PutWord(b, off::BoxStyle, 2);
  PutWord(b, off::StartLong, 0);
  const char* captions[] = {"File Name",    "Description",   "Drawing No.",  "Drawing Title",
                            "Num. Project", "Project Name.", "Department",   "Group",
                            "Start Date",   "Draftsman",     "Project Eng.", "Misc. Notes"};
  // A caption may have 13 characters at most, as "Drawing Title" does; a longer one would
  // overwrite the length byte of the next.
  for (int i = 0; i < 12; ++i) PutText(b, off::FieldCaptions + 14 * i, captions[i]);
  PutText(b, off::CompanyName, "BRIXEL CAD Office");
  PutText(b, off::LoadDirectory, "CURRENT");
  b.bytes[off::SaveDataDefault] = 0;
  return b;
}

}  // namespace

// Kept in the image under a plain name so that a patched copy of the executable changes
// what the program reads; volatile keeps the compiler from folding the reads away.
extern "C" {
__attribute__((used)) const volatile Block brixel_configuration_block = MakeBlock();
}

namespace brixel::config {

std::uint8_t Byte(std::size_t at) {
  // An offset past the end reads as 0 instead of touching memory behind the block.
  return at < kBlockSize ? brixel_configuration_block.bytes[at] : 0;
}

std::string Text(std::size_t at, std::size_t max) {
  if (at >= kBlockSize) return {};
  std::size_t n = Byte(at);
  // The length byte may have been patched to anything up to 255, so the caller's limit wins: a
  // caption with length 200 still gives 13 characters.
  if (n > max) n = max;
  std::string s;
  // The second condition cuts a text at the block's end: at offset 470 only one character can
  // follow the length byte.
  for (std::size_t i = 0; i < n && at + 1 + i < kBlockSize; ++i) {
    s.push_back(static_cast<char>(Byte(at + 1 + i)));
  }
  return s;
}

}  // namespace brixel::config
