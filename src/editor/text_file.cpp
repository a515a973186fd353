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

// The directory part of a full DOS path: "C:\DIR" or "C:" for the root.
std::string DirectoryOf(const std::string& fullPath) {
  return fullPath.substr(0, fullPath.rfind('\\'));
}

// A name in directory that names nothing yet, for a file of the save's own.
std::string FreeName(platform::Dos& dos, const std::string& directory, int& next) {
  for (; next < 10000; ++next) {
    std::string digits = std::to_string(10000 + next).substr(1);
    std::string candidate = directory + "\\EDIT" + digits + ".$$$";
    std::uint8_t attr = 0;
    if (dos.getAttributes(candidate, attr) == doserr::FileNotFound) {
      ++next;
      return candidate;
    }
  }
  return {};
}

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
  const std::string directory = DirectoryOf(path);
  int next = 0;

  // The new text goes to a file of its own first.
  const std::string temp = FreeName(dos, directory, next);
  DosFile f;
  if (temp.empty() || dos.createNew(temp, f) != doserr::Ok) {
    return {SaveResult::CreateError, named};
  }
  auto dropTemp = [&](SaveResult result, std::string file) {
    dos.erase(temp);
    return SaveReport{result, std::move(file)};
  };
  const bool written = WriteFully(f, memo.Buffer.data(), static_cast<std::size_t>(memo.TextLength));
  const int closed = f.close();
  if (!written) return dropTemp(SaveResult::WriteError, named);
  if (closed != doserr::Ok) return dropTemp(SaveResult::CloseError, named);

  // Into place. Every step that fails undoes the ones before it, so that the file and its
  // backup are either both as they were or both as a good save leaves them.
  const std::string bak = ReplaceExtension(path, "BAK");
  const bool backup = makeBackup && replacing && !SameFile(path, bak);
  std::string oldBackup;  // the previous backup, moved aside
  if (backup && Exists(dos, bak)) {
    if (!CanOpenFile(bak)) return dropTemp(SaveResult::EraseError, ReplaceExtension(named, "BAK"));
    oldBackup = FreeName(dos, directory, next);
    if (oldBackup.empty() || dos.rename(bak, oldBackup) != doserr::Ok) {
      return dropTemp(SaveResult::RenameError, ReplaceExtension(named, "BAK"));
    }
  }
  auto restoreBackup = [&] {
    if (!oldBackup.empty()) dos.rename(oldBackup, bak);
  };
  // Without a backup the replaced file waits aside until the new one stands.
  const std::string replaced = !replacing ? std::string()
                               : backup   ? bak
                                          : FreeName(dos, directory, next);
  if (replacing && (replaced.empty() || dos.rename(path, replaced) != doserr::Ok)) {
    restoreBackup();
    return dropTemp(SaveResult::RenameError, named);
  }
  if (dos.rename(temp, path) != doserr::Ok) {
    if (replacing) dos.rename(replaced, path);
    restoreBackup();
    return dropTemp(SaveResult::RenameError, named);
  }
  // The new file keeps the hidden and system bits of the one it replaces.
  if (replacing && (oldAttr & (attr::Hidden | attr::System)) != 0) {
    dos.setAttributes(
        path, static_cast<std::uint8_t>((oldAttr & (attr::Hidden | attr::System)) | attr::Archive));
  }
  memo.Modified = false;
  // The save stands; what could not be erased is only an older copy, and the user is told.
  const std::string& stale = backup ? oldBackup : replaced;
  if (!stale.empty() && dos.erase(stale) != doserr::Ok) return {SaveResult::EraseError, stale};
  return {SaveResult::Saved, {}};
}

bool HasTextAfterEnd(std::span<const std::uint8_t> fileBytes) {
  auto eof = std::find(fileBytes.begin(), fileBytes.end(), kEndOfText);
  if (eof == fileBytes.end()) return false;
  return std::any_of(eof + 1, fileBytes.end(), [](std::uint8_t b) { return b != kEndOfText; });
}

}  // namespace brixel::editor
