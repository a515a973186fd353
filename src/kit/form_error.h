#pragma once
// The form kit's errors: the text at (1, 12) in 0 on 7, a key, exit code 10.
#include <cstddef>
#include <string>

namespace brixel::kit {

[[noreturn]] void FormError(int number, const std::string& text);
// Error 2, for a table or fields the heap cannot hold.
[[noreturn]] void FormHeapError(std::size_t available, std::size_t required);

}  // namespace brixel::kit
