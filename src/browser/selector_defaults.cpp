/*
 * Fills in the settings a selector starts from, in layers. SetDisplayDefaults gives the picker
 * options their base values, SetDefaults then replaces some of them from the configuration block
 * and creates the script file, and ApplyPanelLayout changes the position once PanelMode is on. A
 * later layer overwrites an earlier one, so the order of the calls decides the result.
 */
#include "browser/selector_defaults.h"

#include <array>

#include "common/config_block.h"
#include "kit/kit_state.h"
#include "platform/machine.h"
#include "platform/runtime.h"

namespace brixel::browser {
namespace {

struct Palette {
  Colour box, boxBack, highlight, listBack, entry, directory, bar, barBack;
};
using enum Colour;
constexpr Palette kMonoPalette{White, Black, White, Black, White, LightGrey, Black, LightGrey};
constexpr Palette kColourPalette{LightGrey, Blue, Yellow, Black, White, Yellow, Black, Cyan};

void SetColours(PickerOptions& o, const Palette& p) {
  o.BoxForeground = p.box;
  o.BoxBackground = p.boxBack;
  o.HighlightForeground = p.highlight;
  o.ListBackground = p.listBack;
  o.EntryForeground = p.entry;
  o.DirectoryForeground = p.directory;
  o.BarForeground = p.bar;
  o.BarBackground = p.barBack;
}

}  // namespace

void SetDisplayDefaults(PickerOptions& o) {
  o.Left = 0;
  o.Top = 0;
  o.Rows = 0;
  o.FileAttributes = 0x31;
  o.BoxStyle = 1;
  o.Columns = 5;
  o.ZoomBottom = 25;
  o.SortKey = 1;
  o.Order = 1;
  o.StartLong = true;
  o.ShowHeader = o.RestoreOnExit = o.HelpKey = o.ViewToggleKeys = o.ZoomKey = o.SortKeys =
      o.DirectoryKeys = o.TypeName = true;
  o.ReturnDirectory = false;
  // Segment B000h is the monochrome adapter's text memory; other segments get the colour palette.
  SetColours(o, platform::pc().screen.segment() == 0xB000 ? kMonoPalette : kColourPalette);
}

void RememberStartupAndCreateScript(SelectorState& s) {
  auto& dos = platform::pc().dos;
  std::string dir;
  dos.currentDirectory(0, dir);
  s.StartupDirectory = dir;

  if (int err = dos.create("MASTIL.SCR", s.ScriptFile); err != 0) platform::RunError(err);
  std::string scriptPath;
  // Resolved while the start-up directory is still current: switch /D can change it later, and the
  // bare name would then point elsewhere.
  dos.fullPath("MASTIL.SCR", scriptPath);
  s.ScriptPath = scriptPath;
}

void SetDefaults(SelectorState& s) {
  namespace off = config::offset;
  s.DatabasePick = "";
  s.PanelMode = false;
  s.StartMask = "*.DWG";

  RememberStartupAndCreateScript(s);

  PickerOptions& o = s.Options;
  o.Left = 0;
  o.Top = 1;
  o.Rows = 19;
  o.BoxStyle = config::Word(off::BoxStyle);
  o.ZoomKey = false;
  o.Columns = config::Word(off::DefaultColumns);
  // The switch fields and the options start out equal. The order and sort switches copy their
  // field into the option even when the letter is unknown, so a differing field would change the
  // option.
  s.OrderSwitch = 1;
  s.SortKeySwitch = 2;
  o.Order = s.OrderSwitch;
  o.SortKey = s.SortKeySwitch;
  o.StartLong = config::Word(off::StartLong) != 0;
  s.EditorProgram = "FENNQUIL.EXE";
  o.BoxForeground = ColourFrom(config::Word(off::BoxForeground));
  o.BoxBackground = ColourFrom(config::Word(off::BoxBackground));
  o.HighlightForeground = ColourFrom(config::Word(off::HighlightForeground));
  o.ListBackground = ColourFrom(config::Word(off::ListBackground));
  o.EntryForeground = ColourFrom(config::Word(off::EntryForeground));
  o.DirectoryForeground = ColourFrom(config::Word(off::DirectoryForeground));
  o.BarForeground = ColourFrom(config::Word(off::BarForeground));
  o.BarBackground = ColourFrom(config::Word(off::BarBackground));
  kit::kit().lineInputTerminators = kit::KeySet{key::Enter, key::LeftButton};
}

void ApplyPanelLayout(SelectorState& s) {
  // SetDefaults clears PanelMode, so this does nothing until switch /A sets it. Columns is
  // overwritten here: "/C3 /A" ends with 5 columns, "/A /C3" with 3.
  if (!s.PanelMode) return;
  s.Options.Left = 0;
  s.Options.Top = 10;
  s.Options.Rows = 10;
  s.Options.Columns = 5;
}

}  // namespace brixel::browser
