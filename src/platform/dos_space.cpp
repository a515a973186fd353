// Free space as DOS reports it: a signed 32-bit count, so a large disk never looks full,
// and on a drive with a capacity (an emulated floppy) what its files leave of it.
#include <ftw.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <string>

#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace brixel::platform {

namespace {
// nftw offers no user pointer; one walk at a time runs on this thread.
thread_local std::int64_t gUsedBytes = 0;

int AddFile(const char*, const struct stat* st, int type, struct FTW*) {
  if (type == FTW_F && S_ISREG(st->st_mode)) gUsedBytes += st->st_size;
  return 0;
}

}  // namespace

std::int64_t dosimpl::BytesUnder(const std::string& root) {
  gUsedBytes = 0;
  (void)nftw(root.c_str(), AddFile, 16, FTW_PHYS);
  return gUsedBytes;
}

std::int64_t Dos::freeBytes(char letter) const {
  const DriveMapping* m = mapping(letter == 0 ? currentDrive_ : letter);
  if (m == nullptr) return -1;
  struct statvfs vfs {};
  if (statvfs(m->hostRoot.c_str(), &vfs) != 0) return -1;
  std::int64_t avail =
      static_cast<std::int64_t>(vfs.f_bavail) * static_cast<std::int64_t>(vfs.f_frsize);
  if (m->capacity)
    avail =
        std::min(avail, std::max<std::int64_t>(0, *m->capacity - dosimpl::BytesUnder(m->hostRoot)));
  return avail;
}

std::int64_t Dos::freeSpace(char letter) const {
  return std::min<std::int64_t>(freeBytes(letter), kMaxDosSize);
}

}  // namespace brixel::platform
