#pragma once
// Shared pieces of the emulated DOS: 8.3 name handling and the host side (folders read as
// DOS sees them, statx, the attribute byte in user.DOSATTRIB). Only dos*.cpp include this.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos.h"

namespace brixel::platform {
namespace dosimpl {

// --- Names (dos_names.cpp) ----------------------------------------------------------------
char UpperAscii(char c);
std::string UpperAscii(std::string_view s);
// A character DOS allows in a file name.
bool IsDosNameChar(char c);
// One path part as DOS takes it: upper case, base cut to 8 and extension to 3, "NAME." as
// "NAME"; "?" and "*" only when wild. False when it cannot be a DOS name.
bool NormalizeName(std::string_view in, bool wild, std::string& out);
// The 11-character directory-entry form ("NAME    EXT"); "." and ".." keep their dots in
// the name field. False when the text cannot be put in that form.
bool ToEntryForm(std::string_view name, bool wild, std::array<char, 11>& out);
// "C:\A\B" ("C:\" for the root).
std::string JoinDosPath(char drive, const std::vector<std::string>& parts);

// --- Host (dos_host.cpp) --------------------------------------------------------------------
struct HostEntry {
  std::string hostName;  // as the host spells it ("" for a drive's root)
  std::string dosName;   // upper case
  bool isDir = false;
  std::int64_t size = 0;
  std::int64_t mtime = 0;
  bool hasBirth = false;
  std::int64_t birthSec = 0;
  std::uint32_t birthNsec = 0;
  std::uint32_t mode = 0;
  std::uint64_t dev = 0;
  std::uint64_t ino = 0;
};

// Follows symlinks; only regular files and directories count. 0 or an errno value.
int StatHost(const std::string& path, HostEntry& e);
int StatFd(int fd, HostEntry& e);

enum class Lookup : std::uint8_t {
  Found,   // one visible entry
  Absent,  // no host entry of that name in any spelling
  Blocked  // the name is taken on the host by something DOS cannot see (case twins,
           // special files, broken links, links leading out of the drive)
};
// Looks dosName (normalised) up in a host folder of the drive on driveRoot, ignoring case.
// The folder's names come from index while its stamps show it unchanged. 0 or an errno value.
int LookupHost(FolderIndex& index, const std::string& dir, const std::string& driveRoot,
               std::string_view dosName, Lookup& result, HostEntry& e);
// What a listing keeps: names the mask matches, and with directoriesOnly only directories.
struct ListFilter {
  std::string mask = "*.*";
  bool directoriesOnly = false;
};
// The entries of a host folder DOS sees and the filter keeps: valid 8.3 names, unique in any
// spelling, regular files and directories (links followed while they stay on the drive). A
// name left out costs nothing but its directory entry. 0 or an errno value.
int ListHost(FolderIndex& index, const std::string& dir, const std::string& driveRoot,
             const ListFilter& filter, std::vector<HostEntry>& out);

// What the layer asked of the host, counted for the tests of what a search costs.
struct HostCallCounts {
  std::size_t folderReads = 0;  // opendir and the readdir that follows
  std::size_t stats = 0;        // statx, also of folders to see whether they changed
  std::size_t attrReads = 0;    // getxattr of user.DOSATTRIB
};
HostCallCounts& HostCalls();

// user.DOSATTRIB: nullopt when absent; unsupported set when the filesystem has none.
std::optional<std::uint8_t> ReadAttrByte(const std::string& path, bool& unsupported);
bool WriteAttrByte(const std::string& path, std::uint8_t attr);
bool WriteAttrByteFd(int fd, std::uint8_t attr);
std::optional<std::uint8_t> ReadAttrByteFd(int fd);

std::string HostJoin(const std::string& dir, const std::string& name);

// errno -> DOS error number for a path operation (fallback for the rest).
int DosErrorOf(int err, int fallback);
// A folder on the way that cannot be read: out of handles, else "path not found".
int WalkError(int err);

// Bytes of every regular file under a host folder, subfolders and names DOS cannot see
// included; links are not followed (dos_space.cpp).
std::int64_t BytesUnder(const std::string& root);

// --- Environment and state (dos_environment.cpp, dos_state.cpp) --------------------------
inline constexpr std::string_view kComspec = "Z:\\COMMAND.COM";
// The host environment as a DOS block: PATH from BRIXEL_PATH (default "Z:\"), COMSPEC the
// layer's own interpreter.
std::vector<std::string> DosEnvironmentFromHost(char** env);
// A byte size with an optional K or M suffix ("1440K").
std::optional<std::int64_t> ParseCapacity(std::string_view text);

// A file made through DOS reads 20h (dos_files.cpp).
void MarkCreated(int fd, AttrMemory& memory);

// Seconds since the epoch of a local date and time (dos_time.cpp).
std::int64_t LocalSeconds(const DateTime& t);

// --- Temporary files of a replacement (dos_replace.cpp) ---------------------------------
// Their host names start so; no DOS name can (a name part never starts with a dot).
inline constexpr std::string_view kTemporaryPrefix = ".brixel-tmp.";
// Takes away the temporary files in a folder whose process has ended (names: see
// kTemporaryPrefix); those of live processes stay.
void SweepStaleTemporaries(const std::string& dir, const FolderNames& names);
// The same for a folder looked up through the index (nothing is read while it holds none).
void SweepStaleTemporaries(FolderIndex& index, const std::string& dir);

// A normal file read as DOS: archive only.
inline constexpr std::uint8_t kDefaultFileAttr = dosattr::Archive;
// Bits the attribute byte keeps (directory and volume come from the entry itself).
inline constexpr std::uint8_t kStoredBits =
    dosattr::ReadOnly | dosattr::Hidden | dosattr::System | dosattr::Archive;

}  // namespace dosimpl

struct Dos::Target {
  char drive = 0;
  std::vector<std::string> parts;  // the full DOS path below the root
  const DriveMapping* mapping = nullptr;
  std::string hostDir;  // host folder holding the last part (the root itself for the root)
  dosimpl::Lookup state = dosimpl::Lookup::Absent;
  dosimpl::HostEntry entry;  // when Found (the root folder for the root)
  std::string host;          // the entry's host path, or where a new entry would go

  bool isRoot() const { return parts.empty(); }
  bool found() const { return state == dosimpl::Lookup::Found; }
  bool readOnlyDrive() const { return mapping != nullptr && mapping->readOnly; }
  std::string dosPath() const { return dosimpl::JoinDosPath(drive, parts); }
};

}  // namespace brixel::platform
