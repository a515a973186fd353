#pragma once
// The files a selector's script tail writes (MASTIL.SCR, and in the drawing selectors the
// title-block data file and MASTIL.TMP) go through one TailOutput, so that the first failing
// create, write or close stops every later line to any of them. Files are still closed after a
// failure, and the failure is shown to the user once the tail has closed everything
// (ReportTailFailure).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/message_screen.h"
#include "platform/dos.h"

namespace brixel::browser {

class TailOutput {
 public:
  // Creates (or empties) a file; shownName is how a failure names it.
  void create(platform::DosFile& file, std::string_view path, std::string_view shownName);
  // One line followed by CR LF, unless an earlier step failed.
  void writeLine(platform::DosFile& file, std::string_view shownName, std::string_view line);
  void writeLines(platform::DosFile& file, std::string_view shownName,
                  const std::vector<std::string>& lines);
  // Closes an open file, also after a failure; a file that is not open is left alone.
  void close(platform::DosFile& file, std::string_view shownName);

  // Marks a step of the caller's own (a step into place) as failed; what is the text the
  // failure is shown with.
  void fail(std::string_view shownName, std::string_view what = kit::kFileNotWritten);

  bool failed() const { return failedFile_.has_value(); }
  // The file whose create, write or close failed first, and what failed.
  const std::string& failedFile() const { return *failedFile_; }
  std::string_view failedWhat() const { return failedWhat_; }

 private:
  std::optional<std::string> failedFile_;
  std::string_view failedWhat_;
};

// After a failure: a centred message naming the file, and a wait for a key. Nothing when the
// tail succeeded.
void ReportTailFailure(const TailOutput& out);

// How a failure names a file: its full DOS path when DOS can spell one, else as given.
std::string ShownFileName(std::string_view path);

}  // namespace brixel::browser
