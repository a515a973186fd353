#pragma once
// The directory most file-operation runs start from: C:\ holds A.DWG, A.DAT, B.DWG and
// DRAWINGS.DAT with A.DWG's record ("Ground floor", a project number, a start date) and
// B.DWG's ("Roof"); C:\SUB holds X.DWG and its record.
#include <time.h>

#include <string>

#include "e2e/e2e_support.h"

namespace brixel::e2e {

// Files made one clock tick apart, so that DOS order is the order they are made in.
inline void MadeInOrder(const Scratch& s, const std::string& rel, const std::string& bytes) {
  s.write(rel, bytes);
  struct timespec ts {
    0, 15'000'000
  };
  nanosleep(&ts, nullptr);
}

inline DatSlot GroundFloor() {
  return DrawingNamed("A.DWG", "Ground floor")
      .text(datfield::NumProject, "P-1042")
      .word(datfield::StartDate, 36583);
}

inline void Drawings(const Scratch& s) {
  MadeInOrder(s, "A.DWG", "drawing A bytes\x1a\x00\xff");
  MadeInOrder(s, "A.DAT", "title block of A\r\n");
  MadeInOrder(s, "B.DWG", "drawing B");
  MadeInOrder(s, "DRAWINGS.DAT", DrawingsDat({GroundFloor(), DrawingNamed("B.DWG", "Roof")}));
  MadeInOrder(s, "SUB/X.DWG", "drawing X");
  MadeInOrder(s, "SUB/DRAWINGS.DAT", DrawingsDat({DrawingNamed("X.DWG", "Basement")}));
}

// KORVEN (past its opening question) or MASTIL, ended with Esc.
inline RunResult Selector(const Scratch& s, const std::string& program, const std::string& keys,
                          RunOptions opt = {}) {
  const std::string opening = program == "korven" ? "Enter " : "";
  return RunBrixel(s, program, opening + keys + " Esc", std::move(opt));
}

// The failure screen: the text on row 10, the file on row 12, "Press any key." on row 14.
inline bool ShowsFailure(const Screen& screen, const std::string& what, const std::string& path) {
  auto centred = [&](int row, const std::string& text) {
    const int col = 40 - static_cast<int>(text.size()) / 2;
    return screen.text(row, col, static_cast<int>(text.size())) == text;
  };
  return centred(10, what) && centred(12, path) && centred(14, "Press any key.") &&
         screen.attr(40 - static_cast<int>(what.size()) / 2, 10) == 0x0E;
}

}  // namespace brixel::e2e
