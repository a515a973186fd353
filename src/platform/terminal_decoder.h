#pragma once
// What a terminal sends, decoded into what a PC keyboard and mouse driver would deliver: BIOS
// key words and mouse reports. Pure and incremental: bytes go in as they are read, events come
// out as soon as a sequence is complete. A lone Esc cannot be told from the start of a
// sequence, so the decoder holds it until the caller says the Esc delay has passed (flush).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input.h"

namespace brixel::platform {

// A key string of the terminal's own (from terminfo) and the key word it stands for.
struct KeyString {
  std::string bytes;
  KeyWord word;
};

class TerminalDecoder {
 public:
  TerminalDecoder() = default;
  // extra: key strings tried before the built-in sequences (for terminals we do not know).
  explicit TerminalDecoder(std::vector<KeyString> extra) : extra_(std::move(extra)) {}

  // Decodes what it can of the bytes held and bytes; the rest is held for later.
  std::vector<InputEvent> feed(std::string_view bytes);
  // Bytes are held that a following byte may complete: the caller waits the Esc delay for
  // more, then calls flush().
  bool pending() const { return !held_.empty(); }
  // No more bytes came: what is held counts as it stands (a lone Esc is Esc, Esc and a key
  // is Alt and that key); an unfinished sequence is dropped.
  std::vector<InputEvent> flush();

 private:
  std::vector<InputEvent> decode(bool final);

  std::vector<KeyString> extra_;
  std::string held_;
  // Buttons held as X10 reports saw them: their release does not say which button it was.
  int x10Buttons_ = 0;
};

}  // namespace brixel::platform
