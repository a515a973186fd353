/*
 * Brackets a selector's run: StartSelector records the video mode and cursor and sets the
 * defaults, and EndSelector uses the recorded values to leave the screen and directory as they
 * should be for the caller.
 */
#include "browser/selector_run.h"

#include "browser/selector_defaults.h"
#include "kit/keys.h"
#include "kit/kit_state.h"
#include "kit/windows.h"
#include "platform/machine.h"

namespace brixel::browser {

void InitSelectorKits() {
  kit::InitKeyboardKit();
}

void StartSelector(SelectorState& s, const std::function<void(SelectorState&)>& setDefaults) {
  auto& m = platform::pc();
  s.StartupVideoMode = m.screen.mode;
  s.StartupCursor = m.screen.cursor;

  s.DescriptionView = true;
  s.ListedCount = 0;
  s.DrawingCount = 0;
  s.TagCount = 0;
  m.console.clearScreen();
  SetDisplayDefaults(s.Options);
  kit::kit().mouseColumnThreshold = 3;
  // Runs last so that it can override the display defaults. It must also fill StartupDirectory,
  // which EndSelector changes back to.
  setDefaults(s);
}

void EndSelector(SelectorState& s) {
  auto& m = platform::pc();
  // Setting the video mode again clears the screen.
  m.screen.mode = s.StartupVideoMode;
  m.screen.fill(platform::Cell{' ', 0x07});
  m.screen.cursorColumn = 1;
  m.screen.cursorRow = 1;
  m.screen.cursor = s.StartupCursor;
  kit::NormalCursor();
  // A failure to go back is ignored.
  (void)m.dos.changeDirectory(s.StartupDirectory.view());
}

}  // namespace brixel::browser
