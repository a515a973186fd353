#pragma once
// One listed directory entry of the picker, and the keys the list can be sorted by.
#include <cstdint>

#include "common/pstring.h"

namespace brixel::browser {

// The payload of one list node. Sorting exchanges payloads; the place of a node in the list
// never changes, so Number (the DOS order) travels with the payload.
struct FileEntry {
  PString<8> Name;  // without the extension; ".." for the parent directory
  PString<3> Ext;   // without the '.'; empty when the name holds none
  std::int32_t Size = 0;
  std::int32_t Time = 0;  // packed DOS date (high word) and time (low word)
  std::uint8_t Attr = 0;
  std::uint16_t Number = 0;  // 1.. in the order DOS listed the entries
  std::uint8_t Mark = 0;     // 1 while shown tagged
};

// What a node costs on the DOS heap: the payload and two links.
inline constexpr std::size_t kFileEntryBytes = 33;

// SortKey values.
namespace sortkey {
inline constexpr std::uint8_t DosSort = 1;
inline constexpr std::uint8_t NameSort = 2;
inline constexpr std::uint8_t ExtensionSort = 3;
inline constexpr std::uint8_t SizeSort = 4;
inline constexpr std::uint8_t TimeSort = 5;
}  // namespace sortkey

}  // namespace brixel::browser
