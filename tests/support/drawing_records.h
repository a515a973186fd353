#pragma once
// DRAWINGS.DAT built by hand for the tests, byte for byte and apart from the code that reads
// and writes it: one 213-byte slot whose texts are a length byte and their characters at a
// field's offset and whose words are low byte first, the header slot, and files of slots.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brixel::testing {

struct DatSlot {
  std::string bytes = std::string(213, '\0');
  DatSlot& text(std::size_t at, const std::string& s) {
    bytes[at] = static_cast<char>(s.size());
    bytes.replace(at + 1, s.size(), s);
    return *this;
  }
  DatSlot& byte(std::size_t at, std::uint8_t b) {
    bytes[at] = static_cast<char>(b);
    return *this;
  }
  DatSlot& word(std::size_t at, unsigned w) {
    bytes[at] = static_cast<char>(w & 0xFF);
    bytes[at + 1] = static_cast<char>(w >> 8);
    return *this;
  }
  // The slot as the record codec takes it.
  const std::uint8_t* data() const { return reinterpret_cast<const std::uint8_t*>(bytes.data()); }
};

// Field offsets of a record slot.
namespace datfield {
inline constexpr std::size_t FileName = 1, Description = 14, DrawingNo = 65, DrawingTitle = 74,
                             NumProject = 95, ProjectName = 108, Department = 121, Group = 134,
                             StartDate = 147, Draftsman = 149, ProjectEng = 155, MiscNotes = 161;
}

// The header slot in front of count records, and a file of slots.
inline DatSlot DatHeader(unsigned count) {
  return DatSlot{}.byte(0, 1).word(1, count);
}
inline std::string DatBytes(const std::vector<DatSlot>& slots) {
  std::string s;
  for (const DatSlot& r : slots) s += r.bytes;
  return s;
}

// A record of a name and its description, and a whole file of records behind their header.
inline DatSlot DrawingNamed(const std::string& name, const std::string& description = {}) {
  return DatSlot{}.text(datfield::FileName, name).text(datfield::Description, description);
}
inline std::string DrawingsDat(const std::vector<DatSlot>& records) {
  std::vector<DatSlot> slots{DatHeader(static_cast<unsigned>(records.size()))};
  slots.insert(slots.end(), records.begin(), records.end());
  return DatBytes(slots);
}

}  // namespace brixel::testing
