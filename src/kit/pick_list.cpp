/*
 * Draws a boxed list and runs its key loop until a key ends it. ShowPickList limits the items and
 * hands them to a PickListRun, which fixes its geometry once and then passes each key through the
 * hook to Handle. Handle changes the tags or moves the bar, and the movers repaint either two
 * lines or the whole page. Items are numbered from 1, and the bar k_ must stay within the page
 * that starts at first_, since DrawLine skips lines outside it.
 */
#include "kit/pick_list.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "kit/keys.h"
#include "kit/screen_write.h"
#include "kit/strings.h"
#include "kit/windows.h"
#include "platform/machine.h"

namespace brixel::kit {
namespace {

// The largest item number that fits the one-byte Chosen and the 256 entries of tags_, whose index
// 0 stays unused.
constexpr int kMaxItems = 255;
constexpr int kDefaultRows = 10;
constexpr int kDefaultTop = 7;
constexpr std::uint8_t kUpMark = 24;
constexpr std::uint8_t kDownMark = 25;

struct Palette {
  Colours border, body, highlight;
};
constexpr Palette kColourPalette{{Colour::Yellow, Colour::Blue},
                                 {Colour::LightGrey, Colour::Blue},
                                 {Colour::White, Colour::Red}};
constexpr Palette kMonoPalette{{Colour::White, Colour::Black},
                               {Colour::LightGrey, Colour::Black},
                               {Colour::White, Colour::Black}};

// One run of the list: its geometry, the bar and the first line shown.
class PickListRun {
 public:
  PickListRun(std::span<const std::string> items, int itemLen, const PickListSettings& settings)
      : o_(settings), count_(static_cast<int>(items.size())) {
    // A negative itemLen would turn into a huge size and keep the whole item, so it counts as 0.
    for (const std::string& item : items)
      items_.push_back(item.substr(0, static_cast<std::size_t>(std::max(itemLen, 0))));
    Layout();
  }

  PickListResult Run() {
    const Rect box{left_, top_, right_, bottom_};
    DrawBox(box, Border(), o_.BoxStyle);
    ClearArea(box.Inner(), {o_.BodyFg, o_.BodyBg});
    DrawPage();
    KeyCode key = 0;
    while (!Handle(key = ReadHookedKey())) {
    }
    return {.Tags = tags_, .LastKey = key, .Chosen = static_cast<std::uint8_t>(k_)};
  }

 private:
  void Layout() {
    width_ = o_.Width;
    if (width_ == 0) {
      std::size_t longest = 0;
      for (const std::string& item : items_) longest = std::max(longest, item.size());
      width_ = static_cast<int>(longest) + 1;
    }
    rows_ = std::min(o_.Rows == 0 ? kDefaultRows : o_.Rows, count_);
    // The box is width_ + 6 columns wide: two borders, three columns before the text (mark, tag,
    // blank) and one after it. With width_ 20 a centred box has left_ 27 and right_ 52; anchored
    // on the right, right_ equals Column.
    if (o_.Column == 0) {
      left_ = (80 - (width_ + 6)) / 2;
    } else if (o_.LeftAnchored) {
      left_ = o_.Column;
    } else {
      left_ = o_.Column - (width_ + 5);
    }
    right_ = left_ + width_ + 5;
    top_ = o_.Row == 0 ? kDefaultTop : o_.Row;
    const int lastRow = ScreenRows();
    // Unlike a menu, a list that is too low keeps its top and loses lines: on 25 rows, top_ 20
    // with 10 rows gives bottom_ 25 and 4 rows. That is why scrolls_ is worked out afterwards.
    if (top_ + rows_ + 1 > lastRow) {
      bottom_ = lastRow;
      // A box started too low still shows one line (clipped off the screen at worst).
      rows_ = std::max(bottom_ - top_ - 1, 1);
    } else {
      bottom_ = top_ + rows_ + 1;
    }
    scrolls_ = rows_ < count_;
  }

  KeyCode ReadHookedKey() {
    KeyCode key = ReadKeyCode();
    // The hook gets the key by reference, so its change reaches both Handle and LastKey. Calling
    // an empty std::function would throw, hence the test.
    if (o_.KeyHook) o_.KeyHook(key, k_);
    return key;
  }

  // True when key ends the list.
  bool Handle(KeyCode key) {
    // Exit keys come first and so win over a tag key or a movement key with the same code. Both
    // sets are compared with the key before upper-casing.
    if (o_.ExitKeys.contains(key)) return true;
    if (key == 0) return false;
    if (o_.TagKeys.contains(key) && o_.AllowTag) {
      tags_[static_cast<std::size_t>(k_)] = !tags_[static_cast<std::size_t>(k_)];
      DrawLine(k_, true);
      return false;
    }
    switch (UpperCaseKey(key)) {
      case key::Esc:
      case key::RightButton:
        return o_.AllowEsc;
      case key::Down:
      case key::MouseDown:
        Down(key == key::Down);
        return false;
      case key::Up:
      case key::MouseUp:
        Up(key == key::Up);
        return false;
      case key::Home:
        if (k_ != 1) MoveTo(1, 1);
        return false;
      case key::End:
        if (k_ != count_) MoveTo(count_, count_ - rows_ + 1);
        return false;
      case key::PgUp:
        PageUp();
        return false;
      case key::PgDn:
        PageDown();
        return false;
      default:
        return false;  // no beep
    }
  }

  // Wrapping is left to the arrow key, as a mouse movement would otherwise throw the bar to the
  // other end. It also needs all items on one page, because the code below shifts first_ by a
  // single line and could not follow a jump.
  void Down(bool mayWrap) {
    DrawLine(k_, false);
    if (k_ < count_) {
      ++k_;
    } else if (mayWrap && !scrolls_) {
      k_ = 1;
    }
    // One step can leave the page by one line at most: with 10 rows and first_ 1, going from 10 to
    // 11 makes first_ 2 and shows 2 to 11.
    if (k_ > first_ + rows_ - 1) {
      ++first_;
      DrawPage();
    } else {
      DrawLine(k_, true);
    }
  }

  void Up(bool mayWrap) {
    DrawLine(k_, false);
    if (k_ > 1) {
      --k_;
    } else if (mayWrap && !scrolls_) {
      k_ = count_;
    }
    if (k_ < first_) {
      --first_;
      DrawPage();
    } else {
      DrawLine(k_, true);
    }
  }

  void PageUp() {
    if (!scrolls_) {
      if (k_ > 1) Jump(1);
      return;
    }
    if (k_ > rows_) {
      // Bar and page move by the same amount unless the page would start before 1: with 10 rows,
      // k_ 15 and first_ 8 become 5 and 1.
      MoveTo(k_ - rows_, first_ > rows_ ? first_ - rows_ : 1);
    } else {
      MoveTo(1, 1);
    }
  }

  void PageDown() {
    if (!scrolls_) {
      if (k_ < count_) Jump(count_);
      return;
    }
    if (k_ + rows_ > count_) {
      MoveTo(count_, count_ - rows_ + 1);
    } else {
      // The last page stays full: with 25 items, 10 rows, k_ 12 and first_ 8, the bar goes to 22
      // and first_ to 16 instead of 18.
      MoveTo(k_ + rows_, first_ + 2 * rows_ - 1 > count_ ? count_ - rows_ + 1 : first_ + rows_);
    }
  }

  // The bar to item k on the same page: the two lines drawn again.
  void Jump(int k) {
    // The old line must be drawn plain before k_ changes, or two bars would stay on the screen.
    DrawLine(k_, false);
    k_ = k;
    DrawLine(k_, true);
  }

  void MoveTo(int k, int first) {
    k_ = k;
    first_ = first;
    DrawPage();
  }

  void DrawPage() {
    for (int i = first_; i <= first_ + rows_ - 1 && i <= count_; ++i) DrawLine(i, false);
    DrawLine(k_, true);
    if (!scrolls_) return;
    // The marks sit on the right border beside the first and last item lines, and a mark no longer
    // needed is replaced by a piece of border.
    DrawScrollMark(top_ + 1, first_ > 1, kUpMark);
    DrawScrollMark(bottom_ - 1, first_ + rows_ - 1 < count_, kDownMark);
  }

  Colours Border() const { return {o_.BorderFg, o_.BorderBg}; }

  void DrawScrollMark(int row, bool shown, std::uint8_t mark) {
    if (shown) {
      PutCell(right_, row, mark, MakeAttr(Border()));
    } else {
      DrawVerticalLine(right_, row, row, Border(), o_.BoxStyle);
    }
  }

  void DrawLine(int i, bool current) {
    if (i < first_ || i > first_ + rows_ - 1) return;
    const char tag = tags_[static_cast<std::size_t>(i)] ? static_cast<char>(o_.TagMark) : ' ';
    const std::string text = JustifyLeft(items_[static_cast<std::size_t>(i - 1)], width_);
    const int row = top_ + (i - first_) + 1;
    if (current) {
      const std::string line = std::string(1, static_cast<char>(o_.LeftMark)) + tag + ' ' + text +
                               static_cast<char>(o_.RightMark);
      PutText(left_ + 1, row, {o_.HighlightFg, o_.HighlightBg}, line);
    } else {
      PutText(left_ + 1, row, {o_.BodyFg, o_.BodyBg}, std::string{' ', tag, ' '} + text + ' ');
    }
  }

  // A reference, not a copy: the caller's settings must outlive the run.
  const PickListSettings& o_;
  std::vector<std::string> items_;
  int count_;
  int width_ = 0, rows_ = 0;
  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  bool scrolls_ = false;
  int k_ = 1, first_ = 1;
  std::array<bool, 256> tags_{};
};

}  // namespace

PickListSettings PickListDefaults() {
  // In the monochrome set the bar differs from other lines by brighter text and its two marks, as
  // the background is black in both.
  const Palette& p = platform::pc().screen.segment() == 0xB800 ? kColourPalette : kMonoPalette;
  PickListSettings o;
  o.BorderFg = p.border.fg;
  o.BorderBg = p.border.bg;
  o.BodyBg = p.body.bg;
  o.BodyFg = p.body.fg;
  o.HighlightFg = p.highlight.fg;
  o.HighlightBg = p.highlight.bg;
  o.KeyHook = IgnorePickKey;
  return o;
}

void IgnorePickKey(KeyCode& /*key*/, int /*current*/) {}

PickListResult ShowPickList(std::span<const std::string> items, int itemLen,
                            const PickListSettings& settings) {
  if (items.empty()) return {.LastKey = key::Esc};
  return PickListRun(items.first(std::min<std::size_t>(items.size(), kMaxItems)), itemLen, settings)
      .Run();
}

}  // namespace brixel::kit
