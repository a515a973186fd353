/*
 * Lifts a record file's protection, fills and commits a replacement, and protects the file again
 * whatever the result.
 */
#include "kit/file_replace.h"

#include "platform/machine.h"

namespace brixel::kit {
namespace {

namespace attr = platform::dosattr;

platform::Dos& dos() {
  return platform::pc().dos;
}

// A path whose attributes cannot be read counts as no directory, so a missing file does not stop
// the save here.
bool IsDirectory(std::string_view path) {
  std::uint8_t found = 0;
  return dos().getAttributes(path, found) == platform::doserr::Ok && (found & attr::Directory) != 0;
}

}  // namespace

bool WriteAll(platform::DosFile& file, std::string_view bytes) {
  std::size_t written = 0;
  return file.write(bytes.data(), bytes.size(), written) == platform::doserr::Ok &&
         written == bytes.size();
}

bool ReplaceRecordFile(std::string_view target, std::string_view bytes) {
  // The user's directory keeps its attributes too.
  if (IsDirectory(target)) return false;
  // Record files are kept read-only between uses.
  dos().setAttributes(target, attr::Archive);
  platform::FileReplacement replacement;
  // The order matters: the file is written only once the replacement exists, and a failed or short
  // write stops the chain before commit can touch the old file.
  const bool replaced = dos().replace(target, replacement) == platform::doserr::Ok &&
                        WriteAll(replacement.file(), bytes) &&
                        replacement.commit() == platform::doserr::Ok;
  if (!replaced) replacement.abandon();
  // Needed after a failure too, because the old file lost these attributes above.
  dos().setAttributes(target, attr::ReadOnly | attr::Hidden);
  return replaced;
}

}  // namespace brixel::kit
