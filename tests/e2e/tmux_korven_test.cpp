// KORVEN in a real terminal (tmux): the closing question's box as the terminal shows it, in the
// line-input kit's colours; only the changed cells sent when the picker's bar moves; and the
// user's terminal given back as it was, after a normal end and after a run-time error.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "e2e/e2e_support.h"
#include "e2e/tmux_support.h"

namespace brixel::e2e {
namespace {

using std::chrono::milliseconds;

// A cell as capture-pane -e shows it: its character (UTF-8) and its colours and attributes
// as "fg/bg" SGR parameters ("97/44", "38;2;255;255;255/48;2;0;0;170"), then " bold",
// " blink", " reverse" when set. Default colours are empty.
struct StyledCell {
  std::string ch = " ";
  std::string style = "/";
  friend bool operator==(const StyledCell&, const StyledCell&) = default;
};

struct SgrState {
  std::string fg, bg;
  bool bold = false, blink = false, reverse = false;

  std::string style() const {
    return fg + "/" + bg + (bold ? " bold" : "") + (blink ? " blink" : "") +
           (reverse ? " reverse" : "");
  }
  void apply(const std::string& params) {
    std::vector<int> p;
    std::size_t at = 0;
    while (true) {
      std::size_t end = params.find_first_of(";:", at);
      std::string part = params.substr(at, end == std::string::npos ? end : end - at);
      p.push_back(part.empty() ? 0 : std::stoi(part));
      if (end == std::string::npos) break;
      at = end + 1;
    }
    for (std::size_t i = 0; i < p.size(); ++i) {
      int n = p[i];
      if (n == 0) {
        *this = SgrState{};
      } else if (n == 1) {
        bold = true;
      } else if (n == 22) {
        bold = false;
      } else if (n == 5) {
        blink = true;
      } else if (n == 25) {
        blink = false;
      } else if (n == 7) {
        reverse = true;
      } else if (n == 27) {
        reverse = false;
      } else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) {
        fg = std::to_string(n);
      } else if (n == 39) {
        fg.clear();
      } else if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107)) {
        bg = std::to_string(n);
      } else if (n == 49) {
        bg.clear();
      } else if ((n == 38 || n == 48) && i + 1 < p.size()) {
        std::size_t count = p[i + 1] == 5 ? 2 : 4;
        std::string colour = std::to_string(n);
        for (std::size_t k = 1; k <= count && i + k < p.size(); ++k)
          colour += ";" + std::to_string(p[i + k]);
        (n == 38 ? fg : bg) = colour;
        i += count;
      }
    }
  }
};

std::size_t Utf8Length(unsigned char lead) {
  return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// One line of capture-pane -e as cells; colours carry over from cell to cell.
std::vector<StyledCell> ParseStyledLine(const std::string& line) {
  std::vector<StyledCell> cells;
  SgrState sgr;
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
      std::size_t end = line.find_first_of("ABCDEFGHJKSTfhlmnqsu", i + 2);
      if (end == std::string::npos) break;
      if (line[end] == 'm') sgr.apply(line.substr(i + 2, end - i - 2));
      i = end + 1;
      continue;
    }
    std::size_t n = Utf8Length(static_cast<unsigned char>(line[i]));
    cells.push_back({line.substr(i, n), sgr.style()});
    i += n;
  }
  return cells;
}

// The pane as rows of cells, 1-based by (column, row); cells past a line's end are blank.
struct StyledScreen {
  std::vector<std::vector<StyledCell>> rows;

  explicit StyledScreen(TmuxSession& s) {
    for (const auto& line : s.lines(true)) rows.push_back(ParseStyledLine(line));
  }
  StyledCell at(int column, int row) const {
    if (row < 1 || row > static_cast<int>(rows.size())) return {};
    const auto& r = rows[static_cast<std::size_t>(row - 1)];
    if (column < 1 || column > static_cast<int>(r.size())) return {};
    return r[static_cast<std::size_t>(column - 1)];
  }
  // The first cell (column, row) whose text begins with text.
  std::pair<int, int> find(const std::string& text) const {
    for (int row = 1; row <= static_cast<int>(rows.size()); ++row) {
      for (int column = 1; column <= 80; ++column) {
        std::string run;
        for (int k = 0; k < static_cast<int>(text.size()); ++k) run += at(column + k, row).ch;
        if (run == text) return {column, row};
      }
    }
    return {0, 0};
  }
};

// Commands to the harness's own tmux server (for what the harness does not offer: pane flags
// and piping the pane's output). The harness names its socket brixel-<name>-<pid>.
TmuxResult OnServer(const std::string& sessionName, std::vector<std::string> args) {
  args.insert(args.begin(), {"-L", "brixel-" + sessionName + "-" + std::to_string(getpid())});
  return RunTmux(args);
}

std::vector<std::string> KorvenEnv(const Scratch& s, std::vector<std::string> extra) {
  std::vector<std::string> env = {"BRIXEL_KEYS=", "BRIXEL_DRIVES=C=" + s.drive().string(),
                                  "COLORTERM="};
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

std::string Korven() {
  return std::string(BRIXEL_BIN_DIR) + "/korven";
}

struct BoxColours {
  const char* name;
  std::vector<std::string> env;
  std::string frame, prompt, field;
  const char* term = "tmux-256color";  // what the pane says the terminal is
};

TEST(TmuxKorven, QuestionBoxInTheKitColoursThenTheShellScreenBack) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  // Frame 15 on 1, prompt 14 on 1, field 0 on 7; monochrome: 15 on 0 and 0 on 7. BIOS blue (1)
  // is ANSI 4 and BIOS yellow (14) is ANSI bright 3.
  const BoxColours cases[] = {
      {"ansi", {}, "97/44", "93/44", "30/47"},
      {"truecolour",
       {"COLORTERM=truecolor"},
       "38;2;255;255;255/48;2;0;0;170",
       "38;2;255;255;85/48;2;0;0;170",
       "38;2;0;0;0/48;2;170;170;170"},
      {"mono", {"BRIXEL_VIDEO=mono"}, "/ bold", "/ bold", "/ reverse"},
      // A terminal without colours gets the monochrome adapter by itself.
      {"vt100", {}, "/ bold", "/ bold", "/ reverse", "vt100"},
  };
  for (const BoxColours& c : cases) {
    SCOPED_TRACE(c.name);
    Scratch s(std::string("tmux-question-") + c.name);
    s.write("A.DWG", "a");
    const std::string name = std::string("question-") + c.name;
    TmuxSession t(name, {Korven()}, KorvenEnv(s, c.env), s.drive().string(), c.term);
    ASSERT_TRUE(t.started());
    // The whole box: the rows of one picture arrive top to bottom.
    ASSERT_TRUE(t.waitFor("Save Current Drawing? Y")) << t.capture();
    ASSERT_TRUE(t.waitFor("─┘\n")) << t.capture();
    StyledScreen q(t);
    const std::string prompt = "Save Current Drawing? ";
    ASSERT_EQ(q.find(prompt), std::make_pair(24, 12)) << t.capture();
    // The single-line frame around columns 23..47 of rows 11..13.
    EXPECT_EQ(q.at(23, 11).ch, "┌");
    EXPECT_EQ(q.at(47, 11).ch, "┐");
    EXPECT_EQ(q.at(23, 13).ch, "└");
    EXPECT_EQ(q.at(47, 13).ch, "┘");
    EXPECT_EQ(q.at(23, 12).ch, "│");
    EXPECT_EQ(q.at(47, 12).ch, "│");
    for (int col = 24; col <= 46; ++col) {
      EXPECT_EQ(q.at(col, 11).ch, "─") << col;
      EXPECT_EQ(q.at(col, 13).ch, "─") << col;
    }
    for (int col = 23; col <= 47; ++col) {
      EXPECT_EQ(q.at(col, 11).style, c.frame) << col;
      EXPECT_EQ(q.at(col, 13).style, c.frame) << col;
    }
    EXPECT_EQ(q.at(23, 12).style, c.frame);
    EXPECT_EQ(q.at(47, 12).style, c.frame);
    for (int col = 24; col <= 45; ++col) EXPECT_EQ(q.at(col, 12).style, c.prompt) << col;
    EXPECT_EQ(q.at(46, 12).ch, "Y");
    EXPECT_EQ(q.at(46, 12).style, c.field);

    t.sendText("n");
    ASSERT_TRUE(t.waitFor("Matching files: 1")) << t.capture();
    t.sendKeys({"Escape"});
    EXPECT_EQ(t.waitForExit(), 0) << t.capture();
    // The shell's screen as it was, the program's screen gone.
    auto lines = t.lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], TmuxSession::kStartLine);
    EXPECT_EQ(lines[1], "[exit 0]");
    EXPECT_EQ(t.capture().find("Save Current"), std::string::npos);
    EXPECT_EQ(t.modes(), TmuxSession::kRestoredModes);
  }
}

// Bytes for a failure message, escapes shown as ^[.
std::string Visible(const std::string& bytes) {
  std::string out = std::to_string(bytes.size()) + " bytes: ";
  for (char c : bytes) out += c == '\x1b' ? std::string("^[") : std::string(1, c);
  return out;
}

// What a program wrote to the terminal, replayed: the cells written and the cursor moves.
struct Replay {
  std::set<std::pair<int, int>> written;    // (column, row)
  std::vector<std::pair<int, int>> moves;   // cursor moves, in order
  std::vector<std::string> otherSequences;  // anything but moves, SGR and cursor shape
};

Replay ReplayOutput(const std::string& bytes) {
  Replay r;
  int column = 1, row = 1;
  for (std::size_t i = 0; i < bytes.size();) {
    if (bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
      if (end >= bytes.size()) {
        r.otherSequences.push_back(bytes.substr(i));
        break;
      }
      std::string params = bytes.substr(i + 2, end - i - 2);
      char final = bytes[end];
      if (final == 'H') {
        std::size_t semi = params.find(';');
        row = params.empty() ? 1 : std::stoi(params.substr(0, semi));
        column = semi == std::string::npos ? 1 : std::stoi(params.substr(semi + 1));
        r.moves.emplace_back(column, row);
      } else if (final != 'm' && !(final == 'q' && !params.empty() && params.back() == ' ') &&
                 params != "?25l" && params != "?25h") {
        r.otherSequences.push_back(bytes.substr(i, end - i + 1));
      }
      i = end + 1;
      continue;
    }
    auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x20) {
      r.otherSequences.push_back(std::string(1, bytes[i]));
      ++i;
      continue;
    }
    r.written.emplace(column++, row);
    i += Utf8Length(lead);
  }
  return r;
}

TEST(TmuxKorven, BarMoveSendsOnlyTheChangedCells) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  Scratch s("tmux-bar");
  s.write("A.DWG", "a");
  s.write("B.DWG", "b");
  const std::string name = "bar";
  TmuxSession t(name, {Korven()}, KorvenEnv(s, {}), s.drive().string());
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("Save Current Drawing? Y")) << t.capture();
  t.sendKeys({"Enter"});
  ASSERT_TRUE(t.waitFor("Matching files: 2")) << t.capture();
  ASSERT_TRUE(t.waitFor("╚═")) << t.capture();  // the bottom row: the picture is whole
  ASSERT_TRUE(t.waitForGone("Save Current"));
  // The picture before; the bar is on A.DWG.
  StyledScreen before(t);
  auto [aColumn, entryRow] = before.find("A.DWG");
  auto [bColumn, bRow] = before.find("B.DWG");
  ASSERT_GT(aColumn, 0) << t.capture();
  ASSERT_EQ(bRow, entryRow);
  const std::string bar = before.at(aColumn, entryRow).style;
  ASSERT_NE(bar, before.at(bColumn, entryRow).style);

  // Everything the program writes from here on goes to a file too.
  const std::string piped = (s.root() / "pane-output").string();
  ASSERT_EQ(OnServer(name, {"pipe-pane", "-O", "-t", "main", "cat > '" + piped + "'"}).exitCode, 0);
  ASSERT_TRUE(TmuxSession::waitUntil([&] { return fs::exists(piped); }, milliseconds(3000)));
  t.sendKeys({"Right"});
  ASSERT_TRUE(TmuxSession::waitUntil(
      [&] { return StyledScreen(t).at(bColumn, entryRow).style == bar; }, milliseconds(3000)))
      << t.capture(true);
  // Then until the file has stopped growing (the pipe lags the pane a little).
  std::uintmax_t size = 0;
  auto quietSince = TmuxSession::Clock::now();
  TmuxSession::waitUntil(
      [&] {
        std::uintmax_t now = fs::file_size(piped);
        if (now != size) {
          size = now;
          quietSince = TmuxSession::Clock::now();
        }
        return size > 0 && TmuxSession::Clock::now() - quietSince > milliseconds(300);
      },
      milliseconds(3000));
  OnServer(name, {"pipe-pane", "-t", "main"});
  StyledScreen after(t);
  const std::string bytes = ReadAll(piped);

  std::set<std::pair<int, int>> changed;
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column)
      if (!(before.at(column, row) == after.at(column, row))) changed.emplace(column, row);
  ASSERT_FALSE(changed.empty());
  for (auto [column, row] : changed) EXPECT_EQ(row, entryRow) << column;
  EXPECT_TRUE(changed.count({aColumn, entryRow}));
  EXPECT_TRUE(changed.count({bColumn, entryRow}));

  Replay r = ReplayOutput(bytes);
  EXPECT_EQ(r.written, changed) << Visible(bytes);
  EXPECT_TRUE(r.otherSequences.empty()) << r.otherSequences.size() << " others, first "
                                        << (r.otherSequences.empty() ? "" : r.otherSequences[0]);
  // One move to each entry at most (none when the two run on), each to a changed cell.
  EXPECT_GE(r.moves.size(), 1u);
  EXPECT_LE(r.moves.size(), 2u);
  for (auto m : r.moves) EXPECT_TRUE(changed.count(m)) << m.first << "," << m.second;
  // Two entries' cells, two colour changes and a move or two: nothing like a redraw (2000+).
  EXPECT_LT(bytes.size(), 160u) << Visible(bytes);
  t.sendKeys({"Escape"});
  EXPECT_EQ(t.waitForExit(), 0) << t.capture();
}

TEST(TmuxKorven, RunTimeErrorLeavesItsMessageOnTheRestoredTerminal) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  Scratch s("tmux-runerror");
  s.write("MASTIL.SCR", "old");
  chmod(s.path("MASTIL.SCR").c_str(), 0444);
  const std::string name = "runerror";
  TmuxSession t(name, {Korven()}, KorvenEnv(s, {}), s.drive().string());
  ASSERT_TRUE(t.started());
  EXPECT_EQ(t.waitForExit(), 5) << t.capture();
  auto lines = t.lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], TmuxSession::kStartLine);
  EXPECT_EQ(lines[1].rfind("Runtime error 5 at ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2], "[exit 5]");
  EXPECT_EQ(t.modes(), TmuxSession::kRestoredModes);
  EXPECT_EQ(s.read("MASTIL.SCR"), "old");
}

}  // namespace
}  // namespace brixel::e2e
