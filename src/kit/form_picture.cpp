/*
 * Lays a text right-aligned over the input positions of a picture and tells which characters each
 * position takes. The constructor lists the offsets of those positions once. The typing check, the
 * drawing and the cursor all rest on the same alignment, so a change to one must be made in the
 * others.
 */
#include "kit/form_picture.h"

#include <algorithm>
#include <string_view>

#include "kit/strings.h"

namespace brixel::kit {
namespace {

constexpr bool IsDigitLike(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'E' || c == 'e';
}
constexpr bool IsLetterLike(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' || c == ',' || c == '.' ||
         c == ':' || c == ';';
}
constexpr bool IsPrintable(char c) {
  return static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) <= 126;
}

}  // namespace

bool IsInputPosition(char p) {
  return p == '*' || p == '!' || p == '#' || p == '@';
}

std::optional<char> AcceptedChar(char p, char c) {
  if (!IsPrintable(c)) return std::nullopt;
  switch (p) {
    case '*':
      return c;
    case '!':
      return UpperCaseChar(c);
    case '#':
      return IsDigitLike(c) ? std::optional<char>(c) : std::nullopt;
    case '@':
      return IsLetterLike(c) ? std::optional<char>(c) : std::nullopt;
    default:
      return std::nullopt;
  }
}

FieldPicture::FieldPicture(std::string_view p) : picture(p) {
  for (int i = 0; i < static_cast<int>(picture.size()); ++i) {
    if (IsInputPosition(picture[static_cast<std::size_t>(i)])) inputs.push_back(i);
  }
}

char FieldPicture::kindFor(int i, int n) const {
  // With "##/##" the inputs are 0, 1, 3, 4. Index 1 of a text of length 3 gives slot 4 - 3 + 1 =
  // 2, which is offset 3.
  const int slot = capacity() - n + i;
  if (slot < 0 || slot >= capacity()) return '\0';
  return picture[static_cast<std::size_t>(inputs[static_cast<std::size_t>(slot)])];
}

std::string FieldPicture::render(std::string_view text, char fill) const {
  std::string cells = picture;
  // A text that is too long loses its right end; this also keeps the subtraction below from
  // wrapping.
  text = text.substr(0, std::min<std::size_t>(text.size(), inputs.size()));
  const std::size_t free = inputs.size() - text.size();
  for (std::size_t slot = 0; slot < inputs.size(); ++slot) {
    cells[static_cast<std::size_t>(inputs[slot])] = slot < free ? fill : text[slot - free];
  }
  return cells;
}

int FieldPicture::cursorOffset(int p, int n) const {
  if (inputs.empty()) return 0;
  // The end of the text has no slot of its own (the sum would give capacity), so it shares the
  // last one.
  const int slot = std::clamp(p >= n ? capacity() - 1 : capacity() - n + p, 0, capacity() - 1);
  return inputs[static_cast<std::size_t>(slot)];
}

}  // namespace brixel::kit
