// FENNQUIL's editor on a 60 KB text, in-process: the time per keystroke of everyday keys and
// of reformatting the whole text, from one status-line update to the next.
#include <algorithm>
#include <string>
#include <vector>

#include "common/key_words.h"
#include "editor/editor_harness.h"
#include "editor/memo_display.h"
#include "support/bench_report.h"
#include "support/programs.h"

namespace brixel::bench {
namespace {

using editor::test::EditorHarness;
using platform::KeyWord;

struct Measure {
  const char* what;
  // The whole script is handed over at once; a median needs many keys in it, while a single key
  // such as AltR gives one figure.
  std::vector<KeyWord> keys;
};

// Appends the group in its given order, so {Enter, BkSp} taken 250 times gives 500 keys in which
// each Enter is undone by the Backspace after it and the text keeps its size.
std::vector<KeyWord> Repeat(std::initializer_list<KeyWord> keys, int times) {
  std::vector<KeyWord> v;
  for (int i = 0; i < times; ++i) v.insert(v.end(), keys);
  return v;
}

void Run(const Measure& m, const std::string& text) {
  editor::test::EditorOptions o;
  // The text takes 61,440 bytes or slightly more, which leaves about 4,000 for what a script
  // types; the longest typing scripts add 500 characters.
  o.bufferSize = 65521;
  EditorHarness h(text, o);
  std::vector<double> perKey;
  Clock::time_point last = Clock::now();
  // The hook still draws the status line, and the clock is read after that, so a key's figure
  // includes its status update. The lambda holds perKey and last by reference; both must outlive
  // h.run.
  h.ed.statusHook = [&](editor::MemoEditor& ed, editor::MemoRecord& memo) {
    editor::ShowEditorStatus(ed, memo);
    Clock::time_point now = Clock::now();
    perKey.push_back(MillisecondsSince(last, now) * 1000.0);
    last = now;
  };
  h.run(m.keys);
  if (!perKey.empty()) perKey.erase(perKey.begin());  // the first pass draws the window
  // With no sample left after the erase, max_element would return end(), which must not be
  // dereferenced.
  const double worst = perKey.empty() ? 0 : *std::max_element(perKey.begin(), perKey.end());
  Row(std::string("FENNQUIL ") + m.what, Figure(Median(perKey), 1), "us",
      std::to_string(perKey.size()) + " keys, worst " + Figure(worst, 1) + " us" +
          (h.endsWithOneEof() ? "" : "; the text lost its end mark"));
}

}  // namespace
}  // namespace brixel::bench

int main() {
  using namespace brixel::bench;
  Heading("FENNQUIL on a 60 KB text (median per key, in-process)");
  const std::string text = SixtyKilobytes();
  const std::vector<Measure> runs = {
      {"typing in the first line", std::vector<KeyWord>(500, 'x')},
      {"line down through the text", std::vector<KeyWord>(1000, brixel::kw::Down)},
      {"page down", std::vector<KeyWord>(60, brixel::kw::PgDn)},
      {"Enter and Backspace at the top", Repeat({brixel::kw::Enter, brixel::kw::BkSp}, 250)},
      {"down and type on every line", Repeat({brixel::kw::Down, 'y'}, 500)},
      {"last line, first line", Repeat({brixel::kw::CtrlPgDn, brixel::kw::CtrlPgUp}, 50)},
      {"reformat of the whole text", {brixel::kw::AltR}},
  };
  for (const Measure& m : runs) Run(m, text);
  return 0;
}
