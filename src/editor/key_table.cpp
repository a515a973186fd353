/*
 * Turns keystrokes into editor commands by searching a compact byte list, and lets a program
 * rebind them. The default bindings are packed at compile time into an image, which
 * DefaultKeyTable copies at run time into an ordinary table. ReadEditorCommand gathers one or two
 * keys and asks MatchKeySequence after each whether to stop, read on or give up. AddKeyCommand
 * uses the same matcher to find what a new sequence would replace or clash with, so reading and
 * rebinding agree about prefixes and disabled entries.
 */
#include "editor/key_table.h"

#include <algorithm>
#include <cstring>

namespace brixel::editor {
namespace {

// count alone tells how many places in keys matter, since 0 is itself a valid key byte.
struct Binding {
  std::uint8_t count;
  std::array<std::uint8_t, 4> keys;
  EditorCommand command;
};

constexpr Binding Ext(std::uint8_t scan, EditorCommand c) {
  return {2, {0, scan, 0, 0}, c};
}
constexpr Binding Chr(std::uint8_t ch, EditorCommand c) {
  return {1, {ch, 0, 0, 0}, c};
}
constexpr Binding Two(std::uint8_t a, std::uint8_t b, EditorCommand c) {
  return {2, {a, b, 0, 0}, c};
}

// No sequence here may begin another. With 0x11 bound alone beside the 0x11 pairs, the matcher
// would stop at whichever stood first and the other could not be reached.
constexpr std::array<Binding, 53> kDefaultBindings{{
    Ext(0x00, cmd::Exit),          // Ctrl-Break
    Ext(0x13, cmd::ReformatText),  // Alt-R
    Ext(0x3B, cmd::Help),          // F1
    Ext(0x47, cmd::LineStart),     // Home
    Ext(0x48, cmd::LineUp),
    Ext(0x49, cmd::PageUp),
    Ext(0x4B, cmd::CursorLeft),
    Ext(0x4D, cmd::CursorRight),
    Ext(0x4F, cmd::LineEnd),
    Ext(0x50, cmd::LineDown),
    Ext(0x51, cmd::PageDown),
    Ext(0x52, cmd::ToggleInsert),  // Ins
    Ext(0x53, cmd::DeleteChar),    // Del
    Ext(0x73, cmd::WordLeft),      // Ctrl-Left
    Ext(0x74, cmd::WordRight),     // Ctrl-Right
    Ext(0x75, cmd::WindowBottom),  // Ctrl-End
    Ext(0x76, cmd::TextEnd),       // Ctrl-PgDn
    Ext(0x77, cmd::WindowTop),     // Ctrl-Home
    Ext(0x84, cmd::TextStart),     // Ctrl-PgUp
    Chr(0x01, cmd::WordLeft),
    Chr(0x02, cmd::ReformatParagraph),
    Chr(0x03, cmd::PageDown),
    Chr(0x04, cmd::CursorRight),
    Chr(0x05, cmd::LineUp),
    Chr(0x06, cmd::WordRight),
    Chr(0x07, cmd::DeleteChar),
    Chr(0x08, cmd::DeleteLeft),  // Backspace
    Chr(0x09, cmd::Tab),
    Chr(0x0D, cmd::NewLine),  // Enter
    Chr(0x10, cmd::Literal),  // ^P
    Chr(0x12, cmd::PageUp),
    Chr(0x13, cmd::CursorLeft),
    Chr(0x14, cmd::DeleteWord),
    Chr(0x16, cmd::ToggleInsert),
    Chr(0x17, cmd::ScrollDown),
    Chr(0x18, cmd::LineDown),
    Chr(0x19, cmd::DeleteLine),
    Chr(0x1A, cmd::ScrollUp),
    Chr(0x1B, cmd::Exit),                // Esc
    Chr(0x7F, cmd::DeleteLeft),          // Ctrl-Backspace
    Two(0x0F, 0x09, cmd::ToggleIndent),  // ^O ^I
    Two(0x0F, 0x17, cmd::ToggleWrap),    // ^O ^W
    Two(0x11, 0x03, cmd::TextEnd),       // ^Q ^C
    Two(0x11, 0x04, cmd::LineEnd),
    Two(0x11, 0x05, cmd::WindowTop),
    Two(0x11, 0x0C, cmd::RestoreLine),
    Two(0x11, 0x12, cmd::TextStart),
    Two(0x11, 0x13, cmd::LineStart),
    Two(0x11, 0x18, cmd::WindowBottom),
    Two(0x11, 0x19, cmd::DeleteToEnd),
    Ext(0xEF, cmd::MouseMove),  // left button
    Ext(0xEE, cmd::Exit),       // right button
    Ext(0xED, cmd::Help),       // both buttons
}};

// An entry takes count + 2 bytes: Two(0x11, 0x03, cmd::TextEnd) becomes 3, 0x11, 0x03 and the
// command. The bytes after the last entry stay 0, and the first of them ends the list. Bindings
// that overrun kKeyTableSize stop the compilation, because MakeImage needs the result as a
// constant.
constexpr std::array<std::uint8_t, kKeyTableSize> BuildDefaultTable() {
  std::array<std::uint8_t, kKeyTableSize> t{};
  std::size_t at = 0;
  for (const Binding& b : kDefaultBindings) {
    t[at++] = static_cast<std::uint8_t>(b.count + 1);
    for (int i = 0; i < b.count; ++i) t[at++] = b.keys[static_cast<std::size_t>(i)];
    t[at++] = b.command;
  }
  return t;
}

// The marker fills its 16 bytes without a closing zero, so the table starts at offset 16.
struct KeyTableImage {
  char marker[16];
  std::uint8_t table[kKeyTableSize];
};

constexpr KeyTableImage MakeImage() {
  KeyTableImage image{};
  constexpr char kMarker[] = "tpmemo key array";
  for (std::size_t i = 0; i < 16; ++i) image.marker[i] = kMarker[i];
  constexpr auto table = BuildDefaultTable();
  for (std::size_t i = 0; i < kKeyTableSize; ++i) image.table[i] = table[i];
  return image;
}

// at must be the offset of an entry's length byte. The command is tested as well as the keys,
// because a live binding of the character 0xFF has the same key byte.
bool IsDisabled(const KeyCommandTable& t, std::size_t at) {
  std::size_t n = t.bytes[at] - 1u;
  if (t.bytes[at + n + 1] != 0) return false;
  for (std::size_t i = 1; i <= n; ++i) {
    if (t.bytes[at + i] != kDisabledKey) return false;
  }
  return true;
}

}  // namespace
}  // namespace brixel::editor

// The default table follows its marker in the program image, where a copy of the executable
// can be patched to change the keys; volatile keeps the reads from being folded away.
extern "C" {
__attribute__((used)) const volatile brixel::editor::KeyTableImage brixel_memo_key_table =
    brixel::editor::MakeImage();
}

namespace brixel::editor {

// Copies byte by byte because the image is volatile. The caller gets a table of its own, so
// rebinding leaves the image alone.
KeyCommandTable DefaultKeyTable() {
  KeyCommandTable t;
  for (std::size_t i = 0; i < kKeyTableSize; ++i) t.bytes[i] = brixel_memo_key_table.table[i];
  t.bytes[kKeyTableSize] = 0;
  return t;
}

// 'q' (0x71) becomes 'Q' (0x51) and then 0x11. Digits and codes that are already control codes
// come back unchanged, so c, C and ^C all give 0x03.
std::uint8_t ControlCodeOf(std::uint8_t ch) {
  if (ch >= 'a' && ch <= 'z') ch = static_cast<std::uint8_t>(ch - 32);
  if (ch >= 'A' && ch <= '_') return static_cast<std::uint8_t>(ch - 0x40);
  return ch;
}

// A zero low byte marks an extended key, which takes two places: 0x7300 gives 0, 0x73. Two
// extended keys fill all four.
void PackKeySequence(std::array<std::uint8_t, 4>& keys, int keyCount, platform::KeyWord key1,
                     platform::KeyWord key2, int& count) {
  count = 0;
  for (int i = 0; i < keyCount && i < 2; ++i) {
    platform::KeyWord w = i == 0 ? key1 : key2;
    auto ch = static_cast<std::uint8_t>(w & 0xFF);
    if (ch == 0) {
      keys[static_cast<std::size_t>(count++)] = 0;
      keys[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(w >> 8);
    } else {
      keys[static_cast<std::size_t>(count++)] = ch;
    }
  }
}

// The first live entry that agrees over the shorter of the two lengths decides the result. Result
// 1 therefore also covers keys that run on past a bound entry, which lets AddKeyCommand refuse a
// clash in either direction.
int MatchKeySequence(const KeyCommandTable& table, const std::uint8_t* keys, int count,
                     EditorCommand& command, int& entry) {
  command = cmd::Nothing;
  std::size_t at = 0;
  while (at < kKeyTableSize && table.bytes[at] != 0) {
    const std::size_t length = table.bytes[at];
    entry = static_cast<int>(at);
    // A disabled entry's bytes are no key, so it matches nothing (the character FFh too).
    if (!IsDisabled(table, at)) {
      const int keyBytes = static_cast<int>(length) - 1;
      const int compared = std::min(count, keyBytes);
      bool same = true;
      for (int i = 0; i < compared && same; ++i) {
        same = keys[i] == table.bytes[at + 1 + static_cast<std::size_t>(i)];
      }
      if (same) {
        if (keyBytes == count) {
          command = table.bytes[at + length];
          return 2;
        }
        return 1;
      }
    }
    // length counts the key bytes and the command but not itself, hence the extra 1.
    at += length + 1;
  }
  entry = static_cast<int>(at);
  return 0;
}

// The whole sequence so far is matched again after each key. With the default table, ^Q gives 1,
// so a second key is read; c is mapped to 0x03, and 0x11, 0x03 returns cmd::TextEnd.
EditorCommand ReadEditorCommand(const KeyCommandTable& table, const KeyReader& reader,
                                platform::KeyWord& key, bool mapSecondKey) {
  std::array<std::uint8_t, 4> bytes{};
  int n = 0;
  for (int keysRead = 1;; ++keysRead) {
    platform::KeyWord w = reader();
    key = w;
    auto b = static_cast<std::uint8_t>(w & 0xFF);
    if (b == 0) {
      bytes[static_cast<std::size_t>(n++)] = 0;
      b = static_cast<std::uint8_t>(w >> 8);
    } else if (n > 0 && mapSecondKey) {
      b = ControlCodeOf(b);
    }
    bytes[static_cast<std::size_t>(n++)] = b;
    EditorCommand command = cmd::Nothing;
    int entry = 0;
    int match = MatchKeySequence(table, bytes.data(), n, command, entry);
    if (match == 2) return command;
    if (match == 0) {
      // n is 1 here only for a character key with nothing before it, so a failed second key is
      // dropped along with the first and never typed.
      return (n == 1 && b >= 32 && b != 127) ? cmd::TypeChar : cmd::Nothing;
    }
    // A sequence has two keys at most.
    if (keysRead == 2) return cmd::Nothing;
  }
}

bool AddKeyCommand(KeyCommandTable& table, std::size_t tableSize, EditorCommand command,
                   int keyCount, platform::KeyWord key1, platform::KeyWord key2) {
  if (keyCount < 1 || keyCount > 2) return false;
  tableSize = std::min(tableSize, kKeyTableSize);
  std::array<std::uint8_t, 4> keys{};
  int n = 0;
  PackKeySequence(keys, keyCount, key1, key2, n);
  EditorCommand bound = cmd::Nothing;
  int entry = 0;
  int match = MatchKeySequence(table, keys.data(), n, bound, entry);
  if (match == 2) {
    const auto at = static_cast<std::size_t>(entry);
    // The entry keeps its length, so the entries behind it can still be reached.
    if (command == cmd::Nothing) {
      for (int i = 1; i <= n; ++i) table.bytes[at + static_cast<std::size_t>(i)] = kDisabledKey;
    }
    table.bytes[at + static_cast<std::size_t>(n) + 1] = command;
    return true;
  }
  if (match == 1) return false;
  // A disabled entry of the same length is reused; else the new entry goes at the end.
  std::size_t place = 0;
  while (place < kKeyTableSize && table.bytes[place] != 0) {
    const std::size_t length = table.bytes[place];
    if (length == static_cast<std::size_t>(n) + 1 && IsDisabled(table, place)) break;
    place += length + 1;
  }
  // Only a new entry at the end needs room, n + 2 bytes: after the default 191 bytes, a
  // one-character key takes offsets 191 to 193. The last table byte may be used too, because the
  // spare zero behind it still ends the list.
  if (table.bytes[place] == 0 && place + static_cast<std::size_t>(n) + 2 > tableSize) return false;
  table.bytes[place] = static_cast<std::uint8_t>(n + 1);
  for (int i = 0; i < n; ++i)
    table.bytes[place + 1 + static_cast<std::size_t>(i)] = keys[static_cast<std::size_t>(i)];
  table.bytes[place + static_cast<std::size_t>(n) + 1] = command;
  return true;
}

}  // namespace brixel::editor
