#include "browser/browse.h"

#include <string>

#include "browser/entry_list.h"
#include "browser/key_loop.h"
#include "browser/picker_page.h"
#include "browser/picker_window.h"
#include "browser/saved_screen.h"
#include "platform/machine.h"

namespace brixel::browser {

PString<80> Browse(BrowserState& s, std::string_view mask, BrowseResult& code) {
  const PickerOptions& o = s.Options;
  s.Spec = mask;
  s.NodeCharges.clear();
  s.ScanMark = 0;
  s.Program.OutOfMemory = false;
  s.Zoomed = false;
  s.Picked.clear();
  s.Program.ProceedFlag = true;
  s.LongView = o.StartLong;
  // An Order other than 1 means descending.
  s.Ascending = o.Order == 1;
  s.SortKey = o.SortKey;
  s.Columns = s.LongView ? 1 : ShortViewColumns(s);

  SaveScreenState(s);
  // Nothing was saved or hidden yet, so there is nothing to restore.
  if (s.Program.OutOfMemory) {
    code = BrowseNoMemory;
    return {};
  }
  std::string start;
  if (platform::pc().dos.currentDirectory(0, start) != platform::doserr::Ok) {
    RestoreScreenState(s);
    code = BrowseNoDirectory;
    return {};
  }
  s.StartDirectory = start;
  s.Code = BrowseOk;
  ParseFileSpec(s);
  ComputeWindowLayout(s);
  // Taken after the layout, so that zoom has the laid-out Bottom to return to.
  s.NormalBottom = s.Bottom;
  RescanDirectory(s);
  if (s.Program.OutOfMemory) {
    s.Code = BrowseNoMemory;
    s.Picked.clear();
  } else {
    RunKeyLoop(s);
  }
  RestoreScreenState(s);
  code = s.Code;
  // Escape and the errors return a blank pick, whatever the key loop left in Picked.
  if (code != BrowseOk) s.Picked.clear();
  return s.Picked;
}

PString<80> Browse(SelectorState& program, std::string_view mask, BrowseResult& code,
                   PickerHooks picker, CommandHooks commands) {
  BrowserState state(program, std::move(picker), std::move(commands));
  return Browse(state, mask, code);
}

}  // namespace brixel::browser
