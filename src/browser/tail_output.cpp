/*
 * Passes text files to DOS as one job that remembers its first failure. The create, write and
 * close steps report errors to fail, and that record turns later writeLine calls into no-ops for
 * whichever file they name.
 */
#include "browser/tail_output.h"

#include "kit/message_screen.h"
#include "platform/machine.h"

namespace brixel::browser {

void TailOutput::fail(std::string_view shownName, std::string_view what) {
  if (failedFile_) return;
  failedFile_ = std::string(shownName);
  // Only a view is kept, so the text behind what must outlive this object, as a string literal
  // does.
  failedWhat_ = what;
}

void TailOutput::create(platform::DosFile& file, std::string_view path,
                        std::string_view shownName) {
  if (platform::pc().dos.create(path, file) != platform::doserr::Ok) fail(shownName);
}

void TailOutput::writeLine(platform::DosFile& file, std::string_view shownName,
                           std::string_view line) {
  if (failed()) return;
  // Text and line end go out in a single write, so the count covers both: "AB" must report 4 bytes
  // written.
  std::string bytes(line);
  bytes += "\r\n";
  std::size_t written = 0;
  // A short write is a full disk: DOS reports no error for it.
  if (file.write(bytes.data(), bytes.size(), written) != platform::doserr::Ok ||
      written != bytes.size()) {
    fail(shownName);
  }
}

void TailOutput::writeLines(platform::DosFile& file, std::string_view shownName,
                            const std::vector<std::string>& lines) {
  for (const auto& line : lines) writeLine(file, shownName, line);
}

void TailOutput::close(platform::DosFile& file, std::string_view shownName) {
  if (!file.isOpen()) return;
  if (file.close() != platform::doserr::Ok) fail(shownName);
}

std::string ShownFileName(std::string_view path) {
  std::string full;
  if (platform::pc().dos.fullPath(path, full) == platform::doserr::Ok) return full;
  return std::string(path);
}

void ReportTailFailure(const TailOutput& out) {
  if (!out.failed()) return;
  // failedFile() dereferences an optional that is empty until a failure, so the check above has to
  // come first.
  kit::ShowFailureScreen(out.failedWhat(), out.failedFile());
}

}  // namespace brixel::browser
