// Files through the emulated DOS: open, create, read, write, seek, close, with DOS error
// numbers. The layer checks the read-only attribute itself, so even root cannot write what
// DOS would protect. A full disk is a short write with no error, as on DOS.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace brixel::platform {

namespace {
// Opens a host path as a regular file: never blocks on a pipe or device that took the
// file's place, and is not inherited by child programs.
int OpenRegular(const std::string& host, int flags, int& fd) {
  // The mode 0666 matters only with O_CREAT, and the process umask narrows it.
  int f = ::open(host.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
  if (f < 0) return errno;
  struct stat st {};
  // The check is made on the open descriptor, not the path, so it covers the very file that will
  // be used.
  if (fstat(f, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(f);
    return EACCES;
  }
  // Non-blocking mode was needed only for the open itself; reads and writes go on in normal mode.
  int fl = fcntl(f, F_GETFL);
  if (fl != -1) (void)fcntl(f, F_SETFL, fl & ~O_NONBLOCK);
  fd = f;
  return 0;
}

// What of n bytes written at the file's position still fits on an emulated floppy: the
// bytes it overwrites and what its capacity leaves.
std::size_t FloppyRoom(int fd, std::int64_t capacity, const std::string& root, std::size_t n) {
  // A negative capacity means no limit.
  if (capacity < 0) return n;
  struct stat st {};
  const off_t pos = lseek(fd, 0, SEEK_CUR);
  if (pos < 0 || fstat(fd, &st) != 0) return n;
  const std::int64_t left = std::max<std::int64_t>(0, capacity - dosimpl::BytesUnder(root));
  // With capacity 1000, 900 bytes used, a file of 300 bytes and position 200, left is 100 and
  // another 100 bytes are overwritten, so 200 of 500 bytes fit. Past the end of the file nothing
  // is overwritten, hence the clamp to 0.
  const std::int64_t fits = std::max<std::int64_t>(0, st.st_size - pos) + left;
  return static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(n), fits));
}

// These errors make write() return a short count with Ok; other errors become DOS errors.
bool DiskFull(int err) {
  return err == ENOSPC || err == EDQUOT || err == EFBIG;
}

// A file made or written gets the DOS clock's time, as DOS stamps it: only a fixed clock
// differs from what the host has set already.
void StampTime(int fd, const Clock* clock) {
  if (clock == nullptr || !clock->isFixed()) return;
  const struct timespec times[2] = {{0, UTIME_OMIT}, {dosimpl::LocalSeconds(clock->now()), 0}};
  (void)futimens(fd, times);
}
}  // namespace

void dosimpl::MarkCreated(int fd, AttrMemory& memory) {
  if (WriteAttrByteFd(fd, kDefaultFileAttr)) return;
  HostEntry e;
  if (StatFd(fd, e) == 0) memory[{e.dev, e.ino}] = kDefaultFileAttr;
}

DosFile::DosFile(DosFile&& o) noexcept
    : fd_(o.fd_),
      markArchive_(o.markArchive_),
      faults_(o.faults_),
      clock_(o.clock_),
      stamp_(o.stamp_),
      capacity_(o.capacity_),
      floppyRoot_(std::move(o.floppyRoot_)) {
  o.fd_ = -1;
}

DosFile& DosFile::operator=(DosFile&& o) noexcept {
  if (this != &o) {
    if (isOpen()) (void)close();
    fd_ = o.fd_;
    markArchive_ = o.markArchive_;
    faults_ = o.faults_;
    clock_ = o.clock_;
    stamp_ = o.stamp_;
    capacity_ = o.capacity_;
    floppyRoot_ = std::move(o.floppyRoot_);
    o.fd_ = -1;
  }
  return *this;
}

DosFile::~DosFile() {
  if (isOpen()) (void)close();
}

// Repeats short host reads until n bytes are in or the file ends, so got < n with Ok means end of
// file. After an error, got still tells how many bytes arrived before it.
int DosFile::read(void* buffer, std::size_t n, std::size_t& got) {
  got = 0;
  if (!isOpen()) return doserr::InvalidHandle;
  auto* p = static_cast<char*>(buffer);
  while (got < n) {
    ssize_t r = ::read(fd_, p + got, n - got);
    if (r > 0) {
      got += static_cast<std::size_t>(r);
    } else if (r == 0) {
      break;
    } else if (errno != EINTR) {
      // The host reports EBADF when the handle was opened for writing only.
      return errno == EBADF ? doserr::AccessDenied : doserr::ReadFault;
    }
  }
  return doserr::Ok;
}

int DosFile::write(const void* buffer, std::size_t n, std::size_t& written) {
  written = 0;
  if (!isOpen()) return doserr::InvalidHandle;
  const auto* p = static_cast<const char*>(buffer);
  int result = doserr::Ok;
  const bool full = faults_ != nullptr && faults_->fails(HostCall::Write);
  const std::size_t room = std::min(full ? n / 2 : n, FloppyRoom(fd_, capacity_, floppyRoot_, n));
  while (written < room) {
    ssize_t w = ::write(fd_, p + written, room - written);
    if (w > 0) {
      written += static_cast<std::size_t>(w);
    } else if (w < 0 && errno == EINTR) {
      continue;
    } else {
      if (w < 0 && !DiskFull(errno)) {
        result = errno == EBADF ? doserr::AccessDenied : doserr::WriteFault;
      }
      break;
    }
  }
  if (written > 0) stamp_ = true;
  if (written > 0 && markArchive_) {
    // Without the byte a file reads as archive already.
    if (auto attr = dosimpl::ReadAttrByteFd(fd_); attr && (*attr & dosattr::Archive) == 0) {
      (void)dosimpl::WriteAttrByteFd(fd_, *attr | dosattr::Archive);
    }
    markArchive_ = false;
  }
  return result;
}

// The position counts from the start of the file and may lie past its end; the file does not grow
// until something is written there.
int DosFile::seek(std::int64_t position) {
  if (!isOpen()) return doserr::InvalidHandle;
  if (position < 0) return doserr::InvalidFunction;
  if (lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0) return doserr::InvalidFunction;
  return doserr::Ok;
}

int DosFile::size(std::int64_t& out) const {
  if (!isOpen()) return doserr::InvalidHandle;
  struct stat st {};
  if (fstat(fd_, &st) != 0) return doserr::ReadFault;
  out = st.st_size;
  return doserr::Ok;
}

// The file ends at the current position afterwards: a longer file is cut, a shorter one is
// extended with zeros.
int DosFile::truncateHere() {
  if (!isOpen()) return doserr::InvalidHandle;
  off_t pos = lseek(fd_, 0, SEEK_CUR);
  if (pos < 0 || ftruncate(fd_, pos) != 0) {
    // A handle not open for writing gives EINVAL or EBADF, which DOS reports as access denied.
    return errno == EINVAL || errno == EBADF ? doserr::AccessDenied : doserr::WriteFault;
  }
  return doserr::Ok;
}

void DosFile::discard() {
  if (!isOpen()) return;
  (void)::close(fd_);
  fd_ = -1;
  markArchive_ = false;
  stamp_ = false;
}

int DosFile::close() {
  if (!isOpen()) return doserr::InvalidHandle;
  const bool fault = faults_ != nullptr && faults_->fails(HostCall::Close);
  if (stamp_) StampTime(fd_, clock_);
  stamp_ = false;
  int r = ::close(fd_);
  int err = errno;
  if (fault) {
    r = -1;
    err = EIO;
  }
  fd_ = -1;
  markArchive_ = false;
  // Linux releases the descriptor even when close is interrupted.
  return (r != 0 && err != EINTR) ? doserr::WriteFault : doserr::Ok;
}

DosFile Dos::fileOn(int fd, const DriveMapping& drive) {
  DosFile f;
  f.fd_ = fd;
  f.faults_ = &faults;
  f.clock_ = clock_;
  if (drive.capacity) {
    f.capacity_ = *drive.capacity;
    f.floppyRoot_ = drive.hostRoot;
  }
  return f;
}

int Dos::open(std::string_view path, OpenMode mode, DosFile& file) {
  Target t;
  if (int err = locate(path, false, t)) return err;
  if (!t.found()) return doserr::FileNotFound;
  if (t.entry.isDir) return doserr::AccessDenied;
  bool writing = mode != OpenMode::Read;
  if (writing && (t.readOnlyDrive() || (attributesOf(t.host, t.entry) & dosattr::ReadOnly))) {
    return doserr::AccessDenied;
  }
  constexpr int kFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};
  int fd = -1;
  if (int err = OpenRegular(t.host, kFlags[static_cast<int>(mode)], fd)) {
    return dosimpl::DosErrorOf(err, doserr::AccessDenied);
  }
  DosFile f = fileOn(fd, *t.mapping);
  if (writing) {
    f.markArchive_ = true;
    // Where the attributes live in memory, writing marks the file at once.
    if (auto it = attrMemory_.find({t.entry.dev, t.entry.ino}); it != attrMemory_.end()) {
      it->second |= dosattr::Archive;
    }
  }
  file = std::move(f);
  return doserr::Ok;
}

int Dos::create(std::string_view path, DosFile& file) {
  Target t;
  if (int err = locate(path, false, t)) return err;
  if (t.state == dosimpl::Lookup::Blocked || t.isRoot()) return doserr::AccessDenied;
  if (t.readOnlyDrive()) return doserr::AccessDenied;
  if (t.found() && (t.entry.isDir || (attributesOf(t.host, t.entry) & dosattr::ReadOnly) != 0)) {
    return doserr::AccessDenied;
  }
  int fd = -1;
  if (int err = OpenRegular(t.host, O_RDWR | O_CREAT | O_TRUNC, fd)) {
    return dosimpl::DosErrorOf(err, doserr::AccessDenied);
  }
  dosimpl::MarkCreated(fd, attrMemory_);
  file = fileOn(fd, *t.mapping);
  file.stamp_ = true;
  return doserr::Ok;
}

int Dos::createNew(std::string_view path, DosFile& file) {
  Target t;
  if (int err = locate(path, false, t)) return err;
  if (t.isRoot() || t.found() || t.state == dosimpl::Lookup::Blocked) {
    return doserr::FileExists;
  }
  if (t.readOnlyDrive()) return doserr::AccessDenied;
  int fd = -1;
  if (int err = OpenRegular(t.host, O_RDWR | O_CREAT | O_EXCL, fd)) {
    return err == EEXIST ? doserr::FileExists : dosimpl::DosErrorOf(err, doserr::AccessDenied);
  }
  dosimpl::MarkCreated(fd, attrMemory_);
  file = fileOn(fd, *t.mapping);
  file.stamp_ = true;
  return doserr::Ok;
}

}  // namespace brixel::platform
