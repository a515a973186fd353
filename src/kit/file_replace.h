#pragma once
// Replacing a record file whole so that one whole file stands at every moment: the new bytes
// go to a temporary file beside it, and only after a good close does the old file step aside
// under a third name while the new one takes its place. A run cut off between the two renames
// leaves the old file under the third name, and the next use puts it back.
//
//   const ReplacePaths paths{"C:\\LISPFILE.DAT", "C:\\LISPFILE.$$$", "C:\\LISPFILE.$$O"};
//   RecoverInterruptedReplace(paths);   // before the file is read
//   if (!ReplaceFile(paths, bytes)) ... // tell the user; the old file is as it was
#include <string>
#include <string_view>

namespace brixel::kit {

struct ReplacePaths {
  std::string target;  // the file
  std::string temp;    // the new bytes are written here first
  std::string old;     // the old file waits here while the new one is put in place
};

// An old file left without its target is put back, read-only and hidden as record files are
// kept between uses; one beside its target is stale and taken away.
void RecoverInterruptedReplace(const ReplacePaths& paths);

// Writes bytes and puts them in place of target. False when anything failed: the old file
// stands as it was and no temporary file is left. A directory of target's name, and a file
// that stays read-only once set to archive (DOS could not create over it), are not replaced.
// The target is read-only and hidden afterwards either way.
bool ReplaceFile(const ReplacePaths& paths, std::string_view bytes);

}  // namespace brixel::kit
