// The host side of the emulated DOS: folders read as DOS sees them, entry details from
// statx (birth time gives DOS order), the attribute byte kept in user.DOSATTRIB.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace brixel::platform::dosimpl {

namespace {
constexpr const char* kAttrName = "user.DOSATTRIB";

int StatAt(int dirFd, const char* name, HostEntry& e, int flags = 0) {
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

// Names of a host folder with their upper-case spelling.
struct NameList {
  std::vector<std::string> names;
  std::map<std::string, int> spellings;  // upper case -> how many host names spell it
};

int ReadNames(const std::string& dir, NameList& out) {
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return errno;
  while (dirent* de = readdir(d)) {
    std::string name = de->d_name;
    if (name == "." || name == "..") continue;
    ++out.spellings[UpperAscii(name)];
    out.names.push_back(std::move(name));
  }
  closedir(d);
  return 0;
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

int LookupHost(const std::string& dir, std::string_view dosName, Lookup& result, HostEntry& e) {
  NameList list;
  if (int err = ReadNames(dir, list)) return err;
  std::string key = UpperAscii(dosName);
  auto it = list.spellings.find(key);
  if (it == list.spellings.end()) {
    result = Lookup::Absent;
    return 0;
  }
  result = Lookup::Blocked;
  if (it->second != 1) return 0;
  for (const std::string& name : list.names) {
    if (UpperAscii(name) != key) continue;
    if (!IsValidDosName(name)) return 0;
    HostEntry found;
    if (StatHost(HostJoin(dir, name), found) != 0) return 0;
    found.hostName = name;
    found.dosName = key;
    e = std::move(found);
    result = Lookup::Found;
    return 0;
  }
  return 0;
}

int ListHost(const std::string& dir, std::vector<HostEntry>& out) {
  NameList list;
  if (int err = ReadNames(dir, list)) return err;
  DirFd fd(dir);
  if (fd.get() < 0) return errno;
  for (const std::string& name : list.names) {
    if (!IsValidDosName(name)) continue;
    std::string upper = UpperAscii(name);
    if (list.spellings[upper] != 1) continue;
    HostEntry e;
    if (StatAt(fd.get(), name.c_str(), e) != 0) continue;
    e.hostName = name;
    e.dosName = std::move(upper);
    out.push_back(std::move(e));
  }
  return 0;
}

std::optional<std::uint8_t> ReadAttrByte(const std::string& path, bool& unsupported) {
  unsupported = false;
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
