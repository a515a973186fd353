#include <gtest/gtest.h>

#include "platform/machine.h"
#include "support/fake_backend.h"

namespace brixel::platform {
namespace {

// A new session leaves nothing of the last one on the screen, the keyboard, the mouse, the heap
// or the tone log, and keeps the disks.
TEST(MachineRestart, ANewSessionStartsBlankAndKeepsTheDrives) {
  Machine& m = pc();
  testing::UseFakeBackend();
  m.dos.clearDrives();
  m.dos.mapDrive({'Q', "/tmp", std::nullopt, false});
  m.screen.fill({'x', 0x1E});
  m.screen.cursorRow = 9;
  m.unreadKeyWord(*KeyWordByName("Esc"));
  m.keyboardFlags = 0x80;
  m.mouse.present = true;
  HeapBlock held(m.heap, 100);
  m.tone(500, 50);

  testing::FakeBackend& fresh = testing::UseFakeBackend();
  EXPECT_EQ(m.screen.cells, TextScreen{}.cells);
  EXPECT_EQ(m.screen.cursorRow, TextScreen{}.cursorRow);
  EXPECT_FALSE(m.peekKeyWord());
  EXPECT_EQ(m.keyboardFlags, 0);
  EXPECT_EQ(m.mouse.present, MouseDriver{}.present);
  EXPECT_EQ(m.heap.used(), 0u);
  EXPECT_TRUE(m.tones.empty());
  EXPECT_EQ(&m.backend(), &fresh);
  ASSERT_EQ(m.dos.drives().size(), 1u);
  EXPECT_EQ(m.dos.drives().front().letter, 'Q');
  m.dos.clearDrives();
}

}  // namespace
}  // namespace brixel::platform
