#pragma once
// A set of key codes (a Pascal "set of byte"): the keys that end a line input or a pick list.
#include <bitset>
#include <initializer_list>

#include "common/keycodes.h"

namespace brixel::kit {

class KeySet {
 public:
  KeySet() = default;
  KeySet(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys) bits_.set(k);
  }
  bool contains(KeyCode k) const { return bits_.test(k); }
  void insert(KeyCode k) { bits_.set(k); }
  void erase(KeyCode k) { bits_.reset(k); }
  bool empty() const { return bits_.none(); }
  friend bool operator==(const KeySet&, const KeySet&) = default;

 private:
  std::bitset<256> bits_;
};

}  // namespace brixel::kit
