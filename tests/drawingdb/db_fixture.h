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
#include "support/fake_backend.h"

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

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = &brixel::testing::UseFakeBackend();
    kit::kit() = kit::KitState{};
    kit::forms() = kit::FormKitState{};
    platform::DateTime today;
    today.year = 2000;
    today.month = 2;
    today.day = 29;
    platform::pc().clock.fix(today);
    char tmpl[] = "/tmp/brixel-db-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    std::filesystem::create_directories(root + "/c");
    auto& dos = platform::pc().dos;
    dos.clearDrives();
    dos.mapDrive({'C', root + "/c", std::nullopt, false});
    ASSERT_EQ(dos.setCurrentDrive('C'), 0);
    ASSERT_EQ(dos.changeDirectory("C:\\"), 0);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  std::string host(const std::string& rel) const { return root + "/c/" + rel; }
  // Files made one clock tick apart, so that DOS order is the order they are made in.
  void files(std::initializer_list<const char*> names) const {
    for (const char* n : names) {
      std::filesystem::create_directories(std::filesystem::path(host(n)).parent_path());
      std::ofstream(host(n), std::ios::binary) << "x";
      struct timespec ts {
        0, 15'000'000
      };
      nanosleep(&ts, nullptr);
    }
  }
  void writeHost(const std::string& rel, const std::string& bytes) const {
    std::ofstream(host(rel), std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string readHost(const std::string& rel) const {
    std::ifstream in(host(rel), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::uint8_t attributes(const std::string& dosPath) const {
    std::uint8_t a = 0;
    EXPECT_EQ(platform::pc().dos.getAttributes(dosPath, a), 0) << dosPath;
    return a;
  }

  void load(std::string_view directory = "C:", std::string_view mask = "*.DWG") {
    LoadDrawingDatabase(state, db, directory, mask);
  }

  // Key names, or "=text" typed as characters.
  void keys(std::initializer_list<const char*> names) const {
    for (const char* n : names) {
      if (n[0] == '=') {
        brixel::testing::QueueText(*backend, n + 1);
      } else {
        brixel::testing::QueueKey(*backend, n);
      }
    }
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
  static const platform::Cell& at(int x, int y) { return platform::pc().screen.at(x, y); }
  static std::string row(int y, int from = 1, int to = 80) {
    return brixel::testing::RowText(y, from, to);
  }

  brixel::testing::FakeBackend* backend = nullptr;
  std::string root;
  browser::SelectorState state;
  DrawingDatabase db;
};

}  // namespace brixel::drawingdb::testing
