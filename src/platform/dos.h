#pragma once
// The emulated DOS: drive letters mapped onto host folders, 8.3 names, find-first/next with
// DOS's attribute rules and DOS order (creation order), attributes, files with DOS error
// codes, the current directory of every drive, free space, the environment block.
//
// Paths are DOS paths: "C:\DIR\NAME.EXT", "NAME.EXT", "..\X", "D:", "\ROOT"; '/' is taken
// as '\' like DOS does. Every call returns a DOS error code (0 = done) unless it says else:
// InvalidDrive for an unmapped letter, PathNotFound for a part that is no DOS name, for a
// directory over 66 characters with its drive or a file path over 79 (once "." and ".." are
// resolved). Name parts longer than 8.3 are cut to 8.3.
//
// A host entry is visible only under a valid 8.3 name that no other entry of its folder
// spells in another case, and not when it is a link leading outside its drive's folder; it is
// listed in upper case, looked up ignoring case, and new entries are made as DOS spells them.
// A name the host uses for something DOS cannot see (case twins, pipes, broken links, links
// out of the drive) is refused for new entries (AccessDenied).
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/devices.h"
#include "platform/dos_faults.h"

namespace brixel::platform {

namespace dosimpl {
struct HostEntry;
// Attributes kept for the run where the filesystem has no extended attributes:
// (device, inode) -> attribute byte.
using AttrMemory = std::map<std::pair<std::uint64_t, std::uint64_t>, std::uint8_t>;
// The names of a host folder as last read, and the folder's stamps then: while they are
// unchanged, a lookup needs no new read of the folder (dos_host.cpp).
struct FolderNames {
  std::uint64_t dev = 0, ino = 0;
  std::int64_t mtimeSec = 0, ctimeSec = 0;
  std::uint32_t mtimeNsec = 0, ctimeNsec = 0;
  // Read long enough after the folder's last change that a change since must show in its
  // stamps (they are only as fine as the filesystem's clock).
  bool reusable = false;
  // Some name is one of the layer's temporary files (dos_replace.cpp).
  bool holdsTemporaries = false;
  std::vector<std::string> names;    // as the host spells them, in readdir order
  std::vector<unsigned char> kinds;  // their dirent types
  // Upper-case spelling -> index in names; kSpelledTwice when more than one name spells it.
  std::unordered_map<std::string, std::size_t> byUpper;
  static constexpr std::size_t kSpelledTwice = static_cast<std::size_t>(-1);
};
using FolderIndex = std::map<std::string, FolderNames, std::less<>>;
}  // namespace dosimpl

namespace doserr {
inline constexpr int Ok = 0;
inline constexpr int InvalidFunction = 1;
inline constexpr int FileNotFound = 2;
inline constexpr int PathNotFound = 3;
inline constexpr int TooManyOpenFiles = 4;
inline constexpr int AccessDenied = 5;
inline constexpr int InvalidHandle = 6;
inline constexpr int InvalidDrive = 15;
inline constexpr int CurrentDirectory = 16;  // removing the current directory
inline constexpr int NotSameDevice = 17;
inline constexpr int NoMoreFiles = 18;
inline constexpr int WriteProtected = 19;
inline constexpr int NotReady = 21;
inline constexpr int WriteFault = 29;
inline constexpr int ReadFault = 30;
inline constexpr int FileExists = 80;
}  // namespace doserr

namespace dosattr {
inline constexpr std::uint8_t ReadOnly = 0x01;
inline constexpr std::uint8_t Hidden = 0x02;
inline constexpr std::uint8_t System = 0x04;
inline constexpr std::uint8_t Volume = 0x08;
inline constexpr std::uint8_t Directory = 0x10;
inline constexpr std::uint8_t Archive = 0x20;
inline constexpr std::uint8_t AnyFile = 0x3F;
}  // namespace dosattr

inline constexpr std::size_t kMaxDosPath = 66;      // a directory: drive, colon and 64 characters
inline constexpr std::size_t kMaxDosFilePath = 79;  // such a directory, '\' and an 8.3 name
inline constexpr std::int32_t kMaxDosSize = 2147483647;

struct DriveMapping {
  char letter = 'C';                     // 'A'..'Z'
  std::string hostRoot;                  // absolute host folder
  std::optional<std::int64_t> capacity;  // bytes; an emulated floppy reports at most this free
  bool readOnly = false;
};

// One entry found by find-first/next.
struct SearchRec {
  std::string name;  // as DOS spells it: "NAME.EXT", "NAME", ".", ".."
  std::uint8_t attr = 0;
  std::int32_t size = 0;
  std::uint32_t time = 0;  // packed: date in the high word, time in the low word
};

// The state a find-next continues from.
struct FindSearch {
  std::vector<SearchRec> matches;
  std::size_t next = 0;
};

enum class OpenMode : std::uint8_t { Read, Write, ReadWrite };

class DosFile {
 public:
  DosFile() = default;
  DosFile(DosFile&& o) noexcept;
  DosFile& operator=(DosFile&& o) noexcept;
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;
  ~DosFile();

  bool isOpen() const { return fd_ >= 0; }
  int read(void* buffer, std::size_t n, std::size_t& got);
  int write(const void* buffer, std::size_t n, std::size_t& written);
  int seek(std::int64_t position);
  int size(std::int64_t& out) const;
  int truncateHere();
  int close();
  // The host descriptor, for the layer's own use (the editor's block reads).
  int hostDescriptor() const { return fd_; }

 private:
  friend class Dos;
  friend class FileReplacement;
  // Closes the descriptor of a file that is given up: no fault plan, no time stamp.
  void discard();
  int fd_ = -1;
  bool markArchive_ = false;      // the first write sets the archive bit, as DOS does
  HostFaults* faults_ = nullptr;  // the plan of the Dos that opened it
  // The DOS clock of the Dos that opened it; a file made or written gets its time at close.
  const Clock* clock_ = nullptr;
  bool stamp_ = false;
  // On an emulated floppy: its capacity (-1 elsewhere) and folder, whose files' bytes count
  // against it, so a write past the capacity is short as on a full disk.
  std::int64_t capacity_ = -1;
  std::string floppyRoot_;
};

class Dos;

// A file written whole in place of another, or as a new one. The bytes go to a temporary
// file beside the target under a host name DOS cannot show, so that no listing shows it and
// no DOS name is taken from the user; commit puts it in the target's place in one step after
// a good close, and until then the old file stands byte for byte. A file reached through a
// link inside its drive is replaced where the link points. Whatever ends without a commit
// (an abandon, the destructor) takes the temporary away; one that a killed process left is
// swept when its folder is next searched or written.
//
//   FileReplacement r;
//   if (dos.replace("C:\\SUB\\A.DWG", r) != doserr::Ok) ... // could not be created
//   r.file().write(...);                             // a short write: r.abandon()
//   if (r.commit() != doserr::Ok) ...                // the old file is as it was
class FileReplacement {
 public:
  FileReplacement() = default;
  FileReplacement(FileReplacement&& o) noexcept;
  FileReplacement& operator=(FileReplacement&& o) noexcept;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement() { abandon(); }

  // Where the new bytes go.
  DosFile& file() { return file_; }
  // Started and neither committed nor abandoned.
  bool pending() const { return !hostTemp_.empty(); }
  // Closes the file and puts it in place. With backup (a DOS path on the same drive) the
  // file replaced takes that name first, in place of what it held; a failure on the way
  // leaves the target and the backup as they were. Ok, or the DOS error of the close
  // (WriteFault) or of a step into place; the temporary is gone either way.
  int commit(std::string_view backup = {});
  // Closes the file and takes the temporary away; the target stays as it was.
  void abandon();

 private:
  friend class Dos;
  Dos* dos_ = nullptr;
  DosFile file_;
  std::string hostTemp_;    // the temporary file
  std::string hostTarget_;  // the file it replaces (where a link leads), or the new file
};

class Dos {
 public:
  // --- Drives ---------------------------------------------------------------------------
  // BRIXEL_DRIVES ("C=/home/me/cad;D=/srv/dwg;A=/tmp/fd,1440K"), else C: = hostStartDir;
  // Z: = programDir (read-only). A child program finds its parent's mapping and current
  // directories in BRIXEL_DOS_STATE and takes them over. The current drive and directory
  // come from hostStartDir when it lies on a drive (else C:\).
  void configure(const std::string& hostStartDir, const std::string& programDir);
  void mapDrive(DriveMapping m);
  void clearDrives();
  const std::vector<DriveMapping>& drives() const { return drives_; }
  bool driveExists(char letter) const;
  // What configure() could not use (a malformed BRIXEL_DRIVES entry); "" when all was fine.
  const std::string& configureError() const { return configureError_; }
  // Whether configure() took the drive state a parent program handed on: the program was
  // started by another one, on whose terminal it runs.
  bool startedByParent() const { return startedByParent_; }

  char currentDrive() const { return currentDrive_; }
  // NotReady when the drive's folder is missing (a floppy drive without its disk).
  int setCurrentDrive(char letter);
  // "C:\PATH" ("C:\" at a root) of drive letter, or of the current drive when 0.
  int currentDirectory(char letter, std::string& out) const;
  // A path with a drive changes the drive too; "X:" alone selects the drive.
  int changeDirectory(std::string_view path);

  // --- Names ------------------------------------------------------------------------------
  // Full DOS path: drive, colon, path from the root, "." and ".." resolved, upper case,
  // name parts cut to 8.3. PathNotFound when it cannot name anything on a mapped drive.
  int fullPath(std::string_view path, std::string& out) const;
  // The host path an existing (or, for the last part, a new) DOS path stands for.
  int hostPath(std::string_view path, std::string& out) const;
  // The DOS path a host path stands for ("" when it lies on no drive).
  std::string dosPathOf(const std::string& hostPath) const;
  // Why a host folder has no DOS path: outside every drive, too deep, or a name DOS cannot show.
  std::string whyNoDosPath(const std::string& hostDir) const;

  // --- Directory search -------------------------------------------------------------------
  int findFirst(std::string_view pathAndMask, std::uint8_t searchAttr, SearchRec& rec,
                FindSearch& state) const;
  // Find-first that delivers directories only (as a search with the directory bit, less its
  // files): nothing is read of a file but its directory entry.
  int findDirectories(std::string_view pathAndMask, std::uint8_t searchAttr, SearchRec& rec,
                      FindSearch& state) const;
  int findNext(FindSearch& state, SearchRec& rec) const;

  // --- Attributes ----------------------------------------------------------------------------
  // Files read 20h unless set; read-only also when the owner cannot write the host file;
  // directories read 10h plus what was set. Setting read-only clears the host's write bits
  // (clearing it gives the owner's back); volume and directory bits cannot be set.
  int getAttributes(std::string_view path, std::uint8_t& attr) const;
  int setAttributes(std::string_view path, std::uint8_t attr);

  // --- Files and directories -----------------------------------------------------------------
  // Every change is refused (AccessDenied) on a read-only drive and for a read-only file,
  // whoever runs the program.
  int open(std::string_view path, OpenMode mode, DosFile& file);
  int create(std::string_view path, DosFile& file);     // truncates; new files get attribute 20h
  int createNew(std::string_view path, DosFile& file);  // FileExists when it exists
  // Starts writing a file in place of path (FileReplacement). AccessDenied for a directory,
  // a read-only file or drive, a root, or a name the host uses for something DOS cannot
  // see; else what creating a file there gives.
  int replace(std::string_view path, FileReplacement& out);
  int makeDirectory(std::string_view path);
  int removeDirectory(std::string_view path);
  int rename(std::string_view from, std::string_view to);  // never replaces, never crosses drives
  int erase(std::string_view path);
  // Two DOS paths naming one host file (two spellings, or two drives over one folder).
  bool sameFile(std::string_view a, std::string_view b) const;
  // Free bytes of a drive (0 = current), at most 2,147,483,647; on a drive with a capacity
  // (an emulated floppy) at most the capacity less the bytes of its files. -1 for an
  // invalid drive.
  std::int64_t freeSpace(char letter) const;
  // The same without DOS's 2 GB cap: what can really be written there.
  std::int64_t freeBytes(char letter) const;
  // Sets a file's modification time from a packed DOS date and time.
  int setFileTime(std::string_view path, std::uint32_t packed);

  // --- Environment --------------------------------------------------------------------------
  // NAME=value entries in the order of the block.
  const std::vector<std::string>& environment() const { return environment_; }
  void setEnvironment(std::vector<std::string> entries) { environment_ = std::move(entries); }
  // Looks up upper-cased name + "=" exactly; "" when absent.
  std::string getEnv(std::string_view name) const;
  // The program's own full DOS path, stored after the block (DOS 3.00 and later).
  const std::string& ownPath() const { return ownPath_; }
  void setOwnPath(std::string p) { ownPath_ = std::move(p); }
  int version() const { return 330; }

  // Counts host writes, closes, renames and erases; tests arm it to make one fail.
  HostFaults faults;
  // The DOS clock: files made or written get its date and time (the host's own clock when
  // it is not fixed).
  void useClock(const Clock* clock) { clock_ = clock; }

  // The mapping and current directories, for a child program's environment.
  std::string exportState() const;
  bool importState(std::string_view state);

  // Packed DOS date and time of a host time (local time, 1980..2107).
  static std::uint32_t PackTime(std::int64_t unixSeconds);

 private:
  struct Target;  // a DOS path resolved onto the host (dos_internal.h)
  const DriveMapping* mapping(char letter) const;
  int parse(std::string_view path, bool wildLast, char& drive,
            std::vector<std::string>& parts) const;
  int locate(std::string_view path, bool wildLast, Target& t) const;
  int search(std::string_view pathAndMask, std::uint8_t searchAttr, bool directoriesOnly,
             SearchRec& rec, FindSearch& state) const;
  std::uint8_t attributesOf(const std::string& host, const dosimpl::HostEntry& e) const;
  void storeAttributes(const std::string& host, const dosimpl::HostEntry& e, std::uint8_t attr);
  void forgetAttributes(const dosimpl::HostEntry& e);
  // FileReplacement's steps into place (dos_replace.cpp).
  friend class FileReplacement;
  int putInPlace(FileReplacement& r, std::string_view backup);
  // A DosFile on fd with what every file of the drive carries (fault plan, clock, capacity).
  DosFile fileOn(int fd, const DriveMapping& drive);

  std::vector<DriveMapping> drives_;  // sorted by letter
  // Current directory of every drive, 'A' at index 0: the names below the root.
  std::array<std::vector<std::string>, 26> currentDirs_;
  char currentDrive_ = 'C';
  std::vector<std::string> environment_;
  std::string ownPath_;
  std::string configureError_;
  bool startedByParent_ = false;
  dosimpl::AttrMemory attrMemory_;
  const Clock* clock_ = nullptr;
  std::uint64_t temporaries_ = 0;         // temporary files named so far
  mutable dosimpl::FolderIndex folders_;  // names of the folders looked in lately
};

// Valid DOS 8.3 name (upper-cased already or not): 1..8 characters, optional "." and 1..3.
bool IsValidDosName(std::string_view name);
// DOS wildcard match of an 8.3 name against a mask ("*.DWG", "A?.*", "*.").
bool DosMaskMatches(std::string_view mask, std::string_view name);

}  // namespace brixel::platform
