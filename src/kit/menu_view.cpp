/*
 * Works out the box of a menu level and paints it into the text screen. PlaceMenu turns a record,
 * the options and, for a deeper level, the parent's box into a MenuBox, from which DrawMenu and
 * DrawTopic take their positions. Nothing is kept between calls, so the caller holds the box, the
 * first visible topic and the highlight and must pass matching values each time.
 */
#include "kit/menu_view.h"

#include <algorithm>
#include <string>

#include "kit/screen_write.h"
#include "kit/strings.h"
#include "kit/windows.h"
#include "platform/screen.h"

namespace brixel::kit {
namespace {

constexpr int kColumns = platform::kScreenColumns;

int TextWidth(const MenuRecord& menu) {
  if (menu.Width != 0) return menu.Width;
  std::size_t w = menu.Title.size();
  for (const MenuTopic& t : menu.Topics) w = std::max(w, t.Text.size());
  return static_cast<int>(w);
}

}  // namespace

std::optional<std::size_t> HotLetterIndex(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] >= 'A' && text[i] <= 'Z') return i;
  }
  return std::nullopt;
}

bool IsSeparatorText(std::string_view text) {
  return !text.empty() && (text.front() == '-' || text.front() == '=');
}

MenuBox PlaceMenu(const MenuRecord& menu, const MenuOptions& options, const MenuBox* parent,
                  int parentRow) {
  MenuBox b;
  b.width = std::clamp(TextWidth(menu), 1, kColumns - 4);
  const int maxLines = ScreenRows() - 2;
  int lines = menu.Lines == 0 ? maxLines : menu.Lines;
  // A record without topics still gets one line, which DrawMenu leaves blank.
  lines = std::min({lines, static_cast<int>(menu.TopicCount()), maxLines});
  b.lines = std::max(lines, 1);
  // Two borders plus one marker column on each side of the text; the clamp of the width above
  // keeps this within the screen.
  const int span = b.width + 4;

  if (parent) {
    // A deeper level opens beside its parent at the row of the topic that opened it.
    b.top = parentRow;
    b.left = options.OpenFromLeft ? parent->right + 1 : parent->left - span;
  } else {
    b.top = options.TopRow == 0 ? 1 : options.TopRow;
    if (options.OpenFromLeft) {
      b.left = options.AnchorColumn == 0 ? 1 : options.AnchorColumn;
    } else {
      const int right = options.AnchorColumn == 0 ? kColumns : options.AnchorColumn;
      b.left = right - span + 1;
    }
  }
  // Near an edge this pushes a deeper level back over its parent: with 80 columns, a parent ending
  // at 70 and a span of 20, left goes from 71 to 61.
  b.left = std::clamp(b.left, 1, kColumns - span + 1);
  b.right = b.left + span - 1;
  b.bottom = b.top + b.lines + 1;
  // A box that is too low moves up with its height unchanged: on 25 rows, top 20 with 8 lines
  // gives bottom 29, so top becomes 16 and bottom 25.
  if (b.bottom > ScreenRows()) {
    b.top -= b.bottom - ScreenRows();
    b.bottom = ScreenRows();
  }
  b.top = std::max(b.top, 1);
  return b;
}

void DrawTopic(const MenuRecord& menu, const MenuBox& box, const MenuOptions& o, int firstVisible,
               int index, bool highlighted) {
  if (index < firstVisible || index >= firstVisible + box.lines) return;
  if (index < 0 || index >= menu.TopicCount()) return;
  const MenuTopic& t = menu.Topics[static_cast<std::size_t>(index)];
  const int row = box.top + 1 + (index - firstVisible);
  const std::string_view text = t.Text.view();
  if (IsSeparatorText(text)) {
    DrawHorizontalLine(box.left + 1, box.right - 1, row, {o.BorderForeground, o.TopicBackground},
                       1);
    return;
  }
  const std::string body = JustifyLeft(text, box.width);
  if (highlighted) {
    PutText(box.left + 1, row, {o.MenuBarForeground, o.MenuBarBackground},
            o.LeftMarker + body + o.RightMarker);
    return;
  }
  PutText(box.left + 1, row,
          {t.Active ? o.TopicForeground : o.InactiveForeground, o.TopicBackground},
          " " + body + " ");
  if (!t.Active) return;
  // The body starts one column after the blank, hence left + 2: in "eXit" the index is 1 and the X
  // stands at left + 3. A capital beyond the width was cut off by JustifyLeft, and colouring it
  // would write over the border.
  if (auto hot = HotLetterIndex(text); hot && static_cast<int>(*hot) < box.width) {
    PutCell(box.left + 2 + static_cast<int>(*hot), row, static_cast<std::uint8_t>(text[*hot]),
            MakeAttr({o.HotLetterForeground, o.TopicBackground}));
  }
}

void DrawMenu(const MenuRecord& menu, const MenuBox& box, const MenuOptions& o, int firstVisible,
              int highlighted) {
  const Colours border{o.BorderForeground, o.BorderBackground};
  DrawBox({box.left, box.top, box.right, box.bottom}, border, o.MenuBoxStyle);
  const std::string_view title = menu.Title.view();
  // WriteCentredBetween does not shorten a long text, so the title is cut here to keep the right
  // corner of the frame.
  const auto inner = static_cast<std::size_t>(box.right - box.left - 1);
  WriteCentredBetween(box.left + 1, box.right - 1, box.top, border,
                      title.substr(0, std::min(title.size(), inner)));
  for (int i = 0; i < box.lines; ++i) {
    const int index = firstVisible + i;
    // DrawBox leaves the inside alone, so rows after the last topic are blanked here or old screen
    // contents would show.
    if (index >= menu.TopicCount()) {
      const int row = box.top + 1 + i;
      ClearArea({box.left + 1, row, box.right - 1, row}, {o.TopicForeground, o.TopicBackground});
      continue;
    }
    DrawTopic(menu, box, o, firstVisible, index, index == highlighted);
  }
}

}  // namespace brixel::kit
