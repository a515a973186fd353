/*
 * Registers the one living Toolkit and hands out its state, aborting on misuse.
 */
#include "kit/toolkit.h"

#include <cstdio>
#include <cstdlib>

namespace brixel::kit {
namespace {

Toolkit* gLive = nullptr;

[[noreturn]] void Misuse(const char* what) {
  std::fprintf(stderr, "brixel: %s\n", what);
  std::abort();
}

Toolkit& Live() {
  if (gLive == nullptr) Misuse("the kit was used while no Toolkit lives");
  return *gLive;
}

}  // namespace

Toolkit::Toolkit() {
  if (gLive != nullptr) Misuse("a second Toolkit was made while one lives");
  gLive = this;
}

Toolkit::~Toolkit() {
  // This runs before state and forms are destroyed, so their destructors must not call kit() or
  // forms().
  gLive = nullptr;
}

KitState& kit() {
  return Live().state;
}

FormKitState& forms() {
  return Live().forms;
}

}  // namespace brixel::kit
