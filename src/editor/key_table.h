#pragma once
// The key table that turns key sequences into editor commands, and the matcher.
//
// A key with a character code is one key byte; an extended key is the byte 0 and its scan
// code. A sequence is one or two keys (one to four key bytes). The table is a list of
// entries (length L = key bytes + 1, the key bytes, the command) ended by a 0 length; no
// entry's key bytes begin another's.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "editor/memo_record.h"
#include "platform/input.h"

namespace brixel::editor {

inline constexpr std::size_t kKeyTableSize = 250;
// A disabled entry has this in all its key bytes and command 0.
inline constexpr std::uint8_t kDisabledKey = 0xFF;

struct KeyCommandTable {
  // The table and one more zero byte, which ends a table filled to its last byte.
  std::array<std::uint8_t, kKeyTableSize + 1> bytes{};
};

using KeyReader = std::function<platform::KeyWord()>;

// The built-in table (53 entries, 191 bytes).
KeyCommandTable DefaultKeyTable();

// Upper case of a to z; "A" to "_" become the control codes 1 to 31.
std::uint8_t ControlCodeOf(std::uint8_t ch);

// Turns one or two key words into key bytes; count is how many.
void PackKeySequence(std::array<std::uint8_t, 4>& keys, int keyCount, platform::KeyWord key1,
                     platform::KeyWord key2, int& count);

// 0 no entry begins with the count bytes; 1 they begin a longer entry; 2 they are an entry,
// whose command and byte offset are returned.
int MatchKeySequence(const KeyCommandTable& table, const std::uint8_t* keys, int count,
                     EditorCommand& command, int& entry);

// Reads keys until they form a bound sequence or cannot begin one. key is the last key word
// read; for command 1 its low byte is the character to type.
EditorCommand ReadEditorCommand(const KeyCommandTable& table, const KeyReader& reader,
                                platform::KeyWord& key, bool mapSecondKey = true);

// Binds a sequence of one or two keys to command; a bound sequence gets the new command, and
// command 0 disables it. False for a bad key count, a sequence in prefix relation with a
// bound one, or a full table.
bool AddKeyCommand(KeyCommandTable& table, std::size_t tableSize, EditorCommand command,
                   int keyCount, platform::KeyWord key1, platform::KeyWord key2);

}  // namespace brixel::editor
