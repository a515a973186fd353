/*
 * Places the picker window on the screen and draws its frame, shadow, path line and header.
 * ComputeWindowLayout has to run first, because it sets the edges, ListTop and Rows that the
 * drawing and the page code use. The frame clears the whole window, so it is drawn before the
 * header and the entries. ShowPathLine also brings Spec and the program's current directory up to
 * date, which is why each header form calls it.
 */
#include "browser/picker_window.h"

#include <algorithm>
#include <array>
#include <string>

#include "browser/path_routines.h"
#include "common/config_block.h"
#include "kit/screen_write.h"
#include "kit/strings.h"
#include "kit/windows.h"

namespace brixel::browser {
namespace {

constexpr std::string_view kEnterSign = "\x11\xD9";  // ◄┘
constexpr char kLeftArrow = '\x11';
constexpr std::uint8_t kShadowChar = 219;
constexpr Attr kShadowAttr = MakeAttr({Colour::DarkGrey, Colour::Black});

// T-pieces joining the separator to the borders, by box style modulo the shadow.
struct TPieces {
  std::uint8_t left;
  std::uint8_t right;
};
// The first pair is blank and serves the frames without a line style, 0 and 5.
constexpr std::array<TPieces, 5> kTPieces{{
    {32, 32},
    {195, 180},
    {204, 185},
    {199, 182},
    {198, 181},
}};

TPieces TPiecesFor(int style) {
  if (style >= 1 && style <= 4) return kTPieces[static_cast<std::size_t>(style)];
  // Styles 6 to 9 are 1 to 4 with a shadow, so 7 takes the pair of style 2, 204 and 185.
  if (style >= 6 && style <= 9) return kTPieces[static_cast<std::size_t>(style - 5)];
  return kTPieces[0];
}

// The separator's line style: the box style itself, except that the blank shadowed frame
// (style 5) gets a blank line, not the character 5.
int SeparatorStyle(int style) {
  return style == 5 ? 0 : style;
}

}  // namespace

int DescriptionViewWidth(const BrowserState& s) {
  return s.Picker.descriptionWidth + 21;
}

void ComputeWindowLayout(BrowserState& s) {
  const PickerOptions& o = s.Options;
  const int screenRows = kit::ScreenRows();
  int w;
  if (s.LongView) {
    w = s.Program.DescriptionView ? DescriptionViewWidth(s) : kDateViewWidth;
  } else {
    // w is the distance from Left to Right, one less than the full width: 5 columns give 71, which
    // is 70 for the cells plus one for the border.
    w = s.Columns * 14 + 1;
  }
  if (o.Left >= 1 && o.Left <= 80) {
    // A wide window is pushed left until it fits: Left 20 with w 71 becomes 9, and Right is 80.
    s.Left = std::min<int>(o.Left, 80 - w);
  } else {
    // Centred, w 71 gives Left 4 and Right 75.
    s.Left = (80 - w) / 2;
  }
  s.Right = s.Left + w;
  s.Rows = (o.Rows >= 1 && o.Rows <= 23) ? o.Rows : 8;
  s.Top = (o.Top >= 1 && o.Top <= screenRows - 2) ? o.Top : 5;
  // The header is given up when the window starts too low: on 25 rows Top 18 still has one (22 <
  // 23), Top 19 does not.
  const bool header = o.ShowHeader && s.Top + 4 < screenRows - 2;
  s.ListTop = header ? s.Top + 4 : s.Top;
  // Top 5 with a header and 8 rows gives ListTop 9 and Bottom 18, with the entries on rows 10 to
  // 17.
  s.Bottom = s.ListTop + s.Rows + 1;
  // A window that is too tall moves up first. With 25 screen rows, Top 10, a header and 20 rows,
  // Bottom goes from 35 to 25 and ListTop to 4, which would put Top at 0; so Top becomes 1,
  // ListTop 5 and Rows 19.
  if (s.Bottom > screenRows) {
    s.Bottom = screenRows;
    s.ListTop = s.Bottom - s.Rows - 1;
    s.Top = header ? s.ListTop - 4 : s.ListTop;
    // Too many rows for the header block: the window starts at row 1 and gives up rows.
    if (s.Top < 1) {
      s.Top = 1;
      s.ListTop = header ? s.Top + 4 : s.Top;
      s.Rows = s.Bottom - s.ListTop - 1;
    }
  }
}

void DrawWindowFrame(BrowserState& s) {
  const PickerOptions& o = s.Options;
  const int screenRows = kit::ScreenRows();
  const Rect window{s.Left, s.Top, s.Right, s.Bottom};
  if (HasHeaderBlock(s)) {
    kit::ClearArea({s.Left, s.Top, s.Right, s.ListTop - 1}, o.Box());
    kit::ClearArea({s.Left, s.ListTop, s.Right, s.Bottom}, o.Entries());
  } else {
    kit::ClearArea(window, o.Entries());
  }
  if (o.BoxStyle >= 5 && o.BoxStyle <= 9) {
    // Taking 5 off leaves the plain frame style; the shadow is drawn separately.
    kit::DrawBox(window, o.Box(), o.BoxStyle - 5);
    // The shadow needs a free column on the right and a free row below, and is left out whole if
    // either is missing.
    if (s.Right < 80 && s.Bottom < screenRows) {
      for (int row = s.Top + 1; row <= s.Bottom + 1; ++row)
        kit::PutCell(s.Right + 1, row, kShadowChar, kShadowAttr);
      // Stops at Right, because the column loop has already drawn the corner at Right + 1.
      for (int col = s.Left + 1; col < s.Left + 1 + (s.Right - s.Left); ++col)
        kit::PutCell(col, s.Bottom + 1, kShadowChar, kShadowAttr);
    }
  } else {
    kit::DrawBox(window, o.Box(), o.BoxStyle);
  }
  if (HasHeaderBlock(s)) {
    kit::DrawHorizontalLine(s.Left + 1, s.Right - 1, s.ListTop, o.Box(),
                            SeparatorStyle(o.BoxStyle));
    const TPieces t = TPiecesFor(o.BoxStyle);
    const Attr a = MakeAttr(o.Box());
    // The T-pieces replace border cells, so they come after the box and the separator.
    kit::PutCell(s.Left, s.ListTop, t.left, a);
    kit::PutCell(s.Right, s.ListTop, t.right, a);
  }
}

void ShowPathLine(BrowserState& s) {
  const PickerOptions& o = s.Options;
  s.Spec = s.Directory.str() + s.FileMask.str();
  const bool header = HasHeaderBlock(s);
  const int row = header ? s.Top + 2 : s.Top;
  const int d = s.Right - s.Left;
  std::string text = s.Spec.str();
  if (static_cast<int>(text.size()) > d - 2) {
    // The end of the path is kept, as it tells more than the start. With a header and d 71, a text
    // of 75 characters becomes the arrow and its last 67. The text is longer than keep here, so
    // the start position cannot fall below zero.
    const int keep = std::max(0, header ? d - 4 : d - 3);
    text = std::string(1, kLeftArrow) + text.substr(text.size() - static_cast<std::size_t>(keep));
  }
  kit::PutText(s.Left + 2, row, o.Box(), text);
  s.Program.CurrentDirectory = DropTrailingBackslash(s.Directory);
}

void DrawWindowHeader(BrowserState& s) {
  const PickerOptions& o = s.Options;
  if (!HasHeaderBlock(s)) {
    ShowPathLine(s);
    return;
  }
  const Colours text = o.Box();
  const Colours hi = o.BoxHighlight();
  // EntryCount includes directories: 12 entries with 3 directories show 9 files.
  const std::string files = kit::LongToText(s.EntryCount - s.DirectoryCount);
  // One or two columns are too narrow for the totals and key hints, so a short form is drawn.
  if (s.Columns < 3 && !s.LongView) {
    ShowPathLine(s);
    kit::PutText(s.Left + 2, s.Top + 1, hi, kEnterSign);
    kit::PutText(s.Left + 5, s.Top + 1, text, "Select");
    kit::PutText(s.Left + 2, s.Top + 3, text, "Files: ");
    kit::PutText(s.Left + 9, s.Top + 3, text, files);
    return;
  }
  kit::ClearArea({s.Left + 1, s.Top + 1, s.Right - 1, s.ListTop - 1}, text);
  kit::PutText(s.Left + 2, s.Top + 3, text, "Matching files: ");
  kit::PutText(s.Left + 18, s.Top + 3, text, files);
  const std::string total = "Total bytes: " + kit::LongToText(s.TotalBytes);
  // Right-aligned to end at Right - 2: 18 characters with Right 75 start at column 56.
  kit::PutText(s.Right - 1 - static_cast<int>(total.size()), s.Top + 3, text, total);
  if (o.HelpKey) {
    const PString<3> f1 = config::KeyLabelF1();
    kit::PutText(s.Left + 2, s.Top + 1, hi, f1);
    kit::PutText(s.Left + 3 + static_cast<int>(f1.size()), s.Top + 1, text, "Help");
  }
  const PString<5> space = config::KeyLabelSpace();
  const int l = static_cast<int>(space.size());
  const int x = s.Left - 1 + (s.Right - s.Left) / 2 - (l + 7) / 2;
  kit::PutText(x, s.Top + 1, hi, kEnterSign);
  kit::PutText(x + 3, s.Top + 1, text, "Select");
  if (o.ViewToggleKeys) {
    // The hint is 12 characters long and follows the label and a blank, so it also ends at Right -
    // 2.
    const int at = s.Right - l - 14;
    kit::PutText(at, s.Top + 1, hi, space);
    kit::PutText(at + l + 1, s.Top + 1, text, "/ F10 Toggle");
  }
  ShowPathLine(s);
  if (s.Picker.loadDescriptions) s.Picker.loadDescriptions(s);
}

}  // namespace brixel::browser
