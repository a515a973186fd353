#include "editor/key_table.h"

#include <algorithm>
#include <cstring>

#include "common/key_words.h"

namespace brixel::editor {
namespace {

// count alone tells how many places in keys matter, since 0 is itself a valid key byte.
struct Binding {
  std::uint8_t count;
  std::array<std::uint8_t, 4> keys;
  EditorCommand command;
};

// One key as the table keeps it: its character, or the byte 0 and the scan code of an
// extended key.
constexpr Binding Key(KeyWord w, EditorCommand c) {
  if (kw::IsExtended(w)) return {2, {0, kw::ScanOf(w), 0, 0}, c};
  return {1, {kw::CharOf(w), 0, 0, 0}, c};
}
// Two control keys, kept as their characters.
constexpr Binding Keys(KeyWord first, KeyWord second, EditorCommand c) {
  return {2, {kw::CharOf(first), kw::CharOf(second), 0, 0}, c};
}

constexpr std::array<Binding, 53> kDefaultBindings{{
    Key(kw::CtrlBreak, cmd::Exit),
    Key(kw::AltR, cmd::ReformatText),
    Key(kw::F1, cmd::Help),
    Key(kw::Home, cmd::LineStart),
    Key(kw::Up, cmd::LineUp),
    Key(kw::PgUp, cmd::PageUp),
    Key(kw::Left, cmd::CursorLeft),
    Key(kw::Right, cmd::CursorRight),
    Key(kw::End, cmd::LineEnd),
    Key(kw::Down, cmd::LineDown),
    Key(kw::PgDn, cmd::PageDown),
    Key(kw::Ins, cmd::ToggleInsert),
    Key(kw::Del, cmd::DeleteChar),
    Key(kw::CtrlLeft, cmd::WordLeft),
    Key(kw::CtrlRight, cmd::WordRight),
    Key(kw::CtrlEnd, cmd::WindowBottom),
    Key(kw::CtrlPgDn, cmd::TextEnd),
    Key(kw::CtrlHome, cmd::WindowTop),
    Key(kw::CtrlPgUp, cmd::TextStart),
    Key(kw::CtrlA, cmd::WordLeft),
    Key(kw::CtrlB, cmd::ReformatParagraph),
    Key(kw::CtrlC, cmd::PageDown),
    Key(kw::CtrlD, cmd::CursorRight),
    Key(kw::CtrlE, cmd::LineUp),
    Key(kw::CtrlF, cmd::WordRight),
    Key(kw::CtrlG, cmd::DeleteChar),
    Key(kw::BkSp, cmd::DeleteLeft),
    Key(kw::Tab, cmd::Tab),
    Key(kw::Enter, cmd::NewLine),
    Key(kw::CtrlP, cmd::Literal),
    Key(kw::CtrlR, cmd::PageUp),
    Key(kw::CtrlS, cmd::CursorLeft),
    Key(kw::CtrlT, cmd::DeleteWord),
    Key(kw::CtrlV, cmd::ToggleInsert),
    Key(kw::CtrlW, cmd::ScrollDown),
    Key(kw::CtrlX, cmd::LineDown),
    Key(kw::CtrlY, cmd::DeleteLine),
    Key(kw::CtrlZ, cmd::ScrollUp),
    Key(kw::Esc, cmd::Exit),
    Key(kw::CtrlBkSp, cmd::DeleteLeft),
    Keys(kw::CtrlO, kw::CtrlI, cmd::ToggleIndent),
    Keys(kw::CtrlO, kw::CtrlW, cmd::ToggleWrap),
    Keys(kw::CtrlQ, kw::CtrlC, cmd::TextEnd),
    Keys(kw::CtrlQ, kw::CtrlD, cmd::LineEnd),
    Keys(kw::CtrlQ, kw::CtrlE, cmd::WindowTop),
    Keys(kw::CtrlQ, kw::CtrlL, cmd::RestoreLine),
    Keys(kw::CtrlQ, kw::CtrlR, cmd::TextStart),
    Keys(kw::CtrlQ, kw::CtrlS, cmd::LineStart),
    Keys(kw::CtrlQ, kw::CtrlX, cmd::WindowBottom),
    Keys(kw::CtrlQ, kw::CtrlY, cmd::DeleteToEnd),
    Key(kw::ClickLeft, cmd::MouseMove),
    Key(kw::ClickRight, cmd::Exit),
    Key(kw::ClickLeftRight, cmd::Help),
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

void PackKeySequence(std::array<std::uint8_t, 4>& keys, int keyCount, platform::KeyWord key1,
                     platform::KeyWord key2, int& count) {
  count = 0;
  for (int i = 0; i < keyCount && i < 2; ++i) {
    platform::KeyWord w = i == 0 ? key1 : key2;
    if (kw::IsExtended(w)) {
      keys[static_cast<std::size_t>(count++)] = 0;
      keys[static_cast<std::size_t>(count++)] = kw::ScanOf(w);
    } else {
      keys[static_cast<std::size_t>(count++)] = kw::CharOf(w);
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

EditorCommand ReadEditorCommand(const KeyCommandTable& table, const KeyReader& reader,
                                platform::KeyWord& key, bool mapSecondKey) {
  std::array<std::uint8_t, 4> bytes{};
  int n = 0;
  for (int keysRead = 1;; ++keysRead) {
    platform::KeyWord w = reader();
    key = w;
    std::uint8_t b = kw::CharOf(w);
    if (kw::IsExtended(w)) {
      bytes[static_cast<std::size_t>(n++)] = 0;
      b = kw::ScanOf(w);
    } else if (n > 0 && mapSecondKey) {
      b = ControlCodeOf(b);
    }
    bytes[static_cast<std::size_t>(n++)] = b;
    EditorCommand command = cmd::Nothing;
    int entry = 0;
    int match = MatchKeySequence(table, bytes.data(), n, command, entry);
    if (match == 2) return command;
    if (match == 0) {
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
