/*
 * Checks the escape sequences TerminalWriter::render returns, in two ways: as exact strings where
 * the number of bytes matters, and by playing them into FakeTerminal, whose cells must then show
 * what the TextScreen holds. The writer remembers what the terminal shows, so render sends only
 * differences, and a FakeTerminal has to play all the output of its writer in order. A clear and a
 * full drawing come at the first render and after invalidate, a change of size or a change of
 * video mode. SgrState reads both the output and the expected look, so the two compare as states
 * and not as text.
 */
#include "platform/terminal_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace brixel::platform {
namespace {

// What an SGR sequence leaves set, read from its parameters as a terminal reads them.
struct SgrState {
  bool bold = false, underline = false, blink = false, reverse = false;
  // Kept as text, "93" or "r;g;b", so that bright yellow never equals bold with plain yellow.
  std::string fg, bg;  // the parameters that set them; "" for the terminal's own colours
  friend bool operator==(const SgrState&, const SgrState&) = default;

  // Applies the parameters from left to right on top of the present state, so 0;37;40 first resets
  // and then sets both colours.
  void apply(const std::string& params) {
    std::vector<std::string> p;
    std::stringstream in(params);
    for (std::string part; std::getline(in, part, ';');) p.push_back(part);
    // getline gives no last field when the text is empty or ends in a semicolon, yet a terminal
    // reads one there and takes it as 0. Without this Esc [ m would not reset anything.
    if (params.empty() || params.back() == ';') p.push_back("");
    for (std::size_t i = 0; i < p.size(); ++i) {
      int n = p[i].empty() ? 0 : std::stoi(p[i]);
      // 38 and 48 bring four more parameters, as in 38;2;r;g;b, and the last three are the colour.
      if (n == 38 || n == 48) {
        ASSERT_LE(i + 4, p.size() - 1);
        std::string rgb = p[i + 2] + ";" + p[i + 3] + ";" + p[i + 4];
        (n == 38 ? fg : bg) = rgb;
        // Steps over them, or the colour values would be read as attributes: a red of 4 would
        // switch on underline.
        i += 4;
      } else if (n == 0) {
        *this = SgrState{};
      } else if (n == 1 || n == 22) {
        bold = n == 1;
      } else if (n == 4 || n == 24) {
        underline = n == 4;
      } else if (n == 5 || n == 25) {
        blink = n == 5;
      } else if (n == 7 || n == 27) {
        reverse = n == 7;
      } else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) {
        fg = p[i];
      } else if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107)) {
        bg = p[i];
      } else if (n == 39 || n == 49) {
        (n == 39 ? fg : bg).clear();
      } else {
        ADD_FAILURE() << "unknown SGR parameter " << n;
      }
    }
  }
  // What an erase leaves: the background where the terminal erases in it, else nothing.
  SgrState erased(bool bce) const {
    // Foreground, underline and reverse are gone in both cases, so blanks that need them cannot be
    // made by an erase.
    SgrState e;
    if (bce) e.bg = bg;
    return e;
  }
};

// Just enough of a terminal to play the writer's output back: cursor moves (CUP, CUF, CUB,
// CHA, VPA, CUD, CUU, CR), ED 2 and EL, SGR, cursor visibility and shape, UTF-8 characters.
struct FakeTerminal {
  struct Shown {
    char32_t ch = U' ';
    SgrState sgr;
  };
  int columns, rows;
  bool bce;
  // Row by row, with columns and rows counted from 1: column 40 of row 13 on 80 columns is index
  // 12 * 80 + 39 = 999.
  std::vector<Shown> cells;
  int column = 1, row = 1;
  SgrState sgr;
  bool cursorVisible = true;
  int cursorShape = 0;
  int clears = 0;

  explicit FakeTerminal(int c = 80, int r = 25, bool backColourErase = true)
      : columns(c), rows(r), bce(backColourErase), cells(c * r) {}
  Shown& at(int c, int r) { return cells[(r - 1) * columns + (c - 1)]; }

  // Cursor, look and cells stay as they are between calls, so the output of one render continues
  // where the last one ended. A sequence outside the known set is a failure and is not skipped, so
  // a new kind of output from the writer has to be added here.
  void play(const std::string& out) {
    std::size_t i = 0;
    while (i < out.size()) {
      auto b = static_cast<unsigned char>(out[i]);
      if (b == '\r') {
        column = 1;
        ++i;
        continue;
      }
      if (b == 0x1B) {
        ASSERT_LT(i + 1, out.size());
        ASSERT_EQ(out[i + 1], '[');
        // The final byte is the first one from 0x40 to 0x7E. The space in Esc [3 q is below that
        // and stays in the parameters, where stoi reads the 3 and stops.
        std::size_t j = i + 2;
        while (j < out.size() && !(out[j] >= 0x40 && out[j] <= 0x7E)) ++j;
        ASSERT_LT(j, out.size());
        std::string params = out.substr(i + 2, j - i - 2);
        char final = out[j];
        // The count of a move: a missing one or 0 means 1. Private parameters that begin with ?
        // have no count.
        int n = params.empty() || params[0] == '?' ? 1 : std::max(1, std::atoi(params.c_str()));
        if (final == 'H') {
          std::size_t semi = params.find(';');
          // An empty parameter is the top left corner, "6" is row 6 and column 1, and "5;10" is
          // row 5 and column 10.
          row = params.empty() ? 1 : std::stoi(params.substr(0, semi));
          column = semi == std::string::npos ? 1 : std::stoi(params.substr(semi + 1));
        } else if (final == 'C' || final == 'D' || final == 'G') {
          column = final == 'C' ? column + n : final == 'D' ? column - n : n;
        } else if (final == 'A' || final == 'B' || final == 'd') {
          row = final == 'B' ? row + n : final == 'A' ? row - n : n;
        } else if (final == 'J') {
          EXPECT_EQ(params, "2");
          // The erased cells take their look from the SGR state of this moment, so the writer must
          // set the background before it clears.
          for (auto& c : cells) c = Shown{U' ', sgr.erased(bce)};
          ++clears;
        } else if (final == 'K') {
          EXPECT_EQ(params, "");
          for (int c = column; c <= columns; ++c) at(c, row) = Shown{U' ', sgr.erased(bce)};
        } else if (final == 'm') {
          sgr.apply(params);
        } else if (params == "?25" && (final == 'l' || final == 'h')) {
          cursorVisible = final == 'h';
        } else if (final == 'q') {
          cursorShape = std::stoi(params);
        } else {
          ADD_FAILURE() << "unexpected sequence " << params << final;
        }
        // A real terminal stops the cursor at its edge and would hide a wrong count; here it fails
        // the test.
        ASSERT_TRUE(column >= 1 && column <= columns && row >= 1 && row <= rows)
            << "the cursor left the terminal: " << column << "," << row;
        i = j + 1;
        continue;
      }
      // The first byte gives the length, and its low bits begin the code point: E2 95 94 is three
      // bytes, 2, then 0x95, then 0x2554. The 0x3F mask also removes the sign bits of a signed
      // char.
      std::size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      char32_t cp = len == 1 ? b : b & (0x7F >> len);
      for (std::size_t k = 1; k < len; ++k) cp = cp << 6 | (out[i + k] & 0x3F);
      ASSERT_GE(cp, 0x20u) << "a control character was sent";
      ASSERT_TRUE(column <= columns && row <= rows) << "written outside the terminal";
      at(column, row) = Shown{cp, sgr};
      // After the last column the cursor stays there and does not wrap. A writer that counted on
      // wrapping would overwrite column 80, and expectShows would find it.
      if (column < columns) ++column;
      i += len;
    }
  }

  // Every cell shows as the screen says: its glyph, and the colours and attributes of its
  // full SGR sequence (for a blank only what can be seen of them: its background, and the
  // underline and reverse of the monochrome adapter).
  void expectShows(const TextScreen& s, ColourDepth depth = ColourDepth::Ansi16,
                   int visibleColumns = 80, int visibleRows = 25) {
    // The first mismatch ends the check, so one error does not report up to 2000 cells.
    for (int r = 1; r <= visibleRows; ++r) {
      for (int c = 1; c <= visibleColumns; ++c) {
        Cell cell = DisplayedCell(s, c, r);
        // The monochrome adapter shows some attributes as nothing at all, so a blank is expected
        // there whatever the character.
        bool hidden = s.mode == VideoMode::Mono && MonoInvisible(cell.attr);
        char32_t glyph = hidden ? U' ' : Cp437ToUnicode(cell.ch);
        SgrState want;
        std::string full = SgrFor(cell.attr, s.mode, depth);
        // Takes off the leading Esc [ and the final m: of the ten characters of Esc [0;37;40m the
        // seven in the middle remain.
        want.apply(full.substr(2, full.size() - 3));
        Shown& got = at(c, r);
        ASSERT_EQ(got.ch, glyph) << c << "," << r;
        if (glyph == U' ') {
          ASSERT_EQ(got.sgr.bg, want.bg) << c << "," << r;
          ASSERT_EQ(got.sgr.underline, want.underline) << c << "," << r;
          ASSERT_EQ(got.sgr.reverse, want.reverse) << c << "," << r;
        } else {
          ASSERT_EQ(got.sgr, want) << c << "," << r;
        }
      }
    }
  }
};

// With the cursor hidden, the output holds no move that puts it back after drawing, so exact
// strings show the drawing alone.
TextScreen HiddenCursorScreen(std::uint8_t attr = 0x07) {
  TextScreen s;
  s.cursor = CursorShape{0x20, 0};
  s.fill(Cell{' ', attr});
  return s;
}

// The text must end by column 80: the column just counts on and does not go over to the next row.
void Write(TextScreen& s, int column, int row, const std::string& text, std::uint8_t attr) {
  for (char ch : text) s.at(column++, row) = Cell{static_cast<std::uint8_t>(ch), attr};
}

TEST(TerminalWriter, AfterAClearOnlyWhatIsNotBlankIsSent) {
  struct Case {
    const char* what;
    VideoMode mode;
    std::uint8_t blank;
    bool bce;
    const char* clear;
  };
  // Attribute 0x1E has foreground 14 and background 1. ANSI swaps red and blue, so 14 is 8 + 6 and
  // becomes 90 + 3 = 93, and 1 becomes 40 + 4 = 44.
  const Case kCases[] = {
      {"colour, erase in the background", VideoMode::Colour, 0x07, true, "\x1b[0;37;40m\x1b[2J"},
      {"blue screen", VideoMode::Colour, 0x1E, true, "\x1b[0;93;44m\x1b[2J"},
      {"monochrome, no bce", VideoMode::Mono, 0x07, false, "\x1b[m\x1b[2J"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    TerminalWriter w(ColourDepth::Ansi16, c.bce);
    TextScreen s = HiddenCursorScreen(c.blank);
    s.mode = c.mode;
    EXPECT_EQ(w.render(s), std::string(c.clear) + "\x1b[?25l");
    // The same screen again costs no bytes, not even for the cursor.
    EXPECT_EQ(w.render(s), "");
    Write(s, 3, 2, "Hi", c.blank);
    // With the picture of the terminal forgotten, the clear comes again and then only the two
    // letters, which need no SGR as they have the look of the clear.
    w.invalidate();
    EXPECT_EQ(w.render(s), std::string(c.clear) + "\x1b[2;3HHi\x1b[?25l");
  }
  // Where the terminal erases in its own colours, no DOS colour is a blank of the clear.
  TerminalWriter w(ColourDepth::Ansi16, false);
  FakeTerminal t(80, 25, false);
  TextScreen s = HiddenCursorScreen(0x1F);
  std::string out = w.render(s);
  t.play(out);
  t.expectShows(s);
  EXPECT_EQ(t.clears, 1);
  // All 80 * 25 cells are written as spaces, since none of them has its blue background from the
  // clear.
  EXPECT_EQ(std::count(out.begin(), out.end(), ' '), 2000);
}

TEST(TerminalWriter, AScreenDrawnOverAClearIsOneFrame) {
  TerminalWriter w(ColourDepth::Ansi16, true);
  FakeTerminal t;
  TextScreen s = HiddenCursorScreen(0x07);
  for (int row = 5; row <= 15; ++row) Write(s, 10, row, std::string(40, ' '), 0x1F);
  Write(s, 12, 6, "Save Current Drawing? ", 0x1E);
  s.cursor = CursorShape{6, 7};
  s.cursorColumn = 34;
  s.cursorRow = 6;
  std::string out = w.render(s);
  t.play(out);
  t.expectShows(s);
  EXPECT_EQ(t.clears, 1);
  // The window's blanks differ from the clear's only in their background: one SGR for the
  // clear, one for the window, one for the text; each row of the window one run.
  int sgrs = 0;
  // Counts the sequences whose final byte is m. For Esc [?25h the search stops at the ?, so it is
  // not counted.
  for (std::size_t at = out.find("\x1b["); at != std::string::npos;
       at = out.find("\x1b[", at + 1)) {
    std::size_t end = out.find_first_not_of("0123456789;", at + 2);
    sgrs += end != std::string::npos && out[end] == 'm';
  }
  EXPECT_EQ(sgrs, 3) << out;
  // Each of the 11 rows may cost its 40 characters and a cursor move of up to 8 bytes, as Esc
  // [15;10H; 40 more are left for the clear, the SGRs and the cursor.
  EXPECT_LE(out.size(), 11u * (40 + 8) + 40) << out;
}

TEST(TerminalWriter, ARunOfBlanksToTheRowEndIsAnEraseOnlyWhereBceMakesItExact) {
  struct Case {
    const char* what;
    VideoMode mode;
    bool bce;
    int columns;
    std::uint8_t blank;
    bool erase;
  };
  // An erase leaves only the background and goes on to the terminal's last column. So it cannot
  // stand for reverse or underlined blanks, and on 100 columns it would reach past the screen's
  // column 80.
  const Case kCases[] = {
      {"bce", VideoMode::Colour, true, 80, 0x07, true},
      {"bce, another background", VideoMode::Colour, true, 80, 0x4F, true},
      {"no bce", VideoMode::Colour, false, 80, 0x07, false},
      {"a wider terminal", VideoMode::Colour, true, 100, 0x07, false},
      {"reverse blanks of the monochrome adapter", VideoMode::Mono, true, 80, 0x70, false},
      {"underlined blanks", VideoMode::Mono, true, 80, 0x01, false},
      {"plain monochrome blanks", VideoMode::Mono, true, 80, 0x07, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    TerminalWriter w(ColourDepth::Ansi16, c.bce);
    w.resize(c.columns, 25);
    FakeTerminal t(c.columns, 25, c.bce);
    TextScreen s = HiddenCursorScreen();
    s.mode = c.mode;
    // The row is filled first so that the blanks written later are real changes; on a row already
    // blank nothing would be sent.
    Write(s, 1, 5, std::string(80, 'X'), 0x07);
    t.play(w.render(s));
    // Columns 3 to 80, so the run of 78 reaches the end of the row but does not start at its
    // beginning.
    Write(s, 3, 5, std::string(78, ' '), c.blank);
    std::string out = w.render(s);
    t.play(out);
    t.expectShows(s, ColourDepth::Ansi16);
    EXPECT_EQ(out.find("\x1b[K") != std::string::npos, c.erase) << out;
    if (c.erase) {
      // A move, an SGR and the erase fit in 20 bytes; 78 spaces would not.
      EXPECT_LE(out.size(), 20u) << out;
    }
  }
}

TEST(TerminalWriter, AChangedCellCostsTheShortestMoveAndSgr) {
  // The steps build on each other: each expects the cursor and the look the one before left in the
  // terminal, so a step put in or taken out changes the strings after it.
  TerminalWriter w(ColourDepth::Ansi16, true);
  TextScreen s = HiddenCursorScreen();
  w.render(s);
  s.at(10, 5).ch = 'X';  // same look as the clear: no SGR
  EXPECT_EQ(w.render(s), "\x1b[5;10HX");
  s.at(11, 5) = Cell{0xC9, 0x1E};  // the cursor already stands there: no move; both colours
  EXPECT_EQ(w.render(s), "\x1b[93;44m\xe2\x95\x94");
  s.at(12, 5) = Cell{'y', 0x1F};  // foreground only
  EXPECT_EQ(w.render(s), "\x1b[97my");
  // After y the cursor stands in column 13, so column 15 is two on.
  s.at(15, 5) = Cell{'z', 0x1F};  // two cells on: a forward move
  EXPECT_EQ(w.render(s), "\x1b[2Cz");
  s.at(1, 6) = Cell{'a', 0x1F};  // the next row's first column
  EXPECT_EQ(w.render(s), "\x1b[6Ha");
  s.at(3, 6) = Cell{'b', 0x1F};  // one blank between in the current look: written again
  // Column 2 still has the background of the clear while 0x1F is set, so the cursor steps over it.
  EXPECT_EQ(w.render(s),
            "\x1b[C"
            "b");
  s.at(80, 2) = Cell{'c', 0x1F};
  s.at(1, 3) = Cell{'d', 0x1F};  // after column 80 the cursor is placed again
  EXPECT_EQ(w.render(s), "\x1b[2;80Hc\x1b[3Hd");
  // A cell put back as the terminal already shows it costs nothing.
  s.at(10, 5).ch = ' ';
  // The writer compares at render, not at each change, so only the final state of the cell counts.
  s.at(10, 5).ch = 'X';
  EXPECT_EQ(w.render(s), "");
  // A blank needs no SGR for a foreground it does not show.
  s.at(20, 20) = Cell{'q', 0x0E};
  s.at(21, 20) = Cell{'r', 0x0E};
  EXPECT_EQ(w.render(s), "\x1b[20;20H\x1b[93;40mqr");
  s.at(20, 20) = Cell{' ', 0x0C};
  s.at(21, 20) = Cell{' ', 0x0A};
  // After r the cursor is in column 22, two to the right of the first blank. The new attributes
  // 0x0C and 0x0A differ only in a foreground that a blank does not show.
  EXPECT_EQ(w.render(s), "\x1b[2D  ");
}

TEST(TerminalWriter, CursorMovesTable) {
  using P = std::optional<std::pair<int, int>>;
  struct Case {
    // Column and row where the cursor stands, or nothing when that is unknown, and then only an
    // absolute move can be right.
    P from;
    int column, row;
    const char* move;
  };
  // The shortest form wins: from row 17 to the start of row 18, a carriage return and a step down
  // take 4 bytes and Esc [18H takes 5. From column 70 to 2, Esc [2G takes 4 and a move back by 68
  // takes 5.
  const Case kCases[] = {
      {std::nullopt, 1, 1, "\x1b[H"},    {std::nullopt, 1, 7, "\x1b[7H"},
      {std::nullopt, 9, 7, "\x1b[7;9H"}, {P{{9, 7}}, 9, 7, ""},
      {P{{9, 7}}, 10, 7, "\x1b[C"},      {P{{9, 7}}, 30, 7, "\x1b[21C"},
      {P{{9, 7}}, 1, 7, "\r"},           {P{{9, 7}}, 8, 7, "\x1b[D"},
      {P{{9, 7}}, 9, 8, "\x1b[B"},       {P{{9, 7}}, 9, 3, "\x1b[4A"},
      {P{{9, 17}}, 1, 18, "\r\x1b[B"},   {P{{9, 7}}, 40, 20, "\x1b[20;40H"},
      {P{{70, 7}}, 2, 7, "\x1b[2G"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(CursorMove(c.from, c.column, c.row), c.move) << c.column << "," << c.row;
  }
}

// Makes 60 rounds of random changes for each kind of terminal and compares all cells after each,
// which covers mixtures of moves, erases and SGRs that the exact strings above do not list.
TEST(TerminalWriter, RandomChangesAlwaysLeaveTheTerminalShowingTheScreen) {
  struct Case {
    VideoMode mode;
    ColourDepth depth;
    bool bce;
  };
  const Case kCases[] = {
      {VideoMode::Colour, ColourDepth::Ansi16, true},
      {VideoMode::Colour, ColourDepth::Ansi16, false},
      {VideoMode::Colour, ColourDepth::TrueColour, true},
      {VideoMode::Mono, ColourDepth::Ansi16, true},
      {VideoMode::BlackWhite, ColourDepth::Ansi16, false},
  };
  // Among them are black on black, which the monochrome adapter hides, its underline 0x01 and
  // reverse 0x70, and 0x8F with the high bit set.
  constexpr std::uint8_t kAttrs[] = {0x07, 0x17, 0x1E, 0x70, 0x01, 0x8F, 0x00, 0x4F};
  for (const Case& c : kCases) {
    SCOPED_TRACE(int(c.mode) * 10 + int(c.depth) * 2 + c.bce);
    // The fixed seed gives every case the same numbers on every run, so a failure can be repeated.
    std::mt19937 rng(437);
    TerminalWriter w(c.depth, c.bce);
    FakeTerminal t(80, 25, c.bce);
    TextScreen s = HiddenCursorScreen();
    s.mode = c.mode;
    for (int round = 0; round < 60; ++round) {
      int changes = static_cast<int>(rng() % 40);
      for (int k = 0; k < changes; ++k) {
        int column = static_cast<int>(rng() % 80) + 1;
        int row = static_cast<int>(rng() % 25) + 1;
        // Runs of blanks to the row end, and single cells of any character.
        std::uint8_t attr = kAttrs[rng() % std::size(kAttrs)];
        if (rng() % 4 == 0) {
          for (int col = column; col <= 80; ++col) s.at(col, row) = Cell{' ', attr};
        } else {
          // Any of the 256 codes can come up, also those below 0x20, which must go out as glyphs
          // and never as control characters.
          s.at(column, row) = Cell{static_cast<std::uint8_t>(rng()), attr};
        }
      }
      // Shown in one round of three and moved in each, so the cell it covered must get its own
      // look back.
      s.pointer.shown = round % 3 == 0;
      s.pointer.column = static_cast<int>(rng() % 80) + 1;
      s.pointer.row = static_cast<int>(rng() % 25) + 1;
      s.pointer.screenMask = 0;
      s.pointer.pointerMask = 0x4E04;
      s.cursor = round % 5 == 0 ? CursorShape{6, 7} : CursorShape{0x20, 0};
      s.cursorColumn = static_cast<int>(rng() % 80) + 1;
      s.cursorRow = static_cast<int>(rng() % 25) + 1;
      // Forces a full drawing in the middle of the run, over a terminal that already has content.
      if (round == 20) w.invalidate();
      t.play(w.render(s));
      t.expectShows(s, c.depth);
      // A hidden cursor may be left anywhere, so its place counts only while it shows.
      if (s.cursor == CursorShape{6, 7}) {
        EXPECT_EQ(std::make_pair(t.column, t.row), std::make_pair(s.cursorColumn, s.cursorRow));
      }
    }
  }
}

TEST(TerminalWriter, TheTextPointerIsAnOverlay) {
  TerminalWriter w;
  FakeTerminal t(80, 25, false);
  TextScreen s = HiddenCursorScreen();
  s.at(40, 13) = Cell{'A', 0x17};
  t.play(w.render(s));
  // The cell as a word is 0x1741. AND with 0 clears it and XOR with 0x4E04 puts in character 4,
  // the diamond, with attribute 0x4E: yellow on red, 93 and 41.
  s.pointer = TextPointer{true, 40, 13, 0x0000, 0x4E04};
  t.play(w.render(s));
  EXPECT_EQ(t.at(40, 13).ch, U'\u2666');
  EXPECT_EQ(t.at(40, 13).sgr.fg, "93");
  EXPECT_EQ(t.at(40, 13).sgr.bg, "41");
  EXPECT_EQ(s.at(40, 13), (Cell{'A', 0x17}));  // video memory is untouched
  // XOR with the cell: the default mask inverts the attribute.
  s.pointer = TextPointer{true, 41, 13, 0xFFFF, 0x7700};
  // The blank 0x0720 XOR 0x7700 is 0x7020, so its background is now 7, and the cell the pointer
  // has left must show its A again.
  t.play(w.render(s));
  EXPECT_EQ(t.at(40, 13).ch, U'A');
  EXPECT_EQ(t.at(41, 13).sgr.bg, "47");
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
    // Only the end of the output is compared, as the clear comes before it. The min keeps the
    // start from going below zero when the output is shorter than expected.
    std::string tail = out.substr(out.size() - std::min(out.size(), std::strlen(c.expected)));
    EXPECT_EQ(tail, c.expected) << int{c.shape.start} << "-" << int{c.shape.end};
  }

  TerminalWriter w(ColourDepth::Ansi16, true);
  TextScreen s;
  w.render(s);
  s.cursorColumn = 9;
  EXPECT_EQ(w.render(s), "\x1b[8C");  // moved only
  s.cursor = CursorShape{0, 7};
  EXPECT_EQ(w.render(s), "\x1b[2 q");  // shape only
  s.cursor = CursorShape{14, 0};
  EXPECT_EQ(w.render(s), "\x1b[?25l");
  EXPECT_EQ(w.render(s), "");
  s.cursor = CursorShape{6, 7};
  // The last shape sent was the block, so showing the cursor again also needs the new shape; its
  // place has not changed and needs no move.
  EXPECT_EQ(w.render(s), "\x1b[?25h\x1b[3 q");
  // Drawing moves the terminal's cursor: it is put back where the screen has it.
  s.at(1, 1).ch = 'x';
  // The cursor belongs in column 9: a return to column 1, the x, which leaves it in column 2, and
  // 7 forward.
  EXPECT_EQ(w.render(s), "\rx\x1b[7C");
}

TEST(TerminalWriter, MonochromeBlackOnBlackShowsBlank) {
  TerminalWriter w(ColourDepth::Ansi16, true);
  TextScreen s = HiddenCursorScreen();
  s.mode = VideoMode::Mono;
  w.render(s);
  s.at(3, 3) = Cell{'H', 0x00};
  EXPECT_EQ(w.render(s), "");  // hidden text shows as the blank already there
  // The character was H all along; the change of attribute alone makes it visible, so it has to be
  // sent now.
  s.at(3, 3) = Cell{'H', 0x07};
  EXPECT_EQ(w.render(s), "\x1b[3;3HH");
  // Another mode shows every attribute differently: everything is drawn again.
  s.mode = VideoMode::Colour;
  // The first 14 characters are the SGR of 10 and the clear of 4.
  EXPECT_EQ(w.render(s).substr(0, 14), "\x1b[0;37;40m\x1b[2J");
}

// The note is whole at every width: the longest form that fits.
TEST(TerminalWriter, TheSmallTerminalNoteFitsItsWidth) {
  struct Case {
    int columns, rows;
    const char* note;
  };
  // The longest note has 62 characters, so 60 columns get the one of 38; 30 columns get the one of
  // 29, and 20 the one of 16. At 3 columns even the bare size is cut.
  for (const Case& c : {
           Case{79, 25, "Terminal is 79x25: enlarge it to 80x25 to see the whole screen"},
           Case{60, 20, "Terminal is 60x20: enlarge it to 80x25"},
           Case{40, 10, "Terminal is 40x10: enlarge it to 80x25"},
           Case{30, 10, "Enlarge the terminal to 80x25"},
           Case{20, 5, "Enlarge to 80x25"},
           Case{12, 3, "80x25"},
           Case{3, 3, "80x"},
       }) {
    EXPECT_EQ(TerminalWriter::SmallTerminalNote(c.columns, c.rows), c.note) << c.columns;
  }
}

TEST(TerminalWriter, ASmallTerminalShowsWhatFitsAndANote) {
  TerminalWriter w;
  w.resize(60, 20);
  FakeTerminal t(60, 20, false);
  TextScreen s = HiddenCursorScreen();
  // W is in the last cell that still shows. Z is one column too far right, and Q is in row 20,
  // which the note takes.
  s.at(60, 19).ch = 'W';
  s.at(61, 1).ch = 'Z';
  s.at(1, 20).ch = 'Q';
  std::string out = w.render(s);
  t.play(out);
  t.expectShows(s, ColourDepth::Ansi16, 60, 19);
  EXPECT_EQ(out.find('Z'), std::string::npos);
  EXPECT_EQ(out.find('Q'), std::string::npos);
  const std::string note = TerminalWriter::SmallTerminalNote(60, 20);
  std::string line;
  // Reads the note row back from the terminal, so the blanks that fill it up to the full width are
  // checked too.
  for (int c = 1; c <= 60; ++c) line += static_cast<char>(t.at(c, 20).ch);
  EXPECT_EQ(line, note + std::string(60 - note.size(), ' '));
  EXPECT_TRUE(t.at(1, 20).sgr.reverse);
  // The cursor outside what shows stays hidden.
  s.cursor = CursorShape{6, 7};
  s.cursorRow = 22;
  // Row 22 is below the 20 rows of the terminal, so making the cursor visible must send nothing.
  EXPECT_EQ(w.render(s), "");

  // Enlarged (SIGWINCH): everything again, with no note.
  w.resize(80, 25);
  // A new terminal that has seen none of the earlier output: the drawing after a resize must be
  // complete by itself.
  FakeTerminal big(80, 25, false);
  out = w.render(s);
  big.play(out);
  big.expectShows(s);
  EXPECT_EQ(out.find("enlarge"), std::string::npos);
  // redraw gives the full drawing again, byte for byte, although nothing on the screen has
  // changed.
  EXPECT_EQ(w.redraw(), out);
}

}  // namespace
}  // namespace brixel::platform
