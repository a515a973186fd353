#pragma once
// A fresh platform whose drive C: is a scratch folder, a fresh kit, a file selector's state
// and description store, and helpers that build description files byte by byte.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "browser/selector_state.h"
#include "kit/kit_state.h"
#include "lispselect/description_file.h"
#include "lispselect/file_programs.h"
#include "platform/machine.h"
#include "platform/runtime.h"
#include "support/scratch_drive.h"

namespace brixel::lispselect::testing {

// One 55-byte slot built by hand at the offsets of the file layout.
struct Slot {
  std::string bytes = std::string(kDescriptionRecordBytes, '\0');
  Slot& text(std::size_t at, const std::string& s) {
    bytes[at] = static_cast<char>(s.size());
    bytes.replace(at + 1, s.size(), s);
    return *this;
  }
  Slot& byte(std::size_t at, std::uint8_t b) {
    bytes[at] = static_cast<char>(b);
    return *this;
  }
};

inline Slot Header(std::uint16_t count) {
  return Slot{}.byte(0, 1).byte(1, count & 0xFF).byte(2, count >> 8);
}
inline Slot Named(const std::string& name, const std::string& description = {}) {
  return Slot{}.text(1, name).text(14, description);
}
inline std::string Bytes(const std::vector<Slot>& slots) {
  std::string s;
  for (const auto& slot : slots) s += slot.bytes;
  return s;
}

inline constexpr std::uint8_t kReadOnlyHidden = 0x03;

class StoreTest : public brixel::testing::ScratchDriveTest {
 protected:
  void SetUp() override {
    makeScratchDrive("lisp");
    state.TagCapacity = browser::kFileTagSlots;
    state.CurrentDirectory = "C:";
  }

  // A description file as another run left it: read-only and hidden.
  void descriptionFile(const std::vector<Slot>& slots, const std::string& rel = "LISPFILE.DAT") {
    writeHost(rel, Bytes(slots));
    platform::pc().dos.setAttributes("C:\\" + rel, kReadOnlyHidden);
  }

  void load(std::string_view mask = "*.LSP", std::string_view directory = "C:") {
    LoadDescriptionFile(store, directory, mask, state.ListedCount);
  }
  bool save(std::string_view directory = "C:") { return SaveDescriptionFile(store, directory); }

  browser::SelectorState state;
  DescriptionStore store{kPrendak};
};

}  // namespace brixel::lispselect::testing
