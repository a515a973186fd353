// How long the editor takes per keystroke on a 60 KB file. Not a timed test: it is disabled
// by default and prints its measurements; run it with
//   test_editor --gtest_also_run_disabled_tests --gtest_filter='*EditSpeed*'
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "editor/memo_display.h"
#include "editor_harness.h"

namespace brixel::editor::test {
namespace {

using Clock = std::chrono::steady_clock;

std::string SixtyKilobytes() {
  std::string text;
  // The size is tested before a whole line is added, so the text ends slightly above 61440 bytes:
  // 1203 lines, 61446 bytes, with a line break at the very end.
  for (int i = 0; text.size() < 60 * 1024; ++i) {
    text += "(setq item" + std::to_string(i) + " (list 1 2 3 \"some text here\"))  ; c\r\n";
  }
  return text;
}

// One measured run: the label printed for it and the keys it sends to a fresh editor.
struct Measure {
  const char* what;
  std::vector<KeyWord> keys;
};

TEST(EditSpeed, DISABLED_KeystrokesOnA60KFile) {
  const std::string text = SixtyKilobytes();
  const std::vector<Measure> runs = {
      {"type in the first line", std::vector<KeyWord>(500, 'x')},
      {"line down through the text", std::vector<KeyWord>(1000, k::Down)},
      {"page down", std::vector<KeyWord>(60, k::PgDn)},
      {"Enter and Backspace at the top",
       [] {
         std::vector<KeyWord> v;
         // Each pair splits a line and joins it again, so the text does not grow during the run
         // and later pairs stay comparable with earlier ones.
         for (int i = 0; i < 250; ++i) v.insert(v.end(), {k::Enter, k::BkSp});
         return v;
       }()},
      {"down and type on every line",
       [] {
         std::vector<KeyWord> v;
         for (int i = 0; i < 500; ++i) v.insert(v.end(), {k::Down, 'y'});
         return v;
       }()},
      {"last line, first line",
       [] {
         std::vector<KeyWord> v;
         for (int i = 0; i < 50; ++i) v.insert(v.end(), {k::CtrlPgDn, k::CtrlPgUp});
         return v;
       }()},
      {"reformat the whole text", {k::AltR}},
  };
  for (const Measure& m : runs) {
    EditorOptions o;
    // The harness copies the text without checking its size, so the default 4096 bytes would not
    // do. This leaves about 4 KB free for the characters the runs type.
    o.bufferSize = 65521;
    EditorHarness h(text, o);
    std::vector<double> perKey;
    Clock::time_point last = Clock::now();
    // The hook runs before a key is read, so the time between two calls covers the handling of one
    // key. It draws the status line itself to keep that work in the measurement.
    h.ed.statusHook = [&](MemoEditor& ed, MemoRecord& memo) {
      ShowEditorStatus(ed, memo);
      Clock::time_point now = Clock::now();
      perKey.push_back(std::chrono::duration<double, std::micro>(now - last).count());
      last = now;
    };
    h.run(m.keys);
    ASSERT_FALSE(perKey.empty());
    // The closing Esc brings one more pass than there are keys, so dropping the first sample still
    // leaves one for a run of a single key, such as the reformat.
    perKey.erase(perKey.begin());  // the first pass draws the window
    double total = 0;
    for (double t : perKey) total += t;
    const double worst = perKey.empty() ? 0 : *std::max_element(perKey.begin(), perKey.end());
    std::printf("%-32s %5zu keys  mean %8.1f us  worst %8.1f us\n", m.what, perKey.size(),
                perKey.empty() ? 0.0 : total / static_cast<double>(perKey.size()), worst);
    EXPECT_TRUE(h.endsWithOneEof());
  }
}

}  // namespace
}  // namespace brixel::editor::test
