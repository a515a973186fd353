#include "kit/menu.h"

#include <vector>

#include "kit/menu_view.h"
#include "kit_fixture.h"
#include "platform/runtime.h"

namespace brixel::kit {
namespace {

class MenuTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    InitMenu(main, " MAIN ", 0, 0);
    AddTopic(main, "L - Load File From Data Base", true, 0, 44);
    AddTopic(main, "B - Enter DataBase          ", true, 0, 2);
    AddTopic(main, "=", true, 0, 0);
    AddTopic(main, "C - Copy                    ", true, 0, 500);
    AddTopic(main, "x - inactive", false, 0, 7);
    AddTopic(main, "F - Print File Descriptions ", true, 0, 16);
    AddTopic(main, "-", true, 0, 0);
    AddTopic(main, "A - Abort Process      ", true, key::AltX, 998);
    SetDespatcher([this](std::int16_t& code, MenuAction& action) {
      EXPECT_EQ(action, MenuAction::Stay);  // passed in as 0
      picks.push_back(code);
      action = answer;
    });
  }
  // Runs the menu on the queued keys, a closing Esc behind them.
  std::vector<std::int16_t> Run(MenuRecord& menu, bool closingEsc = true) {
    if (closingEsc) Keys({"Esc"});
    picks.clear();
    ShowMenu(menu);
    return picks;
  }

  MenuRecord main;
  std::vector<std::int16_t> picks;
  MenuAction answer = MenuAction::CloseAll;
};

TEST_F(MenuTest, PlacementAndDrawing) {
  std::string seen[11];
  struct Peek : testing::FakeBackend {
    std::string* rows;
    std::vector<Attr> attrs;
    void present(const platform::TextScreen& s) override {
      if (!attrs.empty()) return;
      for (int r = 1; r <= 11; ++r) rows[r - 1] = testing::RowText(r, 1, 33);
      for (int c = 1; c <= 33; ++c) attrs.push_back(s.at(c, 2).attr);
      for (int c = 1; c <= 33; ++c) attrs.push_back(s.at(c, 3).attr);
      for (int c = 1; c <= 33; ++c) attrs.push_back(s.at(c, 4).attr);
    }
  };
  platform::pc().screen.fill({'.', 0x07});
  auto peek = std::make_unique<Peek>();
  Peek& p = *peek;
  p.rows = seen;
  platform::pc().setBackend(std::move(peek));
  p.events.push_back(platform::InputEvent::Key(*platform::KeyWordByName("Esc")));
  ShowMenu(main);

  // Width 28 (the longest topic): columns 1 to 32, rows 1 to 10.
  EXPECT_EQ(seen[0],
            "\xDA" + std::string(12, '\xC4') + " MAIN " + std::string(12, '\xC4') + "\xBF.");
  EXPECT_EQ(seen[1], "\xB3 L - Load File From Data Base \xB3.");
  EXPECT_EQ(seen[3], "\xB3" + std::string(30, '\xC4') + "\xB3.");
  EXPECT_EQ(seen[5], "\xB3 x - inactive                 \xB3.");
  EXPECT_EQ(seen[9], "\xC0" + std::string(30, '\xC4') + "\xD9.");
  EXPECT_EQ(seen[10], std::string(33, '.'));
  // Row 2: the highlighted first topic in the bar colours, no hot letter.
  EXPECT_EQ(p.attrs[0], 0x70);
  EXPECT_EQ(p.attrs[1], 0x17);
  EXPECT_EQ(p.attrs[2], 0x17);
  EXPECT_EQ(p.attrs[30], 0x17);
  // Row 3: an active topic, its hot letter B in 15 on 7.
  EXPECT_EQ(p.attrs[33 + 1], 0x70);
  EXPECT_EQ(p.attrs[33 + 2], 0x7F);
  EXPECT_EQ(p.attrs[33 + 3], 0x70);
  // Row 4: the separator in the border colour on the topic background.
  EXPECT_EQ(p.attrs[66 + 5], 0x70);
  // Closed: the screen is back.
  EXPECT_EQ(Row(1), std::string(80, '.'));
  EXPECT_EQ(Row(10), std::string(80, '.'));
}

TEST_F(MenuTest, PlaceMenuEdgesWidthAndLines) {
  MenuOptions o;
  MenuBox b = PlaceMenu(main, o);
  EXPECT_EQ((std::array{b.left, b.right, b.top, b.bottom, b.width, b.lines}),
            (std::array{1, 32, 1, 10, 28, 8}));
  o.OpenFromLeft = false;
  b = PlaceMenu(main, o);
  EXPECT_EQ(b.left, 77 - 28);
  EXPECT_EQ(b.right, 80);

  MenuRecord m;
  auto fill = [&m](std::string_view title, std::uint8_t width, std::uint16_t lines) {
    DisposeMenu(m);
    InitMenu(m, title, width, lines);
    for (int i = 0; i < 40; ++i) AddTopic(m, "T", true, 0, static_cast<std::int16_t>(i));
  };
  fill("A very long title here", 0, 3);
  b = PlaceMenu(m, o);
  EXPECT_EQ(b.width, 22);  // the title is longer than every topic
  EXPECT_EQ(b.lines, 3);
  fill("", 70, 0);
  b = PlaceMenu(m, o);  // Lines 0: screen rows - 2
  EXPECT_EQ(b.lines, 23);
  EXPECT_EQ(b.bottom, 25);
  EXPECT_EQ(b.left, 7);
  o.TopRow = 20;
  fill("", 10, 8);
  b = PlaceMenu(m, o);  // would pass row 25: moved up as a whole
  EXPECT_EQ(b.bottom, 25);
  EXPECT_EQ(b.top, 16);
  DisposeMenu(m);
}

TEST_F(MenuTest, MovingKeysAndWrapping) {
  struct MoveCase {
    std::vector<const char*> keys;
    std::int16_t picked;
  };
  const MoveCase cases[] = {
      {{"Enter"}, 44},
      {{"Down", "Down", "Enter"}, 500},         // over the separator
      {{"Down", "Down", "Down", "Enter"}, 16},  // over the inactive topic
      {{"End", "Down", "Enter"}, 44},           // Down wraps: all topics fit
      {{"End", "Space", "Enter"}, 998},         // Space does not
      {{"Up", "Enter"}, 998},                   // Up wraps
      {{"End", "Home", "Enter"}, 44},
      {{"End", "ButtonLeft"}, 998},
  };
  platform::pc().mouse.present = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys.front());
    backend->events.clear();
    for (const char* k : c.keys) {
      if (std::string(k) == "ButtonLeft") {
        MousePress(platform::MouseButton::Left);
      } else {
        Keys({k});
      }
    }
    EXPECT_EQ(Run(main, false), std::vector<std::int16_t>{c.picked});
  }
  // Mouse up and down move without wrapping.
  MouseMove(0, 3);
  MouseMove(0, -2);
  MouseMove(0, -2);  // from the first topic: stays
  Keys({"Enter"});
  EXPECT_EQ(Run(main, false), std::vector<std::int16_t>{44});
}

TEST_F(MenuTest, NoWrapWhenTopicsScrollAndTheListScrolls) {
  MenuRecord m;
  InitMenu(m, "Directories", 20, 5);
  for (int i = 0; i < 12; ++i) {
    AddTopic(m, "C:\\DIR" + std::to_string(i), true, 0, static_cast<std::int16_t>(100 + i));
  }
  for (int i = 0; i < 7; ++i) Keys({"Down"});
  Keys({"Enter"});
  EXPECT_EQ(Run(m, false), std::vector<std::int16_t>{107});
  // Down on the last topic stays there when not every topic fits.
  Keys({"End", "Down", "Enter"});
  EXPECT_EQ(Run(m, false), std::vector<std::int16_t>{111});

  // Seven down: rows show topics 3 to 7 with 7 highlighted on the last row.
  answer = MenuAction::Stay;
  for (int i = 0; i < 7; ++i) Keys({"Down"});
  Keys({"Enter"});
  struct Peek : testing::FakeBackend {
    std::string rows[5];
    int count = 0;
    void present(const platform::TextScreen&) override {
      if (++count == 9)
        for (int r = 0; r < 5; ++r) rows[r] = testing::RowText(r + 2, 3, 9);
    }
  };
  auto peek = std::make_unique<Peek>();
  Peek& p = *peek;
  p.events = backend->events;
  p.events.push_back(platform::InputEvent::Key(*platform::KeyWordByName("Esc")));
  platform::pc().setBackend(std::move(peek));
  picks.clear();
  ShowMenu(m);
  EXPECT_EQ(picks, std::vector<std::int16_t>{107});
  EXPECT_EQ(p.rows[0], "C:\\DIR3");
  EXPECT_EQ(p.rows[4], "C:\\DIR7");
  DisposeMenu(m);
}

TEST_F(MenuTest, HotLettersAndHotKeys) {
  Text("f");
  EXPECT_EQ(Run(main, false), std::vector<std::int16_t>{16});
  Keys({"Alt-X"});
  EXPECT_EQ(Run(main, false), std::vector<std::int16_t>{998});
  // An inactive topic's letter and unknown keys do nothing.
  Text("x");
  Keys({"F5", "Alt-Q"});
  EXPECT_EQ(Run(main), std::vector<std::int16_t>{});

  // The search starts at the highlighted topic and goes round once.
  MenuRecord m;
  InitMenu(m, "", 0, 0);
  AddTopic(m, "Copy", true, 0, 1);
  AddTopic(m, "xx Cut", true, 0, 2);
  AddTopic(m, "Paste", true, 0, 3);
  Keys({"End"});
  Text("c");
  EXPECT_EQ(Run(m, false), std::vector<std::int16_t>{1});
  Keys({"Down"});
  Text("C");
  EXPECT_EQ(Run(m, false), std::vector<std::int16_t>{2});
  DisposeMenu(m);
}

TEST_F(MenuTest, DespatchActions) {
  const platform::TextScreen::Cells before = platform::pc().screen.cells;
  // 0 stays: the next Enter picks again, Esc closes.
  answer = MenuAction::Stay;
  Keys({"Enter", "Down", "Enter"});
  EXPECT_EQ(Run(main), (std::vector<std::int16_t>{44, 2}));
  // 3 closes the first level: the menu returns.
  answer = MenuAction::CloseLevel;
  Keys({"Enter"});
  EXPECT_EQ(Run(main, false), std::vector<std::int16_t>{44});
  EXPECT_TRUE(backend->events.empty());
  EXPECT_EQ(platform::pc().screen.cells, before);

  // 1 and 2 redraw: a topic text changed by the despatch procedure shows.
  SetDespatcher([this](std::int16_t& code, MenuAction& action) {
    picks.push_back(code);
    main.Topics[0].Text = code == 44 ? "L - CHANGED" : "L - AGAIN";
    action = code == 44 ? MenuAction::RedrawTopic : MenuAction::RedrawMenu;
  });
  struct Peek : testing::FakeBackend {
    std::vector<std::string> rows;
    void present(const platform::TextScreen&) override {
      rows.push_back(testing::RowText(2, 2, 14));
    }
  };
  auto peek = std::make_unique<Peek>();
  Peek& p = *peek;
  for (const char* k : {"Enter", "Down", "Enter", "Esc"}) {
    p.events.push_back(platform::InputEvent::Key(*platform::KeyWordByName(k)));
  }
  platform::pc().setBackend(std::move(peek));
  picks.clear();
  ShowMenu(main);
  EXPECT_EQ(picks, (std::vector<std::int16_t>{44, 2}));
  ASSERT_EQ(p.rows.size(), 4u);  // one wait for each key
  EXPECT_EQ(p.rows[0], " L - Load Fil");
  EXPECT_EQ(p.rows[1], " L - CHANGED ");
  EXPECT_EQ(p.rows[3], " L - AGAIN   ");
}

TEST_F(MenuTest, DespatchMayRebuildTheOpenMenu) {
  // A pick may refill the very menu it came from (a SELECT pick rebuilds SELECT) before
  // the menu redraws or closes.
  const platform::TextScreen::Cells before = platform::pc().screen.cells;
  SetDespatcher([this](std::int16_t& code, MenuAction& action) {
    picks.push_back(code);
    DisposeMenu(main);
    InitMenu(main, " MAIN ", 0, 0);
    AddTopic(main, "-", true, 0, 0);
    AddTopic(main, "Q - Rebuilt", true, 0, static_cast<std::int16_t>(code + 1));
    action = picks.size() == 1 ? MenuAction::RedrawMenu : MenuAction::CloseAll;
  });
  // Abort Process, the eighth topic, is gone: the highlight goes to the rebuilt menu's
  // only active topic.
  Keys({"End", "Enter", "Enter"});
  EXPECT_EQ(Run(main, false), (std::vector<std::int16_t>{998, 999}));
  EXPECT_TRUE(backend->events.empty());
  EXPECT_EQ(platform::pc().screen.cells, before);
}

TEST_F(MenuTest, EscOnTheFirstLevelFollowsTheOption) {
  CurrentMenuOptions().EscClosesTop = false;
  MousePress(platform::MouseButton::Right);
  platform::pc().mouse.present = true;
  Keys({"Esc", "Enter"});  // Esc and the right button do nothing; the pick closes
  EXPECT_EQ(Run(main, false), std::vector<std::int16_t>{44});
  EXPECT_TRUE(backend->events.empty());
  CurrentMenuOptions().EscClosesTop = true;
  MousePress(platform::MouseButton::Right);
  EXPECT_EQ(Run(main, false), std::vector<std::int16_t>{});
}

TEST_F(MenuTest, SubmenuLevels) {
  MenuRecord sub;
  InitMenu(sub, "Sub", 0, 0);
  AddTopic(sub, "One", true, 0, 1);
  AddTopic(sub, "Two", true, 0, 2);
  AddTopic(main, "S - Submenu", true, 0, 0, &sub);
  // Esc on level 2 closes that level only; CloseAll from level 2 ends the menu.
  Keys({"End", "Enter", "Esc", "Enter", "Down", "Enter"});
  EXPECT_EQ(Run(main, false), std::vector<std::int16_t>{2});
  EXPECT_TRUE(backend->events.empty());
  // CloseLevel on level 2 goes back to level 1.
  answer = MenuAction::CloseLevel;
  Text("s");
  Keys({"Enter", "Esc", "Esc"});
  EXPECT_EQ(Run(main, false), std::vector<std::int16_t>{1});
  EXPECT_EQ(backend->events.size(), 1u);
  DisposeMenu(sub);
}

TEST_F(MenuTest, TopicsAreChargedToTheHeap) {
  auto& heap = platform::pc().heap;
  EXPECT_EQ(heap.used(), 8 * kTopicNodeBytes);
  EXPECT_FALSE(main.Topics[2].Active);  // "=" whatever the argument said
  DisposeMenu(main);
  EXPECT_EQ(heap.used(), 0u);
  EXPECT_EQ(main.TopicCount(), 0);
  heap.setBudget(kTopicNodeBytes);
  AddTopic(main, "One", true, 0, 1);
  EXPECT_EQ(heap.largestFreeBlock(), 0u);
}

class MenuFatalTest : public MenuTest {
 protected:
  void ExpectFatal(const std::string& reason, const std::function<void()>& body) {
    SCOPED_TRACE(reason);
    backend->pausedMs = 0;
    try {
      body();
      ADD_FAILURE() << "no fatal error";
    } catch (const platform::ProgramExit& e) {
      EXPECT_EQ(e.code, 0);
      EXPECT_TRUE(e.keepScreen);
    }
    EXPECT_EQ(backend->pausedMs, 5000);
    const std::string line = "Fatal Error (NestTTT -- " + reason;
    bool found = false;
    for (int r = 1; r <= 25; ++r) found = found || Row(r).find(line) == 0;
    EXPECT_TRUE(found);
    backend = &testing::UseFakeBackend();  // the next error on a blank screen
  }
};

TEST_F(MenuFatalTest, EveryFatalError) {
  auto& heap = platform::pc().heap;
  ExpectFatal("Insufficient memory to add topic", [&] {
    heap.setBudget(heap.used() + kTopicNodeBytes - 1);
    AddTopic(main, "Z", true, 0, 1);
  });
  heap.setBudget(512 * 1024);
  ExpectFatal("Insufficient memory to save screen", [&] {
    heap.setBudget(heap.used() + 25 * 160 - 1);
    ShowMenu(main);
  });
  heap.setBudget(heap.used() + 25 * 160);  // one screen buffer is enough
  Keys({"Esc"});
  ShowMenu(main);
  EXPECT_EQ(heap.largestFreeBlock(), 25u * 160u);
  heap.setBudget(512 * 1024);
  MenuRecord empty;
  InitMenu(empty, "", 0, 0);
  AddTopic(empty, "-", true, 0, 0);
  AddTopic(empty, "off", false, 0, 1);
  ExpectFatal("No active picks in menu", [&] { ShowMenu(empty); });
  DisposeMenu(empty);
  ExpectFatal("A user procedure has not been assigned to despatcher", [&] {
    kit().menu.despatcher = nullptr;
    Keys({"Enter"});
    ShowMenu(main);
  });
  MenuRecord chain[11];
  for (int i = 0; i < 11; ++i) {
    InitMenu(chain[i], "", 0, 0);
    AddTopic(chain[i], "Next", true, 0, 1, i < 10 ? &chain[i + 1] : nullptr);
  }
  ExpectFatal("Too many levels in menu. Change Max_Levels in NestTTT", [&] {
    for (int i = 0; i < 10; ++i) Keys({"Enter"});
    ShowMenu(chain[0]);
  });
  for (auto& m : chain) DisposeMenu(m);
}

}  // namespace
}  // namespace brixel::kit
