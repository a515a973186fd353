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

bool MakeBackupFile(std::string_view name, std::string& backupName) {
  backupName.clear();
  if (!CanOpenFile(name)) return true;  // a new file gets no backup
  std::string bak = ReplaceExtension(name, "BAK");
  // Editing a backup itself: there is nothing to rename it to.
  if (SameFile(name, bak)) return true;
  platform::Dos& dos = platform::pc().dos;
  if (CanOpenFile(bak) && dos.erase(bak) != doserr::Ok) return false;
  if (dos.rename(name, bak) != doserr::Ok) return false;
  backupName = bak;
  return true;
}

SaveResult SaveTextFile(MemoRecord& memo, std::string_view name, bool makeBackup) {
  std::string backup;
  if (makeBackup && !MakeBackupFile(name, backup)) return SaveResult::CreateError;
  platform::Dos& dos = platform::pc().dos;
  DosFile f;
  if (dos.create(name, f) != doserr::Ok) {
    if (f.isOpen()) f.close();
    // Nothing was written: the file gets its old name back.
    if (!backup.empty()) dos.rename(backup, name);
    return SaveResult::CreateError;
  }
  if (!WriteFully(f, memo.Buffer.data(), static_cast<std::size_t>(memo.TextLength))) {
    f.close();
    return SaveResult::WriteError;
  }
  if (f.close() != doserr::Ok) return SaveResult::CloseError;
  memo.Modified = false;
  return SaveResult::Saved;
}

bool HasTextAfterEnd(std::span<const std::uint8_t> fileBytes) {
  auto eof = std::find(fileBytes.begin(), fileBytes.end(), kEndOfText);
  if (eof == fileBytes.end()) return false;
  return std::any_of(eof + 1, fileBytes.end(), [](std::uint8_t b) { return b != kEndOfText; });
}

}  // namespace brixel::editor
