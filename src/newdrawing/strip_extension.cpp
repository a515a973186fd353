/*
 * Splits a path at its last separator, then at the first '.' after it, so A.B.DWG becomes A.
 */
#include "newdrawing/strip_extension.h"

namespace brixel::newdrawing {

std::size_t LastPartStart(std::string_view path) {
  const std::size_t sep = path.find_last_of("\\/:");
  return sep == std::string_view::npos ? 0 : sep + 1;
}

bool HoldsExtension(std::string_view path) {
  return path.find('.', LastPartStart(path)) != std::string_view::npos;
}

std::string StripExtension(std::string_view path) {
  const std::size_t dot = path.find('.', LastPartStart(path));
  // Without a '.', dot is npos and substr keeps the whole path.
  return std::string(path.substr(0, dot));
}

}  // namespace brixel::newdrawing
