#pragma once
// A picker on a scratch drive C: for the tests of the browser's commands, tags and menus:
// the platform on a fake backend, KORVEN's defaults, and the window drawn as Browse draws
// it before its key loop.
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browser/browse.h"
#include "browser/entry_list.h"
#include "browser/picker_page.h"
#include "browser/picker_window.h"
#include "browser/saved_screen.h"
#include "browser/selector_defaults.h"
#include "kit/toolkit.h"
#include "support/fake_backend.h"
#include "support/scratch_drive.h"

namespace brixel::browser::cmdtest {

namespace fs = std::filesystem;

using brixel::testing::RowOf;

class CommandTest : public ::testing::Test {
 protected:
  kit::Toolkit toolkit;  // fresh for each test
  void SetUp() override {
    backend = &brixel::testing::UseFakeBackend();
    drive.emplace("commands");
    root = drive->root();
    SetDisplayDefaults(program.Options);
    SetDefaults(program);
  }
  void TearDown() override {
    program.ScriptFile.close();
    state.reset();
    drive.reset();
  }

  // Host path of a DOS path below C:\ ("SUB\\A.DWG").
  fs::path Host(std::string rel) const {
    for (char& c : rel)
      if (c == '\\') c = '/';
    return root / "c" / rel;
  }
  // Birth times have the kernel's tick granularity: entries made one after the other wait
  // one out to keep their creation (DOS) order.
  static void NextTick() {
    struct timespec ts {
      0, 12'000'000
    };
    nanosleep(&ts, nullptr);
  }
  void File(const std::string& rel, const std::string& bytes = "x") const {
    fs::create_directories(Host(rel).parent_path());
    std::ofstream(Host(rel), std::ios::binary) << bytes;
    NextTick();
  }
  void Dir(const std::string& rel) const {
    fs::create_directories(Host(rel));
    NextTick();
  }

  // Lists mask in the picker as Browse does before its key loop.
  BrowserState& Open(const std::string& mask = "*.DWG", PickerHooks picker = {},
                     CommandHooks commands = {}) {
    state = std::make_unique<BrowserState>(program, std::move(picker), std::move(commands));
    BrowserState& s = *state;
    s.Spec = mask;
    s.LongView = s.Options.StartLong;
    s.Ascending = s.Options.Order == 1;
    s.SortKey = s.Options.SortKey;
    s.Columns = s.LongView ? 1 : s.Options.Columns;
    SaveScreenState(s);
    std::string start;
    platform::pc().dos.currentDirectory(0, start);
    s.StartDirectory = start;
    ParseFileSpec(s);
    ComputeWindowLayout(s);
    s.NormalBottom = s.Bottom;
    RescanDirectory(s);
    return s;
  }

  // The entry whose name DOS spells so, 0 when not listed.
  int IndexOf(const std::string& name) const {
    for (int i = 1; i <= state->EntryCount; ++i)
      if (EntryFileName(*state, i) == name) return i;
    return 0;
  }
  void Key(const char* name) { brixel::testing::QueueKey(*backend, name); }
  void Text(const std::string& t) { brixel::testing::QueueText(*backend, t); }
  static std::string Row(int row, int from = 1, int to = 80) {
    return brixel::testing::RowText(row, from, to);
  }
  static const platform::Cell& At(int col, int row) { return platform::pc().screen.at(col, row); }

  // Whether any kept screen showed text on row.
  bool Showed(int row, const std::string& text) const {
    for (const auto& w : backend->waits)
      if (RowOf(w, row).find(text) != std::string::npos) return true;
    return false;
  }

  brixel::testing::FakeBackend* backend = nullptr;
  std::optional<brixel::testing::ScratchDrive> drive;
  fs::path root;  // C: is root/c
  SelectorState program;
  std::unique_ptr<BrowserState> state;
};

}  // namespace brixel::browser::cmdtest
