#include "lispselect/key_loop_lite.h"

namespace brixel::lispselect {

browser::CommandHooks MakeFileSelectorCommandHooks(FileSelectorCommands&) {
  return {};
}

}  // namespace brixel::lispselect
