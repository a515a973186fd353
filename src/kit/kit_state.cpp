/*
 * Builds the toolkit's shared state once, on the first call.
 */
#include "kit/kit_state.h"

namespace brixel::kit {

KitState& kit() {
  static KitState state;
  return state;
}

}  // namespace brixel::kit
