#pragma once
// The picture of a form field: which cells take input and what each takes, and how a text
// stands in it (right-aligned in the input positions, free positions showing the fill).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brixel::kit {

// Input position characters: "*" any printable, "!" any printable made upper case, "#" a
// digit or one of - . E e, "@" a letter, a blank or one of , . : ; — anything else is a
// literal, shown as it stands and passed over by the cursor.
bool IsInputPosition(char pictureChar);

// The character a position of that kind takes for c (upper-cased for "!"), or nothing.
std::optional<char> AcceptedChar(char pictureChar, char c);

struct FieldPicture {
  std::string picture;
  std::vector<int> inputs;  // offsets into picture of the input positions, left to right

  explicit FieldPicture(std::string_view p);
  int capacity() const { return static_cast<int>(inputs.size()); }
  // The picture character of the input position that text index i of a text of length n
  // occupies.
  char kindFor(int i, int n) const;
  // The picture's cells showing text (cut to the capacity) right-aligned, fill in the free
  // input positions.
  std::string render(std::string_view text, char fill) const;
  // Offset into the picture of the cursor for insertion point p in a text of length n: on
  // character p, or on the last input position at the end of the text.
  int cursorOffset(int p, int n) const;
};

}  // namespace brixel::kit
