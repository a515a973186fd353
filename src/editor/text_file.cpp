#include "editor/text_file.h"

#include <algorithm>
#include <cstring>

#include "editor/string_unit.h"
#include "platform/dos.h"
#include "platform/machine.h"

namespace brixel::editor {
namespace {

using platform::DosFile;
using platform::OpenMode;
namespace doserr = platform::doserr;

// Reads n bytes; the count read.
std::size_t ReadFully(DosFile& f, std::uint8_t* to, std::size_t n) {
  std::size_t total = 0;
  while (total < n) {
    std::size_t got = 0;
    if (f.read(to + total, n - total, got) != doserr::Ok || got == 0) break;
    total += got;
  }
  return total;
}

bool WriteFully(DosFile& f, const std::uint8_t* from, std::size_t n) {
  std::size_t total = 0;
  while (total < n) {
    std::size_t written = 0;
    if (f.write(from + total, n - total, written) != doserr::Ok || written == 0) return false;
    total += written;
  }
  return true;
}

bool SameFile(std::string_view a, std::string_view b) {
  platform::Dos& dos = platform::pc().dos;
  std::string fa;
  std::string fb;
  if (dos.fullPath(a, fa) != doserr::Ok || dos.fullPath(b, fb) != doserr::Ok) return a == b;
  return fa == fb;
}

}  // namespace

LoadResult LoadTextFile(std::span<std::uint8_t> buffer, std::string_view name, LoadDetails& details,
                        bool allowTruncated) {
  details = LoadDetails{};
  if (buffer.empty()) return LoadResult::NotOpened;
  buffer[0] = kEndOfText;
  if (name.empty()) return LoadResult::NotOpened;
  platform::Dos& dos = platform::pc().dos;
  DosFile f;
  int err = dos.open(name, OpenMode::ReadWrite, f);
  if (err == doserr::AccessDenied && dos.open(name, OpenMode::Read, f) == doserr::Ok) {
    // It exists but cannot be written: shown all the same, and saving it will fail.
    details.readOnly = true;
    err = doserr::Ok;
  }
  if (err != doserr::Ok) {
    return err == doserr::PathNotFound || err == doserr::InvalidDrive ? LoadResult::InvalidPath
                                                                      : LoadResult::NotOpened;
  }
  std::int64_t size = 0;
  f.size(size);
  details.length = static_cast<std::int32_t>(std::min<std::int64_t>(size, platform::kMaxDosSize));
  const std::int64_t limit = static_cast<std::int64_t>(buffer.size()) - 3;
  std::int64_t n = details.length;
  if (n > limit) {
    if (!allowTruncated) {
      f.close();
      return LoadResult::TooLarge;
    }
    n = std::max<std::int64_t>(limit, 0);
  }
  const auto want = static_cast<std::size_t>(n);
  const std::size_t got = ReadFully(f, buffer.data(), want);
  LoadResult result = LoadResult::Read;
  if (got < want) {
    f.close();
    result = LoadResult::ReadError;
  } else if (f.close() != doserr::Ok) {
    result = LoadResult::CloseError;
  } else if (details.length > limit) {
    result = LoadResult::Truncated;
  }
  buffer[std::min(got, buffer.size() - 1)] = kEndOfText;
  return result;
}

bool CanOpenFile(std::string_view name) {
  DosFile f;
  if (platform::pc().dos.open(name, OpenMode::ReadWrite, f) != doserr::Ok) return false;
  f.close();
  return true;
}

namespace {

bool Exists(platform::Dos& dos, const std::string& path) {
  std::uint8_t attr = 0;
  return dos.getAttributes(path, attr) == doserr::Ok;
}

}  // namespace

SaveReport SaveTextFile(MemoRecord& memo, std::string_view name, bool makeBackup) {
  namespace attr = platform::dosattr;
  platform::Dos& dos = platform::pc().dos;
  const std::string named(name);
  std::string path;
  if (dos.fullPath(name, path) != doserr::Ok) return {SaveResult::CreateError, named};
  std::uint8_t oldAttr = 0;
  const bool replacing = dos.getAttributes(path, oldAttr) == doserr::Ok;
  // A file DOS would not let us write is not replaced behind its back either.
  if (replacing && ((oldAttr & attr::Directory) != 0 || !CanOpenFile(path))) {
    return {SaveResult::CreateError, named};
  }
  const std::string bak = ReplaceExtension(path, "BAK");
  const bool backup = makeBackup && replacing && !SameFile(path, bak);
  // Nor is a previous backup that DOS would not let us erase.
  if (backup && Exists(dos, bak) && !CanOpenFile(bak)) {
    return {SaveResult::EraseError, ReplaceExtension(named, "BAK")};
  }

  // The new text goes to a file of its own first; the file replaced becomes the backup in
  // the same step that puts the new one in its place, so that a failure leaves both as they
  // were. A replacement that is not committed is taken away.
  platform::FileReplacement replacement;
  if (dos.replace(path, replacement) != doserr::Ok) return {SaveResult::CreateError, named};
  const bool written =
      WriteFully(replacement.file(), memo.Buffer.data(), static_cast<std::size_t>(memo.TextLength));
  const int closed = replacement.file().close();
  if (!written) return {SaveResult::WriteError, named};
  if (closed != doserr::Ok) return {SaveResult::CloseError, named};
  if (replacement.commit(backup ? std::string_view(bak) : std::string_view()) != doserr::Ok) {
    return {SaveResult::RenameError, named};
  }
  // The new file keeps the hidden and system bits of the one it replaces.
  if (replacing && (oldAttr & (attr::Hidden | attr::System)) != 0) {
    dos.setAttributes(
        path, static_cast<std::uint8_t>((oldAttr & (attr::Hidden | attr::System)) | attr::Archive));
  }
  memo.Modified = false;
  return {SaveResult::Saved, {}};
}

bool HasTextAfterEnd(std::span<const std::uint8_t> fileBytes) {
  auto eof = std::find(fileBytes.begin(), fileBytes.end(), kEndOfText);
  if (eof == fileBytes.end()) return false;
  return std::any_of(eof + 1, fileBytes.end(), [](std::uint8_t b) { return b != kEndOfText; });
}

}  // namespace brixel::editor
