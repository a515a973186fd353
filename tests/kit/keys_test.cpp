#include "kit/keys.h"

#include "common/key_words.h"
#include "kit_fixture.h"

namespace brixel::kit {
namespace {

class KeysTest : public KitTest {
 protected:
  void WithMouse() { platform::pc().mouse.present = true; }
  // Reads one key code from what is queued, with a sentinel key behind it.
  KeyCode ReadWithSentinel() {
    Char('~');
    return ReadKeyCode();
  }
};

struct MappingCase {
  const char* name;
  KeyCode code;
};

TEST_F(KeysTest, KeyWordsMapToKeyCodesCollisionsIncluded) {
  const MappingCase cases[] = {
      {"Enter", 13},       {"Esc", 27},        {"Tab", 9},         {"BkSp", 8},
      {"Space", 32},       {"Ctrl-A", 1},      {"Shift-Tab", 143}, {"Alt-Q", 144},
      {"Alt-E", 146},      {"Alt-D", 160},     {"Alt-M", 178},     {"Alt-X", 173},
      {"F1", 187},         {"F10", 196},       {"Home", 199},      {"Up", 200},
      {"PgUp", 201},       {"Left", 203},      {"Right", 205},     {"End", 207},
      {"Down", 208},       {"PgDn", 209},      {"Ins", 210},       {"Del", 211},
      {"Alt-F1", 232},     {"Alt-F2", 233},    {"Alt-F7", 238},    {"Ctrl-Left", 243},
      {"Ctrl-Right", 244}, {"Ctrl-End", 245},  {"Ctrl-Home", 247}, {"Alt-1", 248},
      {"Alt-9", 134},      {"Alt-0", 135},     {"Ctrl-PgUp", 138}, {"F11", 139},
      {"F12", 140},        {"Shift-F11", 141}, {"Shift-F12", 142}, {"Ctrl-F11", 143},
      {"Ctrl-F12", 144},   {"Alt-F11", 145},   {"Alt-F12", 146},   {"Ctrl-F2", 223},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto w = platform::KeyWordByName(c.name);
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ(KeyCodeForWord(*w), std::optional<KeyCode>(c.code));
  }
  // A typed character of 128 or more is its character, whatever it collides with.
  EXPECT_EQ(KeyCodeForWord(kw::Typed(130)), std::optional<KeyCode>(130));
  EXPECT_EQ(KeyCodeForWord(kw::Typed(200)), std::optional<KeyCode>(200));
}

TEST_F(KeysTest, ExtendedKeysOutsideTheRangesAreDropped) {
  const platform::KeyWord dropped[] = {
      kw::CtrlBreak,
      0x1A00,  // Alt-[
      kw::AltEnter,  kw::AltBkSp,
      0x2700,  // Alt-;
      0x3300,  // Alt-,
      kw::Center,    kw::CtrlUp,  kw::AltHome, kw::AltEsc,
  };
  for (auto w : dropped) EXPECT_EQ(KeyCodeForWord(w), std::nullopt) << std::hex << w;
  // Range edges that are kept.
  EXPECT_EQ(KeyCodeForWord(kw::ShiftTab), std::optional<KeyCode>(143));
  EXPECT_EQ(KeyCodeForWord(kw::AltP), std::optional<KeyCode>(153));
  EXPECT_EQ(KeyCodeForWord(kw::Alt8), std::optional<KeyCode>(255));
  EXPECT_EQ(KeyCodeForWord(kw::AltF12), std::optional<KeyCode>(146));

  // ReadKeyCode waits on past them.
  for (auto w : dropped) Word(w);
  Text("k");
  EXPECT_EQ(ReadKeyCode(), 'k');
}

struct MoveCase {
  int dc;
  int dr;
  std::optional<KeyCode> code;
};

TEST_F(KeysTest, MouseMovesWithTheProgramsThresholds) {
  WithMouse();
  kit().mouseColumnThreshold = 3;
  const MoveCase cases[] = {
      {0, -1, key::MouseUp},  {0, 1, std::nullopt},    {0, 2, std::nullopt},
      {0, 3, key::MouseDown}, {-2, 0, std::nullopt},   {-3, 0, key::MouseLeft},
      {4, 0, std::nullopt},   {5, 0, key::MouseRight}, {5, 3, key::MouseDown},
      {-3, -1, key::MouseUp}, {0, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dc << "," << c.dr);
    MouseMove(c.dc, c.dr);
    EXPECT_EQ(ReadWithSentinel(), c.code.value_or('~'));
    // The pointer is put back at rest at every call.
    backend->events.clear();
    Text("!");
    EXPECT_EQ(ReadKeyCode(), '!');
    EXPECT_EQ(platform::pc().mouse.x(), 319);
    EXPECT_EQ(platform::pc().mouse.y(), 103);
  }
}

TEST_F(KeysTest, MouseRuleWithTheKitsStartingThresholds) {
  WithMouse();
  InitKeyboardKit();
  EXPECT_EQ(kit().mouseColumnThreshold, 1);
  EXPECT_EQ(MouseMoveKey(319, 103, 1, 1), std::nullopt);
  // The rule counts from one cell beyond the resting cell (39, 12): with threshold 1 one
  // column left or up reports, but it takes three to the right or down.
  EXPECT_EQ(MouseMoveKey(319 - 8, 103, 1, 1), key::MouseLeft);    // c = 38
  EXPECT_EQ(MouseMoveKey(319 + 16, 103, 1, 1), std::nullopt);     // c = 41
  EXPECT_EQ(MouseMoveKey(319 + 24, 103, 1, 1), key::MouseRight);  // c = 42
  EXPECT_EQ(MouseMoveKey(319, 103 - 8, 1, 1), key::MouseUp);      // r = 11
  EXPECT_EQ(MouseMoveKey(319, 103 + 16, 1, 1), std::nullopt);     // r = 14
  EXPECT_EQ(MouseMoveKey(319, 103 + 24, 1, 1), key::MouseDown);   // r = 15
  // Moves add up within one wait.
  MouseMove(0, 2);
  MouseMove(0, 1);
  EXPECT_EQ(ReadWithSentinel(), key::MouseDown);
}

TEST_F(KeysTest, ThresholdsBelowOneLeaveAMouseAtRestSilent) {
  WithMouse();
  for (int t : {0, -1, -30}) {
    SCOPED_TRACE(t);
    kit().mouseColumnThreshold = t;
    kit().mouseRowThreshold = t;
    MouseMove(0, 0);
    EXPECT_EQ(ReadWithSentinel(), '~');
    backend->events.clear();
    MouseMove(-3, 0);
    EXPECT_EQ(ReadWithSentinel(), key::MouseLeft);
    backend->events.clear();
  }
}

TEST_F(KeysTest, ButtonsAfterAPauseAndMovementWins) {
  WithMouse();
  kit().mouseColumnThreshold = 3;
  MousePress(platform::MouseButton::Left);
  EXPECT_EQ(ReadKeyCode(), key::LeftButton);
  EXPECT_EQ(backend->pausedMs, 200);
  MousePress(platform::MouseButton::Right);
  EXPECT_EQ(ReadKeyCode(), key::RightButton);
  EXPECT_EQ(backend->pausedMs, 400);

  // The press was cleared: a later event at rest reports nothing.
  MouseMove(0, 0);
  EXPECT_EQ(ReadWithSentinel(), '~');

  // A movement found with the press replaces the button.
  MousePress(platform::MouseButton::Left, 0, 3);
  EXPECT_EQ(ReadKeyCode(), key::MouseDown);
}

TEST_F(KeysTest, WithoutAMouseMouseEventsAreIgnored) {
  MousePress(platform::MouseButton::Left);
  MouseMove(0, 5);
  EXPECT_EQ(ReadWithSentinel(), '~');
  EXPECT_EQ(backend->pausedMs, 0);
}

}  // namespace
}  // namespace brixel::kit
