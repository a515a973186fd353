#include "kit/file_replace.h"

#include "platform/machine.h"

namespace brixel::kit {
namespace {

namespace attr = platform::dosattr;

platform::Dos& dos() {
  return platform::pc().dos;
}

bool IsPlainFile(std::string_view path) {
  std::uint8_t found = 0;
  return dos().getAttributes(path, found) == platform::doserr::Ok && (found & attr::Directory) == 0;
}

bool Exists(std::string_view path) {
  std::uint8_t found = 0;
  return dos().getAttributes(path, found) == platform::doserr::Ok;
}

void EraseFile(std::string_view path) {
  if (!IsPlainFile(path)) return;
  dos().setAttributes(path, attr::Archive);
  dos().erase(path);
}

// The bytes under temp; false (and no temp left) when the create, a write or the close failed.
bool WriteTemporary(std::string_view temp, std::string_view bytes) {
  // A temporary file left by an interrupted replace is ours to take away.
  EraseFile(temp);
  platform::DosFile file;
  if (dos().create(temp, file) != platform::doserr::Ok) return false;
  std::size_t written = 0;
  // A short write is a full disk: DOS reports no error for it.
  const bool whole = file.write(bytes.data(), bytes.size(), written) == platform::doserr::Ok &&
                     written == bytes.size();
  if (file.close() == platform::doserr::Ok && whole) return true;
  EraseFile(temp);
  return false;
}

// The old file steps aside first, so one whole file stands at every moment; on a failure the
// old file is back under its name.
bool PutInPlace(const ReplacePaths& p) {
  const bool hadOld = Exists(p.target);
  if (hadOld) {
    EraseFile(p.old);
    if (dos().rename(p.target, p.old) != platform::doserr::Ok) return false;
  }
  if (dos().rename(p.temp, p.target) != platform::doserr::Ok) {
    if (hadOld) dos().rename(p.old, p.target);
    return false;
  }
  // Should this fail, the next use takes the old copy away.
  if (hadOld) dos().erase(p.old);
  return true;
}

}  // namespace

void RecoverInterruptedReplace(const ReplacePaths& p) {
  if (!IsPlainFile(p.old)) return;
  if (Exists(p.target)) {
    EraseFile(p.old);
    return;
  }
  dos().setAttributes(p.old, attr::Archive);
  if (dos().rename(p.old, p.target) == platform::doserr::Ok) {
    dos().setAttributes(p.target, attr::ReadOnly | attr::Hidden);
  }
}

bool ReplaceFile(const ReplacePaths& p, std::string_view bytes) {
  if (Exists(p.target) && !IsPlainFile(p.target)) return false;
  dos().setAttributes(p.target, attr::Archive);
  std::uint8_t found = 0;
  const bool staysReadOnly =
      dos().getAttributes(p.target, found) == platform::doserr::Ok && (found & attr::ReadOnly) != 0;
  const bool replaced = !staysReadOnly && WriteTemporary(p.temp, bytes) && PutInPlace(p);
  if (!replaced) EraseFile(p.temp);
  dos().setAttributes(p.target, attr::ReadOnly | attr::Hidden);
  return replaced;
}

}  // namespace brixel::kit
