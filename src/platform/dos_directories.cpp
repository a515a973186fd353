// Directory changes through the emulated DOS: make and remove directories, rename (which
// moves a file within its drive but never replaces an entry or crosses drives), erase.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace brixel::platform {

using dosimpl::Lookup;

namespace {
// rename that fails when the target exists. Filesystems without RENAME_NOREPLACE get the
// same guarantee for files from link + unlink.
int RenameNoReplace(const std::string& from, const std::string& to, bool isDir) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (!isDir) {
    if (link(from.c_str(), to.c_str()) != 0) return errno;
    if (unlink(from.c_str()) != 0) {
      int err = errno;
      (void)unlink(to.c_str());
      return err;
    }
    return 0;
  }
  struct stat st {};
  if (lstat(to.c_str(), &st) == 0) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool IsPrefix(const std::vector<std::string>& prefix, const std::vector<std::string>& path) {
  return prefix.size() <= path.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}
}  // namespace

int Dos::makeDirectory(std::string_view path) {
  Target t;
  if (int err = locate(path, false, t)) return err;
  if (t.isRoot() || t.state != Lookup::Absent) return doserr::AccessDenied;
  if (t.readOnlyDrive()) return doserr::AccessDenied;
  if (t.dosPath().size() > kMaxDosPath) return doserr::PathNotFound;
  if (mkdir(t.host.c_str(), 0777) != 0) {
    return errno == ENOENT ? doserr::PathNotFound
                           : dosimpl::DosErrorOf(errno, doserr::AccessDenied);
  }
  return doserr::Ok;
}

int Dos::removeDirectory(std::string_view path) {
  Target t;
  if (int err = locate(path, false, t)) return err;
  if (!t.found() || !t.entry.isDir) return doserr::PathNotFound;
  if (t.isRoot() || t.readOnlyDrive()) return doserr::AccessDenied;
  if (IsPrefix(t.parts, currentDirs_[t.drive - 'A'])) return doserr::CurrentDirectory;
  if ((attributesOf(t.host, t.entry) & dosattr::ReadOnly) != 0) return doserr::AccessDenied;
  if (rmdir(t.host.c_str()) != 0) return dosimpl::DosErrorOf(errno, doserr::AccessDenied);
  forgetAttributes(t.entry);
  return doserr::Ok;
}

int Dos::rename(std::string_view from, std::string_view to) {
  Target src;
  Target dst;
  if (int err = locate(from, false, src)) return err;
  if (int err = locate(to, false, dst)) {
    // The drive decides first: another letter is another device even when the path is bad.
    return (dst.drive != 0 && dst.drive != src.drive) ? doserr::NotSameDevice : err;
  }
  if (src.drive != dst.drive) return doserr::NotSameDevice;
  if (!src.found()) return doserr::FileNotFound;
  if (src.isRoot() || src.readOnlyDrive()) return doserr::AccessDenied;
  if (!src.entry.isDir && (attributesOf(src.host, src.entry) & dosattr::ReadOnly) != 0) {
    return doserr::AccessDenied;
  }
  // DOS renames a directory in its place only.
  if (src.entry.isDir && (dst.hostDir != src.hostDir || dst.isRoot())) {
    return doserr::AccessDenied;
  }
  // Nor one that holds the drive's current directory, which would then name nothing.
  if (src.entry.isDir && IsPrefix(src.parts, currentDirs_[src.drive - 'A'])) {
    return doserr::AccessDenied;
  }
  if (dst.isRoot() || dst.state != Lookup::Absent) return doserr::AccessDenied;
  if (src.entry.isDir && dst.dosPath().size() > kMaxDosPath) return doserr::PathNotFound;
  if (faults.fails(HostCall::Rename)) return doserr::AccessDenied;
  if (int err = RenameNoReplace(src.host, dst.host, src.entry.isDir)) {
    return dosimpl::DosErrorOf(err, doserr::AccessDenied);
  }
  return doserr::Ok;
}

int Dos::erase(std::string_view path) {
  Target t;
  if (int err = locate(path, false, t)) return err;
  if (!t.found()) return doserr::FileNotFound;
  if (t.entry.isDir || t.readOnlyDrive()) return doserr::AccessDenied;
  if ((attributesOf(t.host, t.entry) & dosattr::ReadOnly) != 0) return doserr::AccessDenied;
  if (faults.fails(HostCall::Erase)) return doserr::AccessDenied;
  if (unlink(t.host.c_str()) != 0) return dosimpl::DosErrorOf(errno, doserr::AccessDenied);
  forgetAttributes(t.entry);
  return doserr::Ok;
}

bool Dos::sameFile(std::string_view a, std::string_view b) const {
  Target ta;
  Target tb;
  if (locate(a, false, ta) != 0 || locate(b, false, tb) != 0) return false;
  return ta.found() && tb.found() && ta.entry.dev == tb.entry.dev && ta.entry.ino == tb.entry.ino;
}

}  // namespace brixel::platform
