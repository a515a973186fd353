// DOS attributes of host entries. Read-only, hidden, system and archive live in one byte of
// user.DOSATTRIB (for the run only where the filesystem has no extended attributes); a file
// its owner cannot write is read-only too, and setting read-only clears the write bits so
// that the host agrees.
#include <sys/stat.h>

#include <string>

#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace brixel::platform {

using dosimpl::kStoredBits;

std::uint8_t Dos::attributesOf(const std::string& host, const dosimpl::HostEntry& e) const {
  std::optional<std::uint8_t> stored;
  if (auto it = attrMemory_.find({e.dev, e.ino}); it != attrMemory_.end()) {
    stored = it->second;
  } else {
    bool unsupported = false;
    stored = dosimpl::ReadAttrByte(host, unsupported);
  }
  if (e.isDir) return dosattr::Directory | (stored.value_or(0) & kStoredBits);
  std::uint8_t a = stored.value_or(dosimpl::kDefaultFileAttr) & kStoredBits;
  if ((e.mode & S_IWUSR) == 0) a |= dosattr::ReadOnly;
  return a;
}

void Dos::storeAttributes(const std::string& host, const dosimpl::HostEntry& e, std::uint8_t attr) {
  attr &= kStoredBits;
  if (dosimpl::WriteAttrByte(host, attr)) {
    attrMemory_.erase({e.dev, e.ino});
  } else {
    attrMemory_[{e.dev, e.ino}] = attr;
  }
}

void Dos::forgetAttributes(const dosimpl::HostEntry& e) {
  attrMemory_.erase({e.dev, e.ino});
}

int Dos::getAttributes(std::string_view path, std::uint8_t& attr) const {
  Target t;
  if (int err = locate(path, false, t)) return err;
  if (t.isRoot()) return doserr::PathNotFound;  // a root has no directory entry
  if (!t.found()) return doserr::FileNotFound;
  attr = attributesOf(t.host, t.entry);
  return doserr::Ok;
}

int Dos::setAttributes(std::string_view path, std::uint8_t attr) {
  Target t;
  if (int err = locate(path, false, t)) return err;
  if (t.isRoot()) return doserr::PathNotFound;
  if (!t.found()) return doserr::FileNotFound;
  if (t.readOnlyDrive()) return doserr::AccessDenied;
  // The volume and directory bits belong to the entry's kind and cannot be set.
  if ((attr & dosattr::Volume) != 0) return doserr::AccessDenied;
  if ((attr & dosattr::Directory) != 0 && !t.entry.isDir) return doserr::AccessDenied;
  storeAttributes(t.host, t.entry, attr);
  if (t.entry.isDir) return doserr::Ok;
  mode_t mode = t.entry.mode & 07777;
  bool readOnly = (attr & dosattr::ReadOnly) != 0;
  mode_t want = readOnly ? (mode & ~static_cast<mode_t>(0222)) : (mode | S_IWUSR);
  if (want != mode && chmod(t.host.c_str(), want) != 0 && !readOnly) {
    return doserr::AccessDenied;
  }
  return doserr::Ok;
}

}  // namespace brixel::platform
