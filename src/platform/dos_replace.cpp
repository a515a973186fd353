// Writing a file in place of another: the temporary file beside the target under a host name
// DOS cannot show, the step into place once it is whole, and the sweep of temporaries that a
// killed process left. Temporaries carry their process's id, so that a folder's next use can
// tell a stale one from one whose replacement is still under way.
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>

#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace brixel::platform {

namespace {

// Tries at a fresh name before the folder counts as unwritable.
constexpr int kNameTries = 100;

std::string TemporaryName(std::uint64_t serial) {
  return std::string(dosimpl::kTemporaryPrefix) + std::to_string(getpid()) + "." +
         std::to_string(serial);
}

std::string FolderOf(const std::string& hostPath) {
  const std::size_t slash = hostPath.rfind('/');
  return slash == 0 ? "/" : hostPath.substr(0, slash);
}

// The process id a temporary's name carries; 0 for any other name.
pid_t OwnerOf(std::string_view name) {
  if (!name.starts_with(dosimpl::kTemporaryPrefix)) return 0;
  name.remove_prefix(dosimpl::kTemporaryPrefix.size());
  pid_t pid = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), pid);
  return ec == std::errc() && end != name.data() && *end == '.' ? pid : 0;
}

bool ProcessGone(pid_t pid) {
  return kill(pid, 0) != 0 && errno == ESRCH;
}

// Where an existing entry's bytes really are: links followed (the layer saw to it that they
// stay on the drive).
int RealPath(const std::string& host, std::string& out) {
  char real[PATH_MAX];
  if (realpath(host.c_str(), real) == nullptr) return errno;
  out = real;
  return 0;
}

}  // namespace

void dosimpl::SweepStaleTemporaries(const std::string& dir, const FolderNames& names) {
  if (!names.holdsTemporaries) return;
  for (const std::string& name : names.names) {
    const pid_t owner = OwnerOf(name);
    if (owner > 0 && owner != getpid() && ProcessGone(owner)) {
      (void)unlink(HostJoin(dir, name).c_str());
    }
  }
}

FileReplacement::FileReplacement(FileReplacement&& o) noexcept
    : dos_(o.dos_),
      file_(std::move(o.file_)),
      hostTemp_(std::move(o.hostTemp_)),
      hostTarget_(std::move(o.hostTarget_)) {
  o.hostTemp_.clear();
}

FileReplacement& FileReplacement::operator=(FileReplacement&& o) noexcept {
  if (this != &o) {
    abandon();
    dos_ = o.dos_;
    file_ = std::move(o.file_);
    hostTemp_ = std::move(o.hostTemp_);
    hostTarget_ = std::move(o.hostTarget_);
    o.hostTemp_.clear();
  }
  return *this;
}

void FileReplacement::abandon() {
  if (file_.isOpen() && dos_ != nullptr) {
    // Attributes kept in memory must not pass to a later file on the same inode.
    dosimpl::HostEntry e;
    if (dosimpl::StatFd(file_.fd_, e) == 0) dos_->forgetAttributes(e);
  }
  file_.discard();
  if (!hostTemp_.empty()) (void)unlink(hostTemp_.c_str());
  hostTemp_.clear();
}

int FileReplacement::commit(std::string_view backup) {
  if (!pending()) return doserr::InvalidHandle;
  int err = doserr::Ok;
  if (file_.isOpen()) {
    // The bytes reach the disk before the name does, so a crash after the step into place
    // never leaves a short file under the target's name, and an error the disk reports late
    // (a full disk under delayed allocation) fails the replacement instead of the file.
    if (::fsync(file_.fd_) != 0 && errno != EINVAL) err = doserr::WriteFault;
    if (err == doserr::Ok) err = file_.close();
  }
  if (err == doserr::Ok) err = dos_->putInPlace(*this, backup);
  if (err != doserr::Ok) {
    abandon();
    return err;
  }
  hostTemp_.clear();
  return doserr::Ok;
}

int Dos::replace(std::string_view path, FileReplacement& out) {
  out.abandon();
  Target t;
  if (int err = locate(path, false, t)) return err;
  if (t.isRoot() || t.state == dosimpl::Lookup::Blocked || t.readOnlyDrive()) {
    return doserr::AccessDenied;
  }
  std::string target = t.host;
  mode_t mode = 0666;
  if (t.found()) {
    // A directory of the name is the user's: never moved, never entered.
    if (t.entry.isDir || (attributesOf(t.host, t.entry) & dosattr::ReadOnly) != 0) {
      return doserr::AccessDenied;
    }
    if (int err = RealPath(t.host, target)) return dosimpl::DosErrorOf(err, doserr::AccessDenied);
    mode = t.entry.mode & 07777;
  }
  const std::string dir = FolderOf(target);
  dosimpl::SweepStaleTemporaries(folders_, dir);
  std::string temp;
  int fd = -1;
  for (int tries = 0; fd < 0 && tries < kNameTries; ++tries) {
    temp = dosimpl::HostJoin(dir, TemporaryName(++temporaries_));
    fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return dosimpl::DosErrorOf(errno, doserr::AccessDenied);
  // The new file keeps the host permissions of the one it replaces.
  if (t.found()) (void)fchmod(fd, mode);
  dosimpl::MarkCreated(fd, attrMemory_);
  out.dos_ = this;
  out.file_ = fileOn(fd, *t.mapping);
  out.file_.stamp_ = true;
  out.hostTemp_ = std::move(temp);
  out.hostTarget_ = std::move(target);
  return doserr::Ok;
}

int Dos::putInPlace(FileReplacement& r, std::string_view backup) {
  // Every host step into place counts as a rename in the fault plan, so that tests can break
  // each one.
  const auto step = [this](auto&& call) {
    if (faults.fails(HostCall::Rename)) return EACCES;
    return call() == 0 ? 0 : errno;
  };
  const auto fail = [](int err) { return dosimpl::DosErrorOf(err, doserr::AccessDenied); };
  struct stat st {};
  const bool replacing = lstat(r.hostTarget_.c_str(), &st) == 0;
  std::string backupHost;  // where the file replaced goes
  std::string keptBackup;  // the backup it replaces, until the new file stands
  if (!backup.empty() && replacing) {
    Target b;
    if (int err = locate(backup, false, b)) return err;
    if (b.isRoot() || b.state == dosimpl::Lookup::Blocked || b.readOnlyDrive()) {
      return doserr::AccessDenied;
    }
    backupHost = b.host;
    if (b.found()) {
      if (b.entry.isDir || (attributesOf(b.host, b.entry) & dosattr::ReadOnly) != 0) {
        return doserr::AccessDenied;
      }
      if (int err = RealPath(b.host, backupHost)) return fail(err);
    }
    const std::string dir = FolderOf(backupHost);
    if (b.found()) {
      keptBackup = dosimpl::HostJoin(dir, TemporaryName(++temporaries_));
      if (int err = step([&] { return link(backupHost.c_str(), keptBackup.c_str()); })) {
        return fail(err);
      }
    }
    // The file replaced becomes the backup in one step: a second name for it first.
    const std::string second = dosimpl::HostJoin(dir, TemporaryName(++temporaries_));
    int err = step([&] { return link(r.hostTarget_.c_str(), second.c_str()); });
    if (err == 0) err = step([&] { return ::rename(second.c_str(), backupHost.c_str()); });
    (void)unlink(second.c_str());
    if (err != 0) {
      if (!keptBackup.empty()) (void)unlink(keptBackup.c_str());
      return fail(err);
    }
  }
  if (int err = step([&] { return ::rename(r.hostTemp_.c_str(), r.hostTarget_.c_str()); })) {
    if (!keptBackup.empty()) {
      (void)::rename(keptBackup.c_str(), backupHost.c_str());
    } else if (!backupHost.empty()) {
      (void)unlink(backupHost.c_str());
    }
    return fail(err);
  }
  if (!keptBackup.empty()) (void)unlink(keptBackup.c_str());
  return doserr::Ok;
}

}  // namespace brixel::platform
