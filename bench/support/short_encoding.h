#pragma once
// The short encoding of a frame, the yardstick of the terminal writer: for every run of cells
// that change the cheapest way there (a cursor position, a move forward, or the cells between
// sent again), an SGR sequence where the look changes (only the parts that differ) and the
// characters as UTF-8. A first frame starts from a screen cleared in the blank most of it
// shows.
#include <cstddef>

#include "e2e/e2e_support.h"

namespace brixel::bench {

// `before` null: the frame that follows a clear.
std::size_t ShortEncoding(const e2e::Screen& after, const e2e::Screen* before);

}  // namespace brixel::bench
