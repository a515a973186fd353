// The key table: its default content, matching two-key sequences, and changing it.
#include "editor/key_table.h"

#include <gtest/gtest.h>

#include <deque>

#include "editor_harness.h"

namespace brixel::editor {
namespace {

using test::KeyWord;

// An entry is a length byte followed by that many bytes: the key codes, then the command. The walk
// steps from length byte to length byte until it meets a 0, so the result is the offset of that
// end mark and does not count it. The entry 3, 0, 0, 4 is thus followed by the next one 4 bytes
// on.
int UsedBytes(const KeyCommandTable& t) {
  std::size_t at = 0;
  while (t.bytes[at] != 0) at += t.bytes[at] + 1u;
  return static_cast<int>(at);
}

int Entries(const KeyCommandTable& t) {
  int n = 0;
  for (std::size_t at = 0; t.bytes[at] != 0; at += t.bytes[at] + 1u) ++n;
  return n;
}

// Looks up one command from a scripted key queue. last receives the key that the lookup reports,
// and left the number of keys it did not take.
EditorCommand Read(const KeyCommandTable& t, std::deque<KeyWord> keys, KeyWord* last = nullptr,
                   int* left = nullptr) {
  KeyWord key = 0;
  EditorCommand c = ReadEditorCommand(
      t,
      [&] {
        // Calling front on an empty deque is undefined, so a script must hold as many keys as the
        // lookup takes: two when the first one is a prefix.
        KeyWord w = keys.front();
        keys.pop_front();
        return w;
      },
      key);
  if (last) *last = key;
  if (left) *left = static_cast<int>(keys.size());
  return c;
}

// Binds each of three commands to a two-key sequence and to a single extended key. The results are
// not checked here; a refused entry shows up in the byte count of the test below.
void AddProgramKeys(KeyCommandTable& t) {
  AddKeyCommand(t, kKeyTableSize, 35, 2, kw::Ctrl('K'), kw::Ctrl('S'));
  AddKeyCommand(t, kKeyTableSize, 35, 1, kw::F2, 0);
  AddKeyCommand(t, kKeyTableSize, 36, 2, kw::Ctrl('K'), kw::Ctrl('X'));
  AddKeyCommand(t, kKeyTableSize, 36, 1, kw::CtrlF2, 0);
  AddKeyCommand(t, kKeyTableSize, 37, 2, kw::Ctrl('K'), kw::Ctrl('Q'));
  AddKeyCommand(t, kKeyTableSize, 37, 1, kw::AltF2, 0);
}

TEST(KeyTable, DefaultContent) {
  KeyCommandTable t = DefaultKeyTable();
  EXPECT_EQ(Entries(t), 53);
  EXPECT_EQ(UsedBytes(t), 191);
  // The first of these zeros is the end mark that stops the walk, the rest is free room.
  for (std::size_t i = 191; i < t.bytes.size(); ++i) EXPECT_EQ(t.bytes[i], 0) << i;
  // Ctrl-Break first, the mouse buttons last.
  EXPECT_EQ(std::vector<int>(t.bytes.begin(), t.bytes.begin() + 4), (std::vector<int>{3, 0, 0, 4}));
  EXPECT_EQ(std::vector<int>(t.bytes.begin() + 187, t.bytes.begin() + 191),
            (std::vector<int>{3, 0, 0xED, 33}));
}

TEST(KeyTable, ProgramKeysFillTo215Bytes) {
  KeyCommandTable t = DefaultKeyTable();
  AddProgramKeys(t);
  // A sequence of two control keys takes 1 + 2 + 1 bytes, and so does one extended key, which is
  // stored as two bytes. Six entries add 24 to the 191.
  EXPECT_EQ(UsedBytes(t), 215);
  for (char second : {'S', 's', '\x13'}) {
    EXPECT_EQ(Read(t, {kw::Ctrl('K'), static_cast<KeyWord>(second)}), 35) << second;
  }
  EXPECT_EQ(Read(t, {kw::Ctrl('K'), 'x'}), 36);
  EXPECT_EQ(Read(t, {kw::Ctrl('K'), 'Q'}), 37);
  EXPECT_EQ(Read(t, {kw::F2}), 35);
  EXPECT_EQ(Read(t, {kw::CtrlF2}), 36);
  EXPECT_EQ(Read(t, {kw::AltF2}), 37);
  // A fresh default table knows nothing of the program keys added to t.
  EXPECT_EQ(Read(DefaultKeyTable(), {kw::F2}), cmd::Nothing);
}

TEST(ReadEditorCommand, SecondKeyCountsAsItsControlCode) {
  const KeyCommandTable t = DefaultKeyTable();
  for (KeyWord second : {KeyWord('S'), KeyWord('s'), kw::Ctrl('S')}) {
    EXPECT_EQ(Read(t, {kw::Ctrl('Q'), second}), cmd::LineStart);
  }
  int left = -1;
  // The digit has no control code and stays as it is, so the pair matches no entry.
  EXPECT_EQ(Read(t, {kw::Ctrl('Q'), '1', 'x'}, nullptr, &left), cmd::Nothing);
  EXPECT_EQ(left, 1);  // both keys of the sequence were taken, and only those
  EXPECT_EQ(Read(t, {kw::Ctrl('O'), kw::Ctrl('I')}), cmd::ToggleIndent);
  EXPECT_EQ(Read(t, {kw::Ctrl('O'), 'w'}), cmd::ToggleWrap);
}

TEST(ReadEditorCommand, CharactersAndUnboundKeys) {
  const KeyCommandTable t = DefaultKeyTable();
  KeyWord last = 0;
  EXPECT_EQ(Read(t, {'a'}, &last), cmd::TypeChar);
  EXPECT_EQ(last, 'a');
  EXPECT_EQ(Read(t, {0x00E1}), cmd::TypeChar);         // code page 437 characters are typed too
  EXPECT_EQ(Read(t, {kw::CtrlBkSp}), cmd::DeleteLeft);  // 127 is never typed
  EXPECT_EQ(Read(t, {0}), cmd::Exit);                  // Ctrl-Break
  EXPECT_EQ(Read(t, {kw::AltR}), cmd::ReformatText);
  // Extended keys, control codes and clicks without an entry give Nothing; they are not typed as
  // characters.
  for (KeyWord w :
       {kw::AltX, kw::F5, KeyWord(kw::Ctrl('J')), KeyWord(kw::Ctrl('U')), kw::ClickMiddle}) {
    EXPECT_EQ(Read(t, {w}), cmd::Nothing) << w;
  }
  EXPECT_EQ(Read(t, {kw::ClickLeft}), cmd::MouseMove);
  EXPECT_EQ(Read(t, {kw::ClickRight}), cmd::Exit);
  EXPECT_EQ(Read(t, {kw::ClickLeftRight}), cmd::Help);
}

TEST(AddKeyCommand, RebindDisableAndReuse) {
  KeyCommandTable t = DefaultKeyTable();
  // Binding a sequence that is already in the table replaces its command in place, so the used
  // size stays at 191.
  EXPECT_TRUE(AddKeyCommand(t, kKeyTableSize, cmd::LineEnd, 1, kw::Ctrl('Y'), 0));
  EXPECT_EQ(Read(t, {kw::Ctrl('Y')}), cmd::LineEnd);
  EXPECT_EQ(UsedBytes(t), 191);

  // Disabled, a control key does nothing and a printable key is typed again.
  EXPECT_TRUE(AddKeyCommand(t, kKeyTableSize, cmd::Nothing, 1, kw::Ctrl('Y'), 0));
  EXPECT_EQ(Read(t, {kw::Ctrl('Y')}), cmd::Nothing);
  // A new sequence of the same length takes the disabled place.
  EXPECT_TRUE(AddKeyCommand(t, kKeyTableSize, cmd::LineEnd, 1, 'z', 0));
  EXPECT_EQ(UsedBytes(t), 191);
  // The entry that disabled Ctrl-Y now belongs to z, and Ctrl-Y still does nothing because it is
  // an unbound control key.
  EXPECT_EQ(Read(t, {kw::Ctrl('Y')}), cmd::Nothing);
  EXPECT_EQ(Read(t, {'z'}), cmd::LineEnd);
  EXPECT_TRUE(AddKeyCommand(t, kKeyTableSize, cmd::Nothing, 1, 'z', 0));
  EXPECT_EQ(Read(t, {'z'}), cmd::TypeChar);
  EXPECT_EQ(Read(t, {0x00FF}), cmd::TypeChar);  // a disabled entry's bytes are no key

  // The disabled z entry is reused in turn, again without growing the table.
  EXPECT_TRUE(AddKeyCommand(t, kKeyTableSize, cmd::LineStart, 1, kw::Ctrl('U'), 0));
  EXPECT_EQ(UsedBytes(t), 191);
  EXPECT_EQ(Read(t, {kw::Ctrl('U')}), cmd::LineStart);
}

TEST(AddKeyCommand, Refusals) {
  KeyCommandTable t = DefaultKeyTable();
  const KeyCommandTable before = t;
  // Sequences that start with Ctrl-Q are in the default table. A binding for Ctrl-Q alone would
  // clash with them, since the reader could not tell whether to wait for a second key.
  EXPECT_FALSE(AddKeyCommand(t, kKeyTableSize, cmd::LineEnd, 1, kw::Ctrl('Q'), 0));  // a prefix
  EXPECT_TRUE(AddKeyCommand(t, kKeyTableSize, cmd::LineEnd, 2, '#', '!'));
  EXPECT_FALSE(AddKeyCommand(t, kKeyTableSize, cmd::LineEnd, 1, '#', 0));  // begins a bound one
  // Removes the two-character entry, so the comparison below covers just the two calls with a bad
  // key count, 0 and 3.
  t = before;
  EXPECT_FALSE(AddKeyCommand(t, kKeyTableSize, cmd::LineEnd, 0, 'a', 0));
  EXPECT_FALSE(AddKeyCommand(t, kKeyTableSize, cmd::LineEnd, 3, 'a', 'b'));
  EXPECT_EQ(t.bytes, before.bytes);

  // The table fills up: two extended keys take 6 bytes an entry.
  int added = 0;
  for (KeyWord second :
       {kw::F2, kw::F3, kw::F4, kw::F5, kw::F6, kw::F7, kw::F8, kw::F9, kw::F10, kw::F12}) {
    if (AddKeyCommand(t, kKeyTableSize, 40, 2, kw::F11, second)) ++added;
  }
  // 59 free bytes hold nine entries of 6, ending at 245. The tenth would end at 251 and is
  // refused.
  EXPECT_EQ(added, (250 - 191) / 6);
  // The end mark must survive a full table, or a walk would run on past the entries.
  EXPECT_EQ(t.bytes[kKeyTableSize], 0);
  EXPECT_EQ(Read(t, {kw::F11, kw::F2}), 40);
}

// Letters of either case give 1 to 26, and the symbols from [ to _ give their code less 64: 91
// becomes 27, 95 becomes 31. By that sum @ would become 0, but it is returned unchanged, like the
// backquote and digits.
TEST(ControlCodeOf, LettersAndSymbols) {
  EXPECT_EQ(ControlCodeOf('a'), 1);
  EXPECT_EQ(ControlCodeOf('Z'), 26);
  EXPECT_EQ(ControlCodeOf('@'), '@');
  EXPECT_EQ(ControlCodeOf('A'), 1);
  EXPECT_EQ(ControlCodeOf('['), 27);
  EXPECT_EQ(ControlCodeOf('_'), 31);
  EXPECT_EQ(ControlCodeOf('`'), '`');
  EXPECT_EQ(ControlCodeOf('1'), '1');
  EXPECT_EQ(ControlCodeOf(19), 19);
}

}  // namespace
}  // namespace brixel::editor
