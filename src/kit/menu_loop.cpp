// ShowMenu: the levels of an open menu, their keys and the despatch of picks.
#include <optional>
#include <vector>

#include "kit/keys.h"
#include "kit/kit_state.h"
#include "kit/menu.h"
#include "kit/menu_view.h"
#include "kit/strings.h"
#include "kit/windows.h"
#include "platform/machine.h"

namespace brixel::kit {
namespace {

// One open menu on the stack. box is fixed when the level opens, while highlighted and
// firstVisible are topic indexes from 0 that change with the keys.
struct Level {
  MenuRecord* menu = nullptr;
  MenuBox box;
  int highlighted = 0;
  int firstVisible = 0;
  std::vector<platform::Cell> under;  // the screen under the box, row by row
  platform::HeapBlock charge;
};

// Keeps the open menus as a stack whose last entry receives the keys. Choosing a topic either
// pushes its submenu or calls the despatch procedure, whose answer may pop one level or all of
// them; the run ends when the stack is empty.
class MenuRun {
 public:
  // Opens the first level; returns when it or every level has closed.
  void Run(MenuRecord& menu) {
    // Open refuses a level beyond this capacity, so the vector does not reallocate and references
    // from Top() stay valid while levels are added.
    levels_.reserve(kMaxMenuLevels);
    Open(menu);
    while (!levels_.empty()) HandleKey(UpperCaseKey(ReadKeyCode()));
  }

 private:
  static MenuOptions& Options() { return kit().menu.options; }
  Level& Top() { return levels_.back(); }
  static const MenuTopic& TopicAt(const Level& l, int i) {
    return l.menu->Topics[static_cast<std::size_t>(i)];
  }
  static int Count(const Level& l) { return l.menu->TopicCount(); }

  static std::optional<int> FirstActive(const Level& l) {
    for (int i = 0; i < Count(l); ++i) {
      if (TopicAt(l, i).Active) return i;
    }
    return std::nullopt;
  }
  static std::optional<int> LastActive(const Level& l) {
    for (int i = Count(l) - 1; i >= 0; --i) {
      if (TopicAt(l, i).Active) return i;
    }
    return std::nullopt;
  }

  // Checks the level limit and looks for an active topic before placing the box, then saves the
  // cells under it, and draws last. Drawing earlier would save the menu itself as its own
  // background.
  void Open(MenuRecord& menu) {
    if (static_cast<int>(levels_.size()) == kMaxMenuLevels) {
      MenuFatalError("Too many levels in menu. Change Max_Levels in NestTTT");
    }
    Level l;
    l.menu = &menu;
    auto first = FirstActive(l);
    if (!first) MenuFatalError("No active picks in menu");
    if (levels_.empty()) {
      l.box = PlaceMenu(menu, Options());
    } else {
      const Level& parent = Top();
      // The screen row of the parent's highlighted topic: with the parent's top at 5, topic 7
      // highlighted and topic 4 first visible, it is 5 + 1 + 3 = 9.
      const int row = parent.box.top + 1 + (parent.highlighted - parent.firstVisible);
      l.box = PlaceMenu(menu, Options(), &parent.box, row);
    }
    const auto cells =
        static_cast<std::size_t>((l.box.right - l.box.left + 1) * (l.box.bottom - l.box.top + 1));
    // Charged as a DOS screen buffer; only the cells under the box are put back, so what a
    // despatch procedure wrote elsewhere stays.
    l.charge = platform::HeapBlock(platform::pc().heap, ScreenBytes());
    if (!l.charge) MenuFatalError("Insufficient memory to save screen");
    const auto& screen = platform::pc().screen;
    l.under.reserve(cells);
    for (int y = l.box.top; y <= l.box.bottom; ++y) {
      for (int x = l.box.left; x <= l.box.right; ++x) l.under.push_back(screen.at(x, y));
    }
    l.highlighted = *first;
    l.firstVisible = 0;
    KeepVisible(l);
    levels_.push_back(std::move(l));
    Redraw();
  }

  // Puts the cells back in the order Open stored them. Levels must close from the last one down,
  // because a deeper box may overlap its parent and its saved cells then show the parent's menu.
  void Close() {
    Level& l = Top();
    auto& screen = platform::pc().screen;
    std::size_t i = 0;
    for (int y = l.box.top; y <= l.box.bottom; ++y) {
      for (int x = l.box.left; x <= l.box.right; ++x) screen.at(x, y) = l.under[i++];
    }
    levels_.pop_back();
  }

  void CloseAll() {
    while (!levels_.empty()) Close();
  }

  // Scrolls just far enough to show the highlight. With 5 visible rows starting at topic 0,
  // highlighting topic 7 makes topic 3 the first, so rows show 3 to 7.
  static void KeepVisible(Level& l) {
    if (l.highlighted < l.firstVisible) l.firstVisible = l.highlighted;
    if (l.highlighted >= l.firstVisible + l.box.lines) {
      l.firstVisible = l.highlighted - l.box.lines + 1;
    }
  }

  void Redraw() {
    Level& l = Top();
    DrawMenu(*l.menu, l.box, Options(), l.firstVisible, l.highlighted);
  }

  // Redraws two rows when the list did not scroll and the whole menu when it did, since scrolling
  // moves the topics to other rows.
  void Highlight(int index) {
    Level& l = Top();
    if (index == l.highlighted) return;
    const int oldFirst = l.firstVisible;
    const int old = l.highlighted;
    l.highlighted = index;
    KeepVisible(l);
    if (l.firstVisible != oldFirst) {
      Redraw();
      return;
    }
    DrawTopic(*l.menu, l.box, Options(), l.firstVisible, old, false);
    DrawTopic(*l.menu, l.box, Options(), l.firstVisible, index, true);
  }

  // Next (step 1) or previous (step -1) active topic; wrapping only when asked and when
  // every topic fits the visible rows.
  void Step(int step, bool mayWrap) {
    const Level& l = Top();
    // Inactive topics and separators are stepped over: from topic 0 with topic 1 a separator, Down
    // lands on topic 2.
    for (int i = l.highlighted + step; i >= 0 && i < Count(l); i += step) {
      if (TopicAt(l, i).Active) return Highlight(i);
    }
    if (mayWrap && Count(l) <= l.box.lines) {
      auto target = step > 0 ? FirstActive(l) : LastActive(l);
      if (target) Highlight(*target);
    }
  }

  // From the highlighted topic on, round to the one before it: the first active topic that
  // matches.
  template <typename Match>
  std::optional<int> Search(Match match) const {
    const Level& l = levels_.back();
    const int n = Count(l);
    for (int k = 0; k < n; ++k) {
      // With five topics and topic 3 highlighted the order is 3, 4, 0, 1, 2. The highlighted topic
      // is tried first, so among several matches it wins.
      const int i = (l.highlighted + k) % n;
      if (TopicAt(l, i).Active && match(TopicAt(l, i))) return i;
    }
    return std::nullopt;
  }

  // Handles a pick by Enter, button or hot key alike. The highlight moves first, so a submenu
  // opens beside the right row and the RedrawTopic answer draws the chosen topic.
  void Choose(int index) {
    Highlight(index);
    const MenuTopic& t = TopicAt(Top(), index);
    if (t.Submenu) return Open(*t.Submenu);
    auto& despatcher = kit().menu.despatcher;
    if (!despatcher) MenuFatalError("A user procedure has not been assigned to despatcher");
    // A copy, so what the procedure writes to code does not change the topic. The procedure may
    // also alter the topic list, after which t must not be used.
    std::int16_t code = t.Code;
    MenuAction action = MenuAction::Stay;
    despatcher(code, action);
    switch (action) {
      case MenuAction::RedrawTopic:
        DrawTopic(*Top().menu, Top().box, Options(), Top().firstVisible, Top().highlighted, true);
        break;
      case MenuAction::RedrawMenu:
        // This is the one answer that checks the highlight again, so a procedure that removes or
        // deactivates topics should give it. The box keeps the size and place it had on opening;
        // added topics are reached by scrolling.
        AfterMenuChanged();
        Redraw();
        break;
      case MenuAction::CloseLevel:
        // On the first level this empties the stack and so ends the run.
        Close();
        break;
      case MenuAction::CloseAll:
        CloseAll();
        break;
      case MenuAction::Stay:
      default:
        break;
    }
  }

  // The despatch procedure may have changed the topics: keep the highlight on an active one.
  void AfterMenuChanged() {
    Level& l = Top();
    if (l.highlighted < Count(l) && TopicAt(l, l.highlighted).Active) return;
    auto first = FirstActive(l);
    if (!first) MenuFatalError("No active picks in menu");
    l.highlighted = *first;
    l.firstVisible = 0;
    KeepVisible(l);
  }

  void HandleKey(KeyCode k) {
    const Level& l = Top();
    switch (k) {
      case key::Esc:
      case key::RightButton:
        // With EscClosesTop off, Esc and the right button do nothing on the first level, which
        // then closes through the despatch procedure's answer.
        if (levels_.size() > 1 || Options().EscClosesTop) Close();
        return;
      case key::Space:
      case key::MouseDown:
        // Space and the mouse stop at the last active topic, while the Down key may wrap to the
        // first.
        return Step(1, false);
      case key::Down:
        return Step(1, true);
      case key::MouseUp:
        return Step(-1, false);
      case key::Up:
        return Step(-1, true);
      case key::Home:
        if (auto i = FirstActive(l)) Highlight(*i);
        return;
      case key::End:
        if (auto i = LastActive(l)) Highlight(*i);
        return;
      case key::Enter:
      case key::LeftButton:
        return Choose(l.highlighted);
      default:
        break;
    }
    std::optional<int> found;
    // Letters are compared with the topics' hot letters and not with HotKey, so a HotKey from 'A'
    // to 'Z' has no effect. Keys outside that range, such as digits and function keys, go by
    // HotKey.
    if (k >= 'A' && k <= 'Z') {
      found = Search([k](const MenuTopic& t) {
        auto hot = HotLetterIndex(t.Text.view());
        return hot && static_cast<KeyCode>(t.Text[*hot]) == k;
      });
    } else {
      found = Search([k](const MenuTopic& t) { return t.HotKey == k; });
    }
    if (found) Choose(*found);
  }

  std::vector<Level> levels_;
};

}  // namespace

void ShowMenu(MenuRecord& menu) {
  const CursorState cursor = ReadCursor();
  HideCursor();
  // The levels belong to this one run, so a despatch procedure may call ShowMenu itself and gets a
  // separate stack with its own limit.
  MenuRun().Run(menu);
  RestoreCursor(cursor);
}

}  // namespace brixel::kit
