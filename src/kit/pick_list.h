#pragma once
// The pick list: a scrolling box of one-line items with a bar, tags and scroll marks.
//
//   PickListSettings o = PickListDefaults();
//   o.Rows = 5;                                 // whatever the caller needs
//   PickListResult r = ShowPickList(items, 60, o);
#include <span>
#include <string>

#include "common/keycodes.h"
#include "kit/pick_list_types.h"

namespace brixel::kit {

// Every setting at its default: the colour set on the colour screen (B800h), the monochrome
// set otherwise.
PickListSettings PickListDefaults();
// The default key hook: changes nothing.
void IgnorePickKey(KeyCode& key, int current);

// Runs the list over items (each cut to itemLen characters; at most 255 are offered) until
// an exit key, or Esc / the right button when AllowEsc. The box stays on the screen. With
// no item nothing is drawn and the list ends at once as if left with Esc (Chosen 0).
PickListResult ShowPickList(std::span<const std::string> items, int itemLen,
                            const PickListSettings& settings);

}  // namespace brixel::kit
