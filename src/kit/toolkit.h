#pragma once
// kit/: the text-mode toolkit: screen writing, windows, keys, line input, menus, forms, pick list.
// The toolkit of a running program: the kit's settings and memory and the form kit's tables in
// one object. The program makes one in its setup and a test fixture owns one per test; while it
// lives it is the toolkit the kit's routines reach through kit() and forms(). Reaching them
// while none lives, or making a second while one lives, is a programming error that ends the
// process with a message.
#include "kit/form.h"
#include "kit/kit_state.h"

namespace brixel::kit {

class Toolkit {
 public:
  Toolkit();
  ~Toolkit();
  Toolkit(const Toolkit&) = delete;
  Toolkit& operator=(const Toolkit&) = delete;

  KitState state;
  FormKitState forms;
};

}  // namespace brixel::kit
