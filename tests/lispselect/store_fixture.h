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
#include "support/fake_backend.h"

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

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = &brixel::testing::UseFakeBackend();
    kit::kit() = kit::KitState{};
    char tmpl[] = "/tmp/brixel-lisp-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    std::filesystem::create_directories(root + "/c");
    auto& dos = platform::pc().dos;
    dos.clearDrives();
    dos.faults.reset();
    dos.mapDrive({'C', root + "/c", std::nullopt, false});
    ASSERT_EQ(dos.setCurrentDrive('C'), 0);
    ASSERT_EQ(dos.changeDirectory("C:\\"), 0);
    state.TagCapacity = browser::kFileTagSlots;
    state.CurrentDirectory = "C:";
  }
  void TearDown() override {
    platform::pc().dos.faults.reset();
    std::error_code ec;
    std::filesystem::permissions(root + "/c", std::filesystem::perms::owner_all, ec);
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
  // A description file as another run left it: read-only and hidden.
  void descriptionFile(const std::vector<Slot>& slots, const std::string& rel = "LISPFILE.DAT") {
    writeHost(rel, Bytes(slots));
    platform::pc().dos.setAttributes("C:\\" + rel, kReadOnlyHidden);
  }
  std::uint8_t attributes(const std::string& dosPath) const {
    std::uint8_t a = 0;
    EXPECT_EQ(platform::pc().dos.getAttributes(dosPath, a), 0) << dosPath;
    return a;
  }

  void load(std::string_view mask = "*.LSP", std::string_view directory = "C:") {
    LoadDescriptionFile(store, directory, mask, state.ListedCount);
  }
  bool save(std::string_view directory = "C:") { return SaveDescriptionFile(store, directory); }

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
  static std::string row(int y, int from = 1, int to = 80) {
    return brixel::testing::RowText(y, from, to);
  }
  static const platform::Cell& at(int x, int y) { return platform::pc().screen.at(x, y); }

  brixel::testing::FakeBackend* backend = nullptr;
  std::string root;
  browser::SelectorState state;
  DescriptionStore store{kPrendak};
};

}  // namespace brixel::lispselect::testing
