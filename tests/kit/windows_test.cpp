/*
 * Saves, overwrites and restores the emulated screen and cursor, through numbered slots, plain
 * cell buffers and a note that waits for a key. Saved slots take space from the machine's heap, so
 * the tests read the heap's used count along with the cells. Each picture is painted in a
 * different letter, which tells afterwards whose copy is on the screen.
 */
#include "kit/windows.h"

#include <vector>

#include "kit/screen_write.h"
#include "kit_fixture.h"

namespace brixel::kit {
namespace {

using WindowsTest = KitTest;

void Paint(char c) {
  platform::pc().screen.fill({static_cast<std::uint8_t>(c), 0x1E});
}

TEST_F(WindowsTest, SlotKeepsScreenAndCursorAndIsChargedToTheHeap) {
  auto& m = platform::pc();
  Paint('a');
  PlaceCursor(12, 7);
  SetCursorShape({2, 5});
  SaveScreen(8);
  EXPECT_TRUE(ScreenSlotInUse(8));
  // One copy is 25 rows of 80 cells at two bytes each, character and attribute: 4000 bytes.
  EXPECT_EQ(m.heap.used(), 25u * 160u);

  Paint('b');
  // The cursor's place and shape are both changed too, so the restore has to bring back more than
  // the cells.
  PlaceCursor(1, 1);
  HideCursor();
  RestoreScreen(8);
  EXPECT_EQ(At(80, 25), (platform::Cell{'a', 0x1E}));
  EXPECT_EQ(ReadCursor(), (CursorState{12, 7, {2, 5}}));

  // A slot in use is overwritten without a second charge.
  Paint('c');
  SaveScreen(8);
  EXPECT_EQ(m.heap.used(), 25u * 160u);
  Paint('d');
  RestoreScreen(8);
  EXPECT_EQ(At(1, 1).ch, 'c');

  DisposeScreen(8);
  EXPECT_FALSE(ScreenSlotInUse(8));
  EXPECT_EQ(m.heap.used(), 0u);
  Paint('e');
  RestoreScreen(8);  // empty: nothing
  EXPECT_EQ(At(1, 1).ch, 'e');
  DisposeScreen(8);  // empty: nothing
}

TEST_F(WindowsTest, SlotsOutOfRangeOrShortHeapDoNothing) {
  auto& m = platform::pc();
  Paint('a');
  // Slots 1 to 10 exist; these values lie just outside both ends and further out.
  for (int slot : {0, 11, 255, -1}) {
    SaveScreen(slot);
    EXPECT_FALSE(ScreenSlotInUse(slot));
  }
  EXPECT_EQ(m.heap.used(), 0u);

  // One byte short of a copy: the save must leave the slot empty, and the later restore then
  // changes nothing.
  m.heap.setBudget(25 * 160 - 1);
  SaveScreen(7);
  EXPECT_FALSE(ScreenSlotInUse(7));
  Paint('b');
  RestoreScreen(7);
  EXPECT_EQ(At(1, 1).ch, 'b');

  m.heap.setBudget(25 * 160);
  SaveScreen(1);
  SaveScreen(10);  // the budget holds one copy only
  EXPECT_TRUE(ScreenSlotInUse(1));
  EXPECT_FALSE(ScreenSlotInUse(10));
}

TEST_F(WindowsTest, MoveFromAndToScreenCopyTheFirstCells) {
  Paint('a');
  std::vector<platform::Cell> buffer(25 * 80);
  MoveFromScreen(buffer, buffer.size());
  Paint('b');
  MoveToScreen(buffer, 80);  // the first row only
  EXPECT_EQ(At(80, 1), (platform::Cell{'a', 0x1E}));
  EXPECT_EQ(At(1, 2).ch, 'b');
  std::vector<platform::Cell> small(3, platform::Cell{'z', 7});
  MoveToScreen(small, 2000);  // never more than the buffer holds
  EXPECT_EQ(At(3, 1).ch, 'z');
  // The count of 2000 is cut to the three cells of the buffer, so column 4 keeps the 'a' from the
  // copy before.
  EXPECT_EQ(At(4, 1).ch, 'a');
}

TEST_F(WindowsTest, CursorShapes) {
  auto& s = platform::pc().screen;
  HideCursor();
  EXPECT_EQ(s.cursor, (platform::CursorShape{14, 0}));
  EXPECT_TRUE(s.cursor.hidden());
  NormalCursor();
  EXPECT_EQ(s.cursor, (platform::CursorShape{6, 7}));
  s.mode = platform::VideoMode::Mono;
  NormalCursor();
  EXPECT_EQ(s.cursor, (platform::CursorShape{12, 13}));
  // Positions past the edge are pulled back to the last column and row.
  PlaceCursor(90, 40);
  EXPECT_EQ(s.cursorColumn, 80);
  EXPECT_EQ(s.cursorRow, 25);
}

TEST_F(WindowsTest, ShowNoteWaitsForAKeyAndPutsTheScreenBack) {
  Paint('.');
  Keys({"F2"});
  // Look at the note while the kit waits: the backend's present() sees it.
  struct Peek : testing::FakeBackend {
    std::string top, middle;
    void present(const platform::TextScreen&) override {
      // Only the first picture is kept, since later calls may come after the note is gone.
      if (top.empty()) {
        top = testing::RowText(4, 25, 51);
        middle = testing::RowText(5, 25, 51);
      }
    }
  };
  auto peek = std::make_unique<Peek>();
  Peek& p = *peek;
  // The queued F2 sits in the old backend and must be copied before the new one takes over, or the
  // note would have no key to read.
  p.events = backend->events;
  platform::pc().setBackend(std::move(peek));

  const KeyCode k =
      ShowNote({25, 4}, {Colour::White, Colour::Blue}, 1, " No Matching Files Found ");
  EXPECT_EQ(k, key::F2);
  // The 25 characters of text plus two borders make 27 columns, 25 to 51.
  EXPECT_EQ(p.top, "\xDA" + std::string(25, '\xC4') + "\xBF");
  EXPECT_EQ(p.middle, "\xB3 No Matching Files Found \xB3");
  EXPECT_EQ(Row(4), std::string(80, '.'));
  EXPECT_EQ(Row(5), std::string(80, '.'));
}

}  // namespace
}  // namespace brixel::kit
