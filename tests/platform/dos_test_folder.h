#pragma once
// A scratch drive C: of a fresh Dos for the DOS layer's tests.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "support/scratch_drive.h"

namespace brixel::platform::testing {

class DosFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drive.emplace("dos", dos);
    root = drive->root();
  }
  void TearDown() override { drive.reset(); }

  // Host path below the scratch folder.
  std::string host(const std::string& rel) const { return root + "/" + rel; }
  void hostFile(const std::string& rel, const std::string& text = "x") const {
    std::filesystem::create_directories(std::filesystem::path(host(rel)).parent_path());
    std::ofstream(host(rel), std::ios::binary) << text;
  }
  void hostDir(const std::string& rel) const { std::filesystem::create_directories(host(rel)); }
  bool hostExists(const std::string& rel) const {
    struct stat st {};
    return lstat(host(rel).c_str(), &st) == 0;
  }
  std::string hostText(const std::string& rel) const {
    std::ifstream in(host(rel), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The names a DOS search finds, in the order found; err gets findFirst's result.
  std::vector<std::string> find(const std::string& spec, std::uint8_t attr = dosattr::AnyFile,
                                int* err = nullptr) {
    std::vector<std::string> names;
    SearchRec rec;
    FindSearch state;
    int e = dos.findFirst(spec, attr, rec, state);
    if (err != nullptr) *err = e;
    for (; e == doserr::Ok; e = dos.findNext(state, rec)) names.push_back(rec.name);
    return names;
  }
  // Birth times have the kernel's clock-tick granularity: wait one out so that entries made
  // one after the other get different birth times.
  static void nextTick() {
    struct timespec ts {
      0, 15'000'000
    };
    nanosleep(&ts, nullptr);
  }

  std::string root;
  Dos dos;
  std::optional<brixel::testing::ScratchDrive> drive;
};

}  // namespace brixel::platform::testing
