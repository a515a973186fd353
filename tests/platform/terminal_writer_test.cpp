#include "platform/terminal_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace brixel::platform {
namespace {

// Just enough of a terminal to play the writer's output back: CUP, ED 2, SGR (kept as the
// text of the last sequence), cursor visibility and shape, UTF-8 characters.
struct FakeTerminal {
  struct Shown {
    char32_t ch = U' ';
    std::string sgr;
  };
  int columns, rows;
  std::vector<Shown> cells;
  int column = 1, row = 1;
  std::string sgr;
  bool cursorVisible = true;
  int cursorShape = 0;

  FakeTerminal(int c = 80, int r = 25) : columns(c), rows(r), cells(c * r) {}
  Shown& at(int c, int r) { return cells[(r - 1) * columns + (c - 1)]; }

  void play(const std::string& out) {
    std::size_t i = 0;
    while (i < out.size()) {
      auto b = static_cast<unsigned char>(out[i]);
      if (b == 0x1B) {
        ASSERT_LT(i + 1, out.size());
        ASSERT_EQ(out[i + 1], '[');
        std::size_t j = i + 2;
        while (j < out.size() && !(out[j] >= 0x40 && out[j] <= 0x7E)) ++j;
        ASSERT_LT(j, out.size());
        std::string params = out.substr(i + 2, j - i - 2);
        char final = out[j];
        if (final == 'H') {
          std::size_t semi = params.find(';');
          row = std::stoi(params.substr(0, semi));
          column = std::stoi(params.substr(semi + 1));
        } else if (final == 'J') {
          EXPECT_EQ(params, "2");
          for (auto& c : cells) c = Shown{U' ', sgr};
        } else if (final == 'm') {
          sgr = out.substr(i, j - i + 1);
        } else if (params == "?25" && (final == 'l' || final == 'h')) {
          cursorVisible = final == 'h';
        } else if (final == 'q') {
          cursorShape = std::stoi(params);
        } else {
          ADD_FAILURE() << "unexpected sequence " << params << final;
        }
        i = j + 1;
        continue;
      }
      std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      char32_t cp = n == 1 ? b : b & (0x7F >> n);
      for (std::size_t k = 1; k < n; ++k) cp = cp << 6 | (out[i + k] & 0x3F);
      ASSERT_GE(cp, 0x20u) << "a control character was sent";
      ASSERT_TRUE(column <= columns && row <= rows) << "written outside the terminal";
      at(column, row) = Shown{cp, sgr};
      if (column < columns) ++column;
      i += n;
    }
  }

  // Every cell of the screen shows as the writer means it to.
  void expectShows(const TextScreen& s, int visibleColumns = 80, int visibleRows = 25) {
    for (int r = 1; r <= visibleRows; ++r) {
      for (int c = 1; c <= visibleColumns; ++c) {
        Cell cell = DisplayedCell(s, c, r);
        const Shown& shown = at(c, r);
        ASSERT_EQ(shown.ch, Cp437ToUnicode(cell.ch)) << c << "," << r;
        ASSERT_EQ(shown.sgr, SgrFor(cell.attr, s.mode, ColourDepth::Ansi16)) << c << "," << r;
      }
    }
  }
};

TextScreen HiddenCursorScreen() {
  TextScreen s;
  s.cursor = CursorShape{0x20, 0};
  return s;
}

TEST(TerminalWriter, NothingChangedSendsNothing) {
  TerminalWriter w;
  TextScreen s = HiddenCursorScreen();
  std::string first = w.render(s);
  EXPECT_EQ(first.substr(0, 8), "\x1b[0m\x1b[2J");
  EXPECT_EQ(w.render(s), "");
  s.cursor = CursorShape{6, 7};
  s.cursorColumn = 5;
  w.render(s);
  EXPECT_EQ(w.render(s), "");
}

TEST(TerminalWriter, AChangedCellCostsAMoveItsSgrAndItsCharacter) {
  TerminalWriter w;
  TextScreen s = HiddenCursorScreen();
  w.render(s);
  s.at(10, 5).ch = 'X';  // same attribute as the last cell sent: no SGR
  EXPECT_EQ(w.render(s), "\x1b[5;10HX");
  s.at(11, 5) = Cell{0xC9, 0x1E};  // the terminal's cursor already stands there: no move
  EXPECT_EQ(w.render(s), "\x1b[0;93;44m\xe2\x95\x94");
  s.at(1, 1) = Cell{'a', 0x1E};
  s.at(2, 1) = Cell{'b', 0x1E};
  s.at(80, 2) = Cell{'c', 0x07};
  s.at(1, 3) = Cell{'d', 0x07};  // after column 80 the cursor is placed again
  EXPECT_EQ(w.render(s), "\x1b[1;1Hab\x1b[2;80H\x1b[0;37;40mc\x1b[3;1Hd");
  // A cell put back as the terminal already shows it costs nothing more than the others.
  s.at(10, 5).ch = ' ';
  s.at(10, 5).ch = 'X';
  EXPECT_EQ(w.render(s), "");
}

TEST(TerminalWriter, RandomChangesAlwaysLeaveTheTerminalShowingTheScreen) {
  std::mt19937 rng(437);
  TerminalWriter w;
  FakeTerminal t;
  TextScreen s = HiddenCursorScreen();
  for (int round = 0; round < 50; ++round) {
    int changes = static_cast<int>(rng() % 40);
    for (int k = 0; k < changes; ++k) {
      Cell& c = s.at(static_cast<int>(rng() % 80) + 1, static_cast<int>(rng() % 25) + 1);
      c = Cell{static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng() % 4 * 0x17)};
    }
    s.pointer.shown = round % 3 == 0;
    s.pointer.column = static_cast<int>(rng() % 80) + 1;
    s.pointer.row = static_cast<int>(rng() % 25) + 1;
    s.pointer.screenMask = 0;
    s.pointer.pointerMask = 0x4E04;
    if (round == 20) w.invalidate();
    t.play(w.render(s));
    t.expectShows(s);
  }
}

TEST(TerminalWriter, TheTextPointerIsAnOverlay) {
  TerminalWriter w;
  FakeTerminal t;
  TextScreen s = HiddenCursorScreen();
  s.at(40, 13) = Cell{'A', 0x17};
  t.play(w.render(s));
  s.pointer = TextPointer{true, 40, 13, 0x0000, 0x4E04};
  t.play(w.render(s));
  EXPECT_EQ(t.at(40, 13).ch, U'\u2666');
  EXPECT_EQ(t.at(40, 13).sgr, "\x1b[0;93;41m");
  EXPECT_EQ(s.at(40, 13), (Cell{'A', 0x17}));  // video memory is untouched
  // XOR with the cell: the default mask inverts the attribute.
  s.pointer = TextPointer{true, 41, 13, 0xFFFF, 0x7700};
  t.play(w.render(s));
  EXPECT_EQ(t.at(40, 13).ch, U'A');
  EXPECT_EQ(t.at(41, 13).sgr, SgrFor(0x70, VideoMode::Colour, ColourDepth::Ansi16));
  s.pointer.shown = false;
  t.play(w.render(s));
  t.expectShows(s);
}

TEST(TerminalWriter, CursorShapesAndVisibility) {
  struct Case {
    VideoMode mode;
    CursorShape shape;
    const char* expected;
  };
  const Case kCases[] = {
      {VideoMode::Colour, {6, 7}, "\x1b[3;4H\x1b[?25h\x1b[3 q"},  // underline
      {VideoMode::Colour, {4, 7}, "\x1b[3;4H\x1b[?25h\x1b[1 q"},  // half block
      {VideoMode::Colour, {0, 7}, "\x1b[3;4H\x1b[?25h\x1b[2 q"},  // full block
      {VideoMode::Mono, {12, 13}, "\x1b[3;4H\x1b[?25h\x1b[3 q"},  // underline of the MDA
      {VideoMode::Mono, {7, 13}, "\x1b[3;4H\x1b[?25h\x1b[1 q"},   // its half block
      {VideoMode::Colour, {14, 0}, "\x1b[?25l"},                  // the kits' hidden cursor
      {VideoMode::Colour, {0x26, 7}, "\x1b[?25l"},                // the BIOS's hidden bit
  };
  for (const auto& c : kCases) {
    TerminalWriter w;
    TextScreen s;
    s.mode = c.mode;
    s.cursor = c.shape;
    s.cursorColumn = 4;
    s.cursorRow = 3;
    std::string out = w.render(s);
    std::string tail = out.substr(out.size() - std::min(out.size(), std::strlen(c.expected)));
    EXPECT_EQ(tail, c.expected) << int{c.shape.start} << "-" << int{c.shape.end};
  }

  TerminalWriter w;
  TextScreen s;
  w.render(s);
  s.cursorColumn = 9;
  EXPECT_EQ(w.render(s), "\x1b[1;9H");  // moved only
  s.cursor = CursorShape{0, 7};
  EXPECT_EQ(w.render(s), "\x1b[2 q");  // shape only
  s.cursor = CursorShape{14, 0};
  EXPECT_EQ(w.render(s), "\x1b[?25l");
  EXPECT_EQ(w.render(s), "");
  s.cursor = CursorShape{6, 7};
  EXPECT_EQ(w.render(s), "\x1b[?25h\x1b[3 q");
  // Drawing moves the terminal's cursor: it is put back where the screen has it.
  s.at(1, 1).ch = 'x';
  EXPECT_EQ(w.render(s), "\x1b[1;1Hx\x1b[1;9H");
}

TEST(TerminalWriter, MonochromeBlackOnBlackShowsBlank) {
  TerminalWriter w;
  TextScreen s = HiddenCursorScreen();
  s.mode = VideoMode::Mono;
  w.render(s);
  s.at(3, 3) = Cell{'H', 0x00};
  EXPECT_EQ(w.render(s), "\x1b[3;3H ");  // hidden text is not sent
  s.at(3, 3) = Cell{'H', 0x07};
  EXPECT_EQ(w.render(s), "\x1b[3;3HH");
  // Another mode shows every attribute differently: everything is drawn again.
  s.mode = VideoMode::Colour;
  EXPECT_EQ(w.render(s).substr(0, 8), "\x1b[0m\x1b[2J");
}

TEST(TerminalWriter, ASmallTerminalShowsWhatFitsAndANote) {
  TerminalWriter w;
  w.resize(60, 20);
  FakeTerminal t(60, 20);
  TextScreen s = HiddenCursorScreen();
  s.at(60, 19).ch = 'W';
  s.at(61, 1).ch = 'Z';
  s.at(1, 20).ch = 'Q';
  std::string out = w.render(s);
  t.play(out);
  t.expectShows(s, 60, 19);
  EXPECT_EQ(out.find('Z'), std::string::npos);
  EXPECT_EQ(out.find('Q'), std::string::npos);
  std::string note = TerminalWriter::SmallTerminalNote(60, 20);
  EXPECT_EQ(note.size(), 60u);
  EXPECT_NE(note.find("80x25"), std::string::npos);
  std::string line;
  for (int c = 1; c <= 60; ++c) line += static_cast<char>(t.at(c, 20).ch);
  EXPECT_EQ(line, note);
  // The cursor outside what shows stays hidden.
  s.cursor = CursorShape{6, 7};
  s.cursorRow = 22;
  EXPECT_EQ(w.render(s), "");

  // Enlarged (SIGWINCH): everything again, with no note.
  w.resize(80, 25);
  FakeTerminal big;
  out = w.render(s);
  big.play(out);
  big.expectShows(s);
  EXPECT_EQ(out.find("enlarge"), std::string::npos);
  EXPECT_EQ(w.redraw(), out);
}

}  // namespace
}  // namespace brixel::platform
