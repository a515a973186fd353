#pragma once
// Scratch drives for the file routines, the locator and the disk-space check: C: and Z: on
// folders of their own (more on request), the platform on a fake backend that keeps the
// screen of every wait for a key, and a DOS environment the test chooses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/toolkit.h"
#include "platform/machine.h"
#include "support/fake_backend.h"
#include "support/scratch_drive.h"

namespace brixel::fileops::testing {

namespace fs = std::filesystem;

using brixel::testing::AttrAt;
using brixel::testing::RowOf;

class DrivesTest : public ::testing::Test {
 protected:
  kit::Toolkit toolkit;  // fresh for each test
  void SetUp() override {
    backend = &brixel::testing::UseFakeBackend();
    drive.emplace("fileops");
    root = drive->root();
    Map('Z', std::nullopt, true);
    auto& dos = platform::pc().dos;
    dos.setOwnPath("Z:\\KORVEN.EXE");
    Environment({"COMSPEC=Z:\\COMMAND.COM", "PATH=Z:\\"});
  }
  void TearDown() override { drive.reset(); }

  // Maps letter onto root/<letter>, with a capacity for a floppy.
  fs::path Map(char letter, std::optional<std::int64_t> capacity = std::nullopt,
               bool readOnly = false) {
    return drive->map(letter, capacity, readOnly);
  }
  void Environment(std::vector<std::string> entries) {
    platform::pc().dos.setEnvironment(std::move(entries));
  }
  // A host file below root: "c/SUB/A.DWG".
  void Write(const std::string& rel, const std::string& bytes = "x") const {
    fs::path p = root / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& rel) const {
    std::ifstream in(root / rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(const std::string& rel) const { return fs::exists(root / rel); }
  void Keys(std::initializer_list<const char*> names) {
    for (const char* n : names) brixel::testing::QueueKey(*backend, n);
  }

  std::optional<brixel::testing::ScratchDrive> drive;
  fs::path root;  // C: is root/c, and every other drive root/<letter>
  brixel::testing::FakeBackend* backend = nullptr;
};

}  // namespace brixel::fileops::testing
