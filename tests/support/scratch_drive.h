#pragma once
// Scratch drives for in-process tests. ScratchDrive is drive C: of a DOS (the platform's
// unless told) on a folder of its own under /tmp (<root>/c), the current drive at its root,
// with no other drive and no host fault armed; more drives map onto folders beside it. The
// folder goes with the object. ScratchDriveTest is the fixture most tests start from: the
// platform on a fake backend, a fresh kit and a scratch drive, with helpers that make host
// files, read them back, queue keys and read the screen.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/toolkit.h"
#include "platform/machine.h"
#include "support/fake_backend.h"
#include "support/scratch_folder.h"

namespace brixel::testing {

class ScratchDrive {
 public:
  // tag names the folder: /tmp/brixel-<tag>-XXXXXX.
  explicit ScratchDrive(const std::string& tag, platform::Dos& dos = platform::pc().dos)
      : dos_(dos), before_(dos), folder_(tag), root_(folder_.path().string()) {
    dos_.clearDrives();
    dos_.faults.reset();
    map('C');
    if (dos_.setCurrentDrive('C') != 0 || dos_.changeDirectory("C:\\") != 0)
      throw std::runtime_error("scratch drive C: is not current");
  }
  // The DOS is left as the drive found it (its drives, current directories, environment and
  // fault plan), so a test that changes more than the drive owes nothing to the next one.
  ~ScratchDrive() { dos_ = std::move(before_); }
  ScratchDrive(const ScratchDrive&) = delete;
  ScratchDrive& operator=(const ScratchDrive&) = delete;

  // The scratch folder, which holds the drives' folders.
  const std::string& root() const { return root_; }
  // C:'s host folder, and a host path in it.
  std::string folder() const { return root_ + "/c"; }
  std::string host(const std::string& rel) const { return folder() + "/" + rel; }

  // Maps letter onto <root>/<rel>, by default the letter in lower case, made when missing;
  // capacity makes it a floppy of that many bytes. Returns the host folder.
  std::string map(char letter, std::optional<std::int64_t> capacity = std::nullopt,
                  bool readOnly = false, const std::string& rel = {}) {
    const std::string at =
        root_ + "/" + (rel.empty() ? std::string(1, static_cast<char>(letter - 'A' + 'a')) : rel);
    std::filesystem::create_directories(at);
    dos_.mapDrive({letter, at, capacity, readOnly});
    return at;
  }

  void write(const std::string& rel, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(host(rel)).parent_path());
    std::ofstream(host(rel), std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string read(const std::string& rel) const {
    std::ifstream in(host(rel), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  platform::Dos& dos_;
  platform::Dos before_;
  ScratchFolder folder_;
  std::string root_;
};

class ScratchDriveTest : public ::testing::Test {
 protected:
  kit::Toolkit toolkit;  // fresh for each test
  // tag names the folder: /tmp/brixel-<tag>-XXXXXX.
  void makeScratchDrive(const std::string& tag) {
    backend = &UseFakeBackend();
    drive.emplace(tag);
    root = drive->root();
  }
  void TearDown() override { drive.reset(); }

  std::string host(const std::string& rel) const { return drive->host(rel); }
  // Files made one clock tick apart, so that DOS order is the order they are made in.
  void files(std::initializer_list<const char*> names) const {
    for (const char* n : names) {
      drive->write(n, "x");
      struct timespec ts {
        0, 15'000'000
      };
      nanosleep(&ts, nullptr);
    }
  }
  void writeHost(const std::string& rel, const std::string& bytes) const {
    drive->write(rel, bytes);
  }
  std::string readHost(const std::string& rel) const { return drive->read(rel); }
  // Every file of C:'s folder by name, with its bytes.
  std::map<std::string, std::string> contents() const {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(drive->folder())) {
      std::ifstream in(e.path(), std::ios::binary);
      out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
  }
  // Host entries under C:'s folder, at any depth, under names DOS cannot show: what a
  // replacement would have left behind.
  std::vector<std::string> unseenByDos() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(drive->folder())) {
      if (!platform::IsValidDosName(e.path().filename().string())) out.push_back(e.path());
    }
    return out;
  }
  // Takes away everything in C:'s folder.
  void emptyDrive() const {
    for (const auto& e : std::filesystem::directory_iterator(drive->folder()))
      std::filesystem::remove_all(e.path());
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
  std::optional<ScratchDrive> drive;
  std::string root;  // the scratch folder; C: is root/c
};

}  // namespace brixel::testing
