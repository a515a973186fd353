#pragma once
// A fresh platform and kit for each picker test, a scratch folder mapped as drive C: (and
// D: on request), the drawing selectors' picker settings, and Browse runs that stop at a
// chosen key so the state can be looked at.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "browser/browse.h"
#include "browser/browser_state.h"
#include "browser/picker_page.h"
#include "browser/selector_state.h"
#include "kit/toolkit.h"
#include "platform/machine.h"
#include "platform/runtime.h"
#include "support/fake_backend.h"
#include "support/scratch_drive.h"

namespace brixel::browser::testing {

namespace fs = std::filesystem;

// The picker of KORVEN and MASTIL as their start-up leaves it.
inline PickerOptions DrawingSelectorOptions() {
  PickerOptions o;
  o.Left = 0;
  o.Top = 1;
  o.Rows = 19;
  o.FileAttributes = 0x31;
  o.BoxStyle = 2;
  o.Columns = 4;
  o.ZoomBottom = 25;
  o.SortKey = 2;
  o.Order = 1;
  o.StartLong = false;
  o.ZoomKey = false;
  o.BoxForeground = Colour::LightGrey;
  o.BoxBackground = Colour::Blue;
  o.HighlightForeground = Colour::Yellow;
  o.ListBackground = Colour::Black;
  o.EntryForeground = Colour::White;
  o.DirectoryForeground = Colour::Yellow;
  o.BarForeground = Colour::Black;
  o.BarBackground = Colour::Cyan;
  return o;
}

// What a stopping key saw of the state.
struct Snapshot {
  int first = 0, last = 0, current = 0, count = 0;
  int left = 0, right = 0, top = 0, listTop = 0, bottom = 0, rows = 0, columns = 0;
  bool longView = false;
  std::string directory, mask, currentName;
};

class PickerTest : public ::testing::Test {
 protected:
  // Fresh for each test; emplace() starts a case over with a fresh one.
  std::optional<kit::Toolkit> toolkit{std::in_place};
  void SetUp() override {
    backend = &brixel::testing::UseFakeBackend();
    drive.emplace("picker");
    root = drive->root();
    program.Options = DrawingSelectorOptions();
  }
  void TearDown() override { drive.reset(); }

  void MapD() { drive->map('D'); }

  // Birth times have the kernel's tick granularity: wait one out so that entries made one
  // after the other keep their creation order.
  static void NextTick() {
    struct timespec ts {
      0, 12'000'000
    };
    nanosleep(&ts, nullptr);
  }
  // A host file of size bytes below drive C:'s folder ("SUB/A.DWG").
  void File(const std::string& rel, std::size_t size = 0) {
    fs::create_directories((root / "c" / rel).parent_path());
    std::ofstream(root / "c" / rel, std::ios::binary) << std::string(size, 'x');
    NextTick();
  }
  void Dir(const std::string& rel) {
    fs::create_directories(root / "c" / rel);
    NextTick();
  }
  void Attributes(const std::string& dosPath, std::uint8_t attr) {
    ASSERT_EQ(platform::pc().dos.setAttributes(dosPath, attr), 0) << dosPath;
  }

  void Keys(std::initializer_list<const char*> names) {
    for (const char* n : names) brixel::testing::QueueKey(*backend, n);
  }
  void Text(const std::string& text) { brixel::testing::QueueText(*backend, text); }

  // Runs Browse; the key F3 runs onF3, the key F2 (a command key the browser leaves to its command
  // layer) takes a snapshot and ends the run. Returns false when the keys ran out first (the screen
  // then shows where the browser waited).
  bool RunBrowse(const std::string& mask = "*.DWG") {
    state.emplace(program, picker, CommandHooks{[this](BrowserState& s, KeyCode k) {
                    commandKeys.push_back(k);
                    if (k == key::F3 && onF3) onF3(s);
                    if (k != key::F2) return false;
                    snap = Snapshot{s.FirstVisible,
                                    s.LastVisible,
                                    s.Current,
                                    s.EntryCount,
                                    s.Left,
                                    s.Right,
                                    s.Top,
                                    s.ListTop,
                                    s.Bottom,
                                    s.Rows,
                                    s.Columns,
                                    s.LongView,
                                    s.Directory.str(),
                                    s.FileMask.str(),
                                    s.EntryCount ? EntryFileName(s, s.Current) : ""};
                    return true;
                  }});
    try {
      pick = Browse(*state, mask, code).str();
    } catch (const platform::ProgramExit&) {
      return false;
    }
    return true;
  }

  static const platform::Cell& At(int x, int y) { return platform::pc().screen.at(x, y); }
  static std::string Row(int row, int from = 1, int to = 80) {
    return brixel::testing::RowText(row, from, to);
  }

  brixel::testing::FakeBackend* backend = nullptr;
  std::optional<brixel::testing::ScratchDrive> drive;
  fs::path root;  // C: is root/c, D: root/d
  SelectorState program;
  PickerHooks picker;
  std::optional<BrowserState> state;
  BrowseResult code = BrowseOk;
  std::string pick;
  Snapshot snap;
  std::vector<KeyCode> commandKeys;
  // Runs at the key F3, inside the key loop.
  std::function<void(BrowserState&)> onF3;
};

}  // namespace brixel::browser::testing
