#pragma once
// A fresh platform whose drive C: is a scratch folder, a fresh kit and selector state, and
// helpers that build and read DRAWINGS.DAT byte by byte.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "browser/selector_state.h"
#include "drawingdb/drawing_database.h"
#include "kit/form.h"
#include "kit/kit_state.h"
#include "platform/machine.h"
#include "support/scratch_drive.h"

namespace brixel::drawingdb::testing {

// Bytes of one record slot built by hand, at the offsets of the file layout.
struct HandRecord {
  std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kRecordBytes, 0);
  HandRecord& text(std::size_t at, const std::string& s) {
    bytes[at] = static_cast<std::uint8_t>(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) bytes[at + 1 + i] = static_cast<std::uint8_t>(s[i]);
    return *this;
  }
  HandRecord& byte(std::size_t at, std::uint8_t b) {
    bytes[at] = b;
    return *this;
  }
  HandRecord& word(std::size_t at, std::uint16_t w) {
    bytes[at] = static_cast<std::uint8_t>(w & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(w >> 8);
    return *this;
  }
};

inline HandRecord Header(std::uint16_t count) {
  return HandRecord{}.byte(0, 1).word(1, count);
}
inline HandRecord Named(const std::string& name, const std::string& description = {}) {
  return HandRecord{}.text(1, name).text(14, description);
}

inline std::string Bytes(const std::vector<HandRecord>& records) {
  std::string s;
  for (const auto& r : records) s.append(r.bytes.begin(), r.bytes.end());
  return s;
}

class DatabaseTest : public brixel::testing::ScratchDriveTest {
 protected:
  void SetUp() override {
    makeScratchDrive("db");
    platform::DateTime today;
    today.year = 2000;
    today.month = 2;
    today.day = 29;
    platform::pc().clock.fix(today);
  }

  void load(std::string_view directory = "C:", std::string_view mask = "*.DWG") {
    LoadDrawingDatabase(state, db, directory, mask);
  }

  // Runs call until the queued keys run out, to look at the screen while it waits.
  template <class F>
  void untilKeysRunOut(F call) {
    try {
      call();
      ADD_FAILURE() << "ended before the keys ran out";
    } catch (const platform::ProgramExit& e) {
      EXPECT_EQ(e.code, 125);
    }
  }
  browser::SelectorState state;
  DrawingDatabase db;
};

}  // namespace brixel::drawingdb::testing
