/*
 * Adds up the bytes a frame would take on an ANSI terminal; nothing is sent. Both screens are
 * flattened to 2000 cells in row order, and ShortEncoding walks the wanted cells against the shown
 * ones while tracking the look the terminal would be in. Blanks are compared by their blank look,
 * while the full looks are kept beside the cells for the SGR sequences.
 */
#include "support/short_encoding.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/terminal_colours.h"

namespace brixel::bench {
namespace {

using platform::BlankLook;
using platform::ColourDepth;
using platform::Look;
using platform::LookFor;
using platform::SgrChange;
using platform::VideoMode;

struct ShownCell {
  std::string glyph;
  Look look;  // blanks by their blank look
  bool operator==(const ShownCell&) const = default;
};

std::vector<ShownCell> Cells(const e2e::Screen& s, std::vector<Look>& looks) {
  std::vector<ShownCell> cells;
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      std::string glyph = s.text(row, col, 1);
      Look look = LookFor(static_cast<std::uint8_t>(s.attr(col, row)), VideoMode::Colour);
      // Pushed once per cell, so looks and cells share an index; ShortEncoding relies on that.
      looks.push_back(look);
      cells.push_back({glyph, glyph == " " ? BlankLook(look) : look});
    }
  }
  return cells;
}

}  // namespace

std::size_t ShortEncoding(const e2e::Screen& after, const e2e::Screen* before) {
  std::vector<Look> looks;
  std::vector<ShownCell> want = Cells(after, looks);
  std::vector<ShownCell> shown;
  std::optional<Look> current;
  std::size_t bytes = 0;
  if (before != nullptr) {
    std::vector<Look> unused;
    shown = Cells(*before, unused);
  } else {
    std::map<std::pair<int, int>, int> counts;
    Look clear{};
    int best = 0;
    for (std::size_t i = 0; i < want.size(); ++i) {
      if (want[i].glyph != " ") continue;
      int& n = counts[{want[i].look.flags, want[i].look.bg}];
      // Only a strictly higher count replaces the choice, so on a tie the blank that got there
      // first stays.
      if (++n > best) {
        best = n;
        clear = looks[i];
      }
    }
    bytes += SgrChange(std::nullopt, clear, ColourDepth::Ansi16).size() + 4;  // and ED 2
    current = clear;
    shown.assign(want.size(), ShownCell{" ", BlankLook(clear)});
  }
  for (int row = 1; row <= 25; ++row) {
    int written = 0;  // the last column sent in this row
    for (int col = 1; col <= 80; ++col) {
      std::size_t i = static_cast<std::size_t>((row - 1) * 80 + col - 1);
      if (want[i] == shown[i]) continue;
      // At column 1 written is 0 and equals col - 1, so the second test is what forces a position
      // there.
      if (written != col - 1 || written == 0) {
        // The cheapest way there: a position, a move forward, or the cells between sent
        // again where they already show in the current look.
        std::size_t move = ("\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H").size();
        if (written > 0) {
          move = std::min(move, ("\x1b[" + std::to_string(col - written - 1) + "C").size());
          // With written 10 and col 14 in row 5, the position costs 7 bytes, the move forward 4,
          // and three ASCII cells in the current look only 3.
          std::size_t again = 0;
          bool same = true;
          for (int c = written + 1; c < col && same; ++c) {
            const ShownCell& gap = shown[static_cast<std::size_t>((row - 1) * 80 + c - 1)];
            same = gap.look == (gap.glyph == " " ? BlankLook(*current) : *current);
            again += gap.glyph.size();
          }
          if (same) move = std::min(move, again);
        }
        bytes += move;
      }
      written = col;
      // A blank that already fits needs no SGR and leaves current alone; while current is empty
      // the test fails, so the first cell sent sets it.
      if (!(want[i].glyph == " " && current && BlankLook(*current) == want[i].look)) {
        bytes += SgrChange(current, looks[i], ColourDepth::Ansi16).size();
        current = looks[i];
      }
      bytes += want[i].glyph.size();
    }
  }
  return bytes;
}

}  // namespace brixel::bench
