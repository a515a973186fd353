#pragma once
// The file selectors' one-line descriptions: for every directory they list, one file
// (LISPFILE.DAT, BLOCKS.DAT or PLOMVERA.DAT) of 55-byte records, a description of up to 40
// characters for each file, read into DescriptionTable at every listing and written back
// whole by the describe screen and the file operations.
//
//   DescriptionStore store{kPrendak};
//   LoadDescriptionFile(store, "C:\\LISP", "*.LSP", state.ListedCount);
//   DescriptionOf(store, "FOO.LSP");
//   SaveDescriptionFile(store, "C:\\LISP");
//
// Between uses the file is read-only and hidden (03h); it is archive (20h) only while it is
// read or written.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "browser/file_limit.h"
#include "browser/selector_state.h"
#include "common/pstring.h"
#include "lispselect/file_programs.h"

namespace brixel::lispselect {

// A directory's listing and its description file hold at most this many entries.
inline constexpr int kMaxDescriptions = browser::kFileTagSlots;

// The record image, the same in memory and on disk.
inline constexpr std::size_t kDescriptionRecordBytes = 55;
namespace recordat {
inline constexpr std::size_t HeaderMark = 0;    // 1 in the header; spare in an entry
inline constexpr std::size_t RecordCount = 1;   // header: entries that follow, 16 bits, low first
inline constexpr std::size_t FileName = 1;      // entry: length byte and up to 12 characters
inline constexpr std::size_t Description = 14;  // entry: length byte and up to 40 characters
}  // namespace recordat
inline constexpr std::size_t kFileNameWidth = 12;
inline constexpr std::size_t kDescriptionTextWidth = 40;

using RecordBytes = std::array<std::uint8_t, kDescriptionRecordBytes>;

struct DescriptionRecord {
  PString<12> FileName;  // as DOS spells it: "FOO.LSP", or "README" without an extension
  PString<40> Description;
};

// Every spare byte (the mark of an entry, the bytes behind a text) is written as zero.
RecordBytes EncodeDescriptionRecord(const DescriptionRecord& record);
RecordBytes EncodeDescriptionHeader(std::uint16_t count);
// Length bytes above a field's width are read as its width.
DescriptionRecord DecodeDescriptionRecord(const RecordBytes& bytes);
std::uint16_t DecodeRecordCount(const RecordBytes& header);

using DescriptionTableSlots = std::array<DescriptionRecord, kMaxDescriptions + 1>;

// The program's description store, living for the whole run. Indexes are 1-based; slot 0 of
// the tables is the header slot.
struct DescriptionStore {
  explicit DescriptionStore(const FileProgram& program)
      : ProgramMask(program.ProgramMask), DescriptionFileName(program.DescriptionFileName) {}
  DescriptionStore(const DescriptionStore&) = delete;
  DescriptionStore& operator=(const DescriptionStore&) = delete;

  std::string_view ProgramMask;          // "*.LSP"
  std::string_view DescriptionFileName;  // "\LISPFILE.DAT"

  // The names of the last listing, in the order DOS found them (1..the caller's count).
  std::array<PString<12>, kMaxDescriptions + 1> ListedNames{};
  // The working descriptions 1..DescriptionCount, the listing's first; copy and move may
  // append records behind them.
  DescriptionTableSlots DescriptionTable{};
  std::uint16_t DescriptionCount = 0;
  // The file as the last load read it (1..DescriptionImageCount).
  DescriptionTableSlots DescriptionImage{};
  std::uint16_t DescriptionImageCount = 0;

  // The records of the file that the last listing lacked (a file of another mask, one listed
  // under another mask, or gone), and the directory they came from. A save of that directory
  // writes them behind the table while their file is still there, so a listing under another
  // mask loses no description.
  std::vector<DescriptionRecord> SetAside;
  PString<80> SetAsideDirectory;
};

// directory (no closing backslash; "C:" for a root) + DescriptionFileName.
std::string DescriptionFilePath(const DescriptionStore& store, std::string_view directory);

// Lists directory\mask with every attribute (3Fh) into ListedNames (count gets their number),
// rebuilds DescriptionTable from the listing with empty descriptions and merges the file's:
// the first record of a name wins. A 326th entry ends the program with the three lines of the
// file limit, unless overLimit is Keep: then the table holds the 325 names NamesWithinLimit
// picks. The file is read as far as whole records go (325 at most), whatever its count says;
// a directory of the file's name gives no descriptions and keeps its attributes. The tag list
// is left alone.
void LoadDescriptionFile(DescriptionStore& store, std::string_view directory, std::string_view mask,
                         std::uint16_t& count,
                         browser::OverLimit overLimit = browser::OverLimit::Stop);

// Writes the header, entries 1..DescriptionCount and behind them the set-aside records of
// directory whose name is a plain file there and not in the table (325 records at most).
// When the cap would leave out set-aside records the user is asked first; a no saves nothing
// and says so. The new file is written under a temporary name and put in place after a good
// close. When the save fails the old file stays as it was, a centred message names the file's
// whole DOS path and waits for a key, and the result is false (also after a no).
bool SaveDescriptionFile(DescriptionStore& store, std::string_view directory);

// The description of fileName in entries 1..DescriptionCount; the last record of that name
// decides, and '' when there is none.
std::string DescriptionOf(const DescriptionStore& store, std::string_view fileName);

// How many records a save of directory would write if the file had no cap: the table's and
// the set-aside ones it keeps behind them.
int RecordsToSaveCount(const DescriptionStore& store, std::string_view directory);

// The describe screen of name in CurrentDirectory: the listing under mask (the browser's, as
// every other load of the listed directory) is loaded, the screen cleared, name centred on row 2,
// "Description ==> " at column 5 of row 5 and the 40-column field at column 22 (black on light
// grey), which only Enter or the left button leave (Esc starts the attempt again from the text
// before it); then the file is saved, also when nothing changed or name is not listed.
void EditFileDescription(DescriptionStore& store, browser::SelectorState& state,
                         std::string_view mask, std::string_view name);

}  // namespace brixel::lispselect
