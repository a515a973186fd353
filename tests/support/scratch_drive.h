#pragma once
// The fixture the in-process tests of a subsystem start from: the platform on a fake backend,
// a fresh kit, and drive C: of the platform's DOS on a scratch folder under /tmp (root/c),
// with helpers that make host files, read them back, queue keys and read the screen.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "kit/kit_state.h"
#include "platform/machine.h"
#include "support/fake_backend.h"

namespace brixel::testing {

class ScratchDriveTest : public ::testing::Test {
 protected:
  // tag names the folder: /tmp/brixel-<tag>-XXXXXX.
  void makeScratchDrive(const std::string& tag) {
    backend = &UseFakeBackend();
    kit::kit() = kit::KitState{};
    std::string tmpl = "/tmp/brixel-" + tag + "-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root = tmpl;
    std::filesystem::create_directories(root + "/c");
    auto& dos = platform::pc().dos;
    dos.clearDrives();
    dos.faults.reset();
    dos.mapDrive({'C', root + "/c", std::nullopt, false});
    ASSERT_EQ(dos.setCurrentDrive('C'), 0);
    ASSERT_EQ(dos.changeDirectory("C:\\"), 0);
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
  // Every file of C:'s folder by name, with its bytes.
  std::map<std::string, std::string> contents() const {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(root + "/c")) {
      std::ifstream in(e.path(), std::ios::binary);
      out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
  }
  // Takes away everything in C:'s folder.
  void emptyDrive() const {
    for (const auto& e : std::filesystem::directory_iterator(root + "/c"))
      std::filesystem::remove_all(e.path());
  }
  // Host entries under C:'s folder, at any depth, under names DOS cannot show: what a
  // replacement would have left behind.
  std::vector<std::string> unseenByDos() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root + "/c")) {
      if (!platform::IsValidDosName(e.path().filename().string())) out.push_back(e.path());
    }
    return out;
  }
  std::uint8_t attributes(const std::string& dosPath) const {
    std::uint8_t a = 0;
    EXPECT_EQ(platform::pc().dos.getAttributes(dosPath, a), 0) << dosPath;
    return a;
  }

  // Key names, or "=text" typed as characters.
  void keys(std::initializer_list<const char*> names) const {
    for (const char* n : names) {
      if (n[0] == '=') {
        QueueText(*backend, n + 1);
      } else {
        QueueKey(*backend, n);
      }
    }
  }
  static std::string row(int y, int from = 1, int to = 80) { return RowText(y, from, to); }
  static const platform::Cell& at(int x, int y) { return platform::pc().screen.at(x, y); }

  FakeBackend* backend = nullptr;
  std::string root;
};

}  // namespace brixel::testing
