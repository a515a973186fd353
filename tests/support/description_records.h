#pragma once
// The file selectors' description files (LISPFILE.DAT, BLOCKS.DAT, PLOMVERA.DAT) built by hand
// for the tests, byte for byte and apart from the code that reads and writes them: one 55-byte
// slot whose texts are a length byte and their characters at a field's offset, the header slot
// with the count, and files of slots.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace brixel::testing {

struct DescSlot {
  std::string bytes = std::string(55, '\0');
  DescSlot& text(std::size_t at, const std::string& s) {
    bytes[at] = static_cast<char>(s.size());
    bytes.replace(at + 1, s.size(), s);
    return *this;
  }
  DescSlot& byte(std::size_t at, std::uint8_t b) {
    bytes[at] = static_cast<char>(b);
    return *this;
  }
};

inline DescSlot DescHeader(std::uint16_t count) {
  return DescSlot{}.byte(0, 1).byte(1, count & 0xFF).byte(2, count >> 8);
}
// The record of a file name (at 1) and its description (at 14).
inline DescSlot DescNamed(const std::string& name, const std::string& description = {}) {
  return DescSlot{}.text(1, name).text(14, description);
}
inline std::string DescBytes(const std::vector<DescSlot>& slots) {
  std::string s;
  for (const auto& slot : slots) s += slot.bytes;
  return s;
}

// A whole file: the header, then one record per name and description.
inline std::string DescriptionFileBytes(
    const std::vector<std::pair<std::string, std::string>>& records) {
  std::vector<DescSlot> slots{DescHeader(static_cast<std::uint16_t>(records.size()))};
  for (const auto& [name, description] : records) slots.push_back(DescNamed(name, description));
  return DescBytes(slots);
}

}  // namespace brixel::testing
