// Placeholder until the terminal backend lands: no terminal can be used yet.
#include "platform/backend.h"

namespace brixel::platform {
std::unique_ptr<Backend> MakeTerminalBackend() {
  return nullptr;
}
}  // namespace brixel::platform
