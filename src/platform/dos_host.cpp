// The host side of the emulated DOS: folders read as DOS sees them, entry details from
// statx (birth time gives DOS order), the attribute byte kept in user.DOSATTRIB.
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace brixel::platform::dosimpl {

namespace {
constexpr const char* kAttrName = "user.DOSATTRIB";
// Folders whose names are kept at once; past that the index starts again.
constexpr std::size_t kIndexedFolders = 64;

HostCallCounts gHostCalls;

int StatAt(int dirFd, const char* name, HostEntry& e, int flags = 0) {
  ++gHostCalls.stats;
  struct statx sx {};
  if (statx(dirFd, name, AT_STATX_SYNC_AS_STAT | flags, STATX_BASIC_STATS | STATX_BTIME, &sx) !=
      0) {
    return errno;
  }
  bool dir = S_ISDIR(sx.stx_mode);
  if (!dir && !S_ISREG(sx.stx_mode)) return EACCES;  // devices, pipes, sockets: not files
  e.isDir = dir;
  e.size = dir ? 0 : static_cast<std::int64_t>(sx.stx_size);
  e.mtime = sx.stx_mtime.tv_sec;
  e.hasBirth = (sx.stx_mask & STATX_BTIME) != 0;
  e.birthSec = e.hasBirth ? sx.stx_btime.tv_sec : 0;
  e.birthNsec = e.hasBirth ? sx.stx_btime.tv_nsec : 0;
  e.mode = sx.stx_mode;
  e.dev = (static_cast<std::uint64_t>(sx.stx_dev_major) << 32) | sx.stx_dev_minor;
  e.ino = sx.stx_ino;
  return 0;
}

// The stamps that change with every entry made, removed or renamed in a folder.
struct Stamps {
  std::uint64_t dev = 0, ino = 0;
  std::int64_t mtimeSec = 0, ctimeSec = 0;
  std::uint32_t mtimeNsec = 0, ctimeNsec = 0;
};

int StampsOf(int fd, const char* path, int flags, Stamps& out) {
  ++gHostCalls.stats;
  struct statx sx {};
  if (statx(fd, path, flags, STATX_BASIC_STATS, &sx) != 0) return errno;
  out = Stamps{(static_cast<std::uint64_t>(sx.stx_dev_major) << 32) | sx.stx_dev_minor,
               sx.stx_ino,
               sx.stx_mtime.tv_sec,
               sx.stx_ctime.tv_sec,
               sx.stx_mtime.tv_nsec,
               sx.stx_ctime.tv_nsec};
  return 0;
}

bool SameStamps(const FolderNames& f, const Stamps& s) {
  return f.dev == s.dev && f.ino == s.ino && f.mtimeSec == s.mtimeSec &&
         f.mtimeNsec == s.mtimeNsec && f.ctimeSec == s.ctimeSec && f.ctimeNsec == s.ctimeNsec;
}

// How far a folder's stamps may lag the clock: the kernel's coarse clock on the filesystems
// that keep fine times, seconds on the others (FAT keeps two).
std::int64_t StampLagNs(int fd) {
  constexpr long kFine[] = {0xEF53,
                            0x01021994,
                            0x58465342,
                            static_cast<long>(0x9123683E),
                            static_cast<long>(0xF2F52010),
                            0x794C7630};  // ext, tmpfs, xfs,
                                          // btrfs, f2fs, overlay
  struct statfs fs {};
  if (fstatfs(fd, &fs) == 0) {
    for (long type : kFine) {
      if (static_cast<long>(fs.f_type) == type) return 50'000'000;
    }
  }
  return 3'000'000'000;
}

int ReadFolder(const std::string& dir, FolderNames& out) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  Stamps st;
  if (int err = StampsOf(fd, "", AT_EMPTY_PATH, st)) {
    close(fd);
    return err;
  }
  const std::int64_t lag = StampLagNs(fd);
  DIR* d = fdopendir(fd);
  if (d == nullptr) {
    int err = errno;
    close(fd);
    return err;
  }
  ++gHostCalls.folderReads;
  out = FolderNames{};
  out.dev = st.dev;
  out.ino = st.ino;
  out.mtimeSec = st.mtimeSec;
  out.mtimeNsec = st.mtimeNsec;
  out.ctimeSec = st.ctimeSec;
  out.ctimeNsec = st.ctimeNsec;
  while (dirent* de = readdir(d)) {
    std::string name = de->d_name;
    if (name == "." || name == "..") continue;
    auto [it, fresh] = out.byUpper.try_emplace(UpperAscii(name), out.names.size());
    if (!fresh) it->second = FolderNames::kSpelledTwice;
    if (name.starts_with(kTemporaryPrefix)) out.holdsTemporaries = true;
    out.names.push_back(std::move(name));
    out.kinds.push_back(de->d_type);
  }
  closedir(d);
  auto ns = [](std::int64_t sec, std::int64_t nsec) { return sec * 1'000'000'000 + nsec; };
  std::int64_t changed = std::max(ns(st.mtimeSec, st.mtimeNsec), ns(st.ctimeSec, st.ctimeNsec));
  out.reusable = changed + lag < ns(now.tv_sec, now.tv_nsec);
  return 0;
}

// The names of dir: those kept in the index while the folder's stamps show it unchanged,
// else read again. nullptr (and err) when the folder cannot be read.
const FolderNames* NamesOf(FolderIndex& index, const std::string& dir, int& err) {
  err = 0;
  auto it = index.find(dir);
  if (it != index.end() && it->second.reusable) {
    Stamps st;
    if (StampsOf(AT_FDCWD, dir.c_str(), 0, st) == 0 && SameStamps(it->second, st)) {
      return &it->second;
    }
  }
  FolderNames fresh;
  if ((err = ReadFolder(dir, fresh)) != 0) {
    if (it != index.end()) index.erase(it);
    return nullptr;
  }
  if (it == index.end()) {
    if (index.size() >= kIndexedFolders) index.clear();
    it = index.emplace(dir, FolderNames{}).first;
  }
  it->second = std::move(fresh);
  return &it->second;
}

bool InsideFolder(const std::string& path, const std::string& root) {
  if (root == "/") return true;
  return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                          path[root.size()] == '/');
}

// Details of an entry DOS may show: a link counts only when it leads to a place inside the
// drive's folder (through every link on the way), so that nothing outside is read or changed
// through it. 0 or an errno value (EACCES for what DOS does not see).
// `at` names the entry relative to dirFd, `path` in full.
int StatVisible(int dirFd, const char* at, const std::string& path, unsigned char kind,
                const std::string& driveRoot, HostEntry& e) {
  if (kind == DT_UNKNOWN) {
    // The filesystem does not say what the entry is: ask without following it.
    ++gHostCalls.stats;
    struct statx sx {};
    if (statx(dirFd, at, AT_SYMLINK_NOFOLLOW, STATX_TYPE, &sx) != 0) return errno;
    kind = S_ISLNK(sx.stx_mode) ? DT_LNK : DT_REG;
  }
  if (kind == DT_LNK) {
    char real[PATH_MAX];
    if (realpath(path.c_str(), real) == nullptr) return errno;
    if (!InsideFolder(real, driveRoot)) return EACCES;
  }
  return StatAt(dirFd, at, e);
}

class DirFd {
 public:
  explicit DirFd(const std::string& dir)
      : fd_(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~DirFd() {
    if (fd_ >= 0) close(fd_);
  }
  DirFd(const DirFd&) = delete;
  DirFd& operator=(const DirFd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};
}  // namespace

HostCallCounts& HostCalls() {
  return gHostCalls;
}

std::string HostJoin(const std::string& dir, const std::string& name) {
  if (name.empty()) return dir;
  if (!dir.empty() && dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

int StatHost(const std::string& path, HostEntry& e) {
  return StatAt(AT_FDCWD, path.c_str(), e);
}

int StatFd(int fd, HostEntry& e) {
  return StatAt(fd, "", e, AT_EMPTY_PATH);
}

int LookupHost(FolderIndex& index, const std::string& dir, const std::string& driveRoot,
               std::string_view dosName, Lookup& result, HostEntry& e) {
  int err = 0;
  const FolderNames* folder = NamesOf(index, dir, err);
  if (folder == nullptr) return err;
  std::string key = UpperAscii(dosName);
  auto it = folder->byUpper.find(key);
  if (it == folder->byUpper.end()) {
    result = Lookup::Absent;
    return 0;
  }
  result = Lookup::Blocked;
  if (it->second == FolderNames::kSpelledTwice) return 0;
  const std::string& name = folder->names[it->second];
  if (!IsValidDosName(name)) return 0;
  HostEntry found;
  const std::string path = HostJoin(dir, name);
  if (StatVisible(AT_FDCWD, path.c_str(), path, folder->kinds[it->second], driveRoot, found) != 0) {
    return 0;
  }
  found.hostName = name;
  found.dosName = std::move(key);
  e = std::move(found);
  result = Lookup::Found;
  return 0;
}

int ListHost(FolderIndex& index, const std::string& dir, const std::string& driveRoot,
             const ListFilter& filter, std::vector<HostEntry>& out) {
  int err = 0;
  const FolderNames* folder = NamesOf(index, dir, err);
  if (folder == nullptr) return err;
  // A search is a use of the folder: what a killed replacement left goes now.
  SweepStaleTemporaries(dir, *folder);
  DirFd fd(dir);
  if (fd.get() < 0) return errno;
  for (std::size_t i = 0; i < folder->names.size(); ++i) {
    const std::string& name = folder->names[i];
    const unsigned char kind = folder->kinds[i];
    if (filter.directoriesOnly && kind != DT_DIR && kind != DT_LNK && kind != DT_UNKNOWN) continue;
    if (!IsValidDosName(name)) continue;
    std::string upper = UpperAscii(name);
    if (folder->byUpper.at(upper) == FolderNames::kSpelledTwice) continue;
    if (!DosMaskMatches(filter.mask, upper)) continue;
    HostEntry e;
    if (StatVisible(fd.get(), name.c_str(), HostJoin(dir, name), kind, driveRoot, e) != 0) continue;
    if (filter.directoriesOnly && !e.isDir) continue;
    e.hostName = name;
    e.dosName = std::move(upper);
    out.push_back(std::move(e));
  }
  return 0;
}

void SweepStaleTemporaries(FolderIndex& index, const std::string& dir) {
  int err = 0;
  if (const FolderNames* folder = NamesOf(index, dir, err)) SweepStaleTemporaries(dir, *folder);
}

std::optional<std::uint8_t> ReadAttrByte(const std::string& path, bool& unsupported) {
  unsupported = false;
  ++gHostCalls.attrReads;
  unsigned char b = 0;
  ssize_t n = getxattr(path.c_str(), kAttrName, &b, 1);
  if (n == 1) return b;
  if (n < 0 && errno == ENOTSUP) unsupported = true;
  return std::nullopt;  // absent, or a value of another form (not ours)
}

std::optional<std::uint8_t> ReadAttrByteFd(int fd) {
  unsigned char b = 0;
  if (fgetxattr(fd, kAttrName, &b, 1) == 1) return b;
  return std::nullopt;
}

bool WriteAttrByte(const std::string& path, std::uint8_t attr) {
  return setxattr(path.c_str(), kAttrName, &attr, 1, 0) == 0;
}

bool WriteAttrByteFd(int fd, std::uint8_t attr) {
  return fsetxattr(fd, kAttrName, &attr, 1, 0) == 0;
}

int WalkError(int err) {
  return (err == EMFILE || err == ENFILE) ? doserr::TooManyOpenFiles : doserr::PathNotFound;
}

int DosErrorOf(int err, int fallback) {
  switch (err) {
    case 0:
      return doserr::Ok;
    case ENOENT:
      return doserr::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return doserr::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EEXIST:
    case ENOTEMPTY:
    case EISDIR:
    case EBUSY:
    case ETXTBSY:
      return doserr::AccessDenied;
    case EMFILE:
    case ENFILE:
      return doserr::TooManyOpenFiles;
    case EXDEV:
      return doserr::NotSameDevice;
    case EBADF:
      return doserr::InvalidHandle;
    default:
      return fallback;
  }
}

}  // namespace brixel::platform::dosimpl
