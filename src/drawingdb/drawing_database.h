#pragma once
// drawingdb/: KORVEN's and MASTIL's drawing database: records, forms, search, report.
// The drawing database of the listed directory: DRAWINGS.DAT read into the drawing table at
// every listing and written back whole by the forms and the file operations.
//
// The counts live in the selector's state (ListedCount, DrawingCount, TagCount); the tables
// live here. Every index into the tables is kept within 0..90.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "browser/file_limit.h"
#include "browser/selector_state.h"
#include "common/pstring.h"
#include "drawingdb/drawing_record.h"

namespace brixel::drawingdb {

inline constexpr int kMaxDrawings = 90;
inline constexpr std::string_view kDatabaseName = "DRAWINGS.DAT";
// What a save that cannot keep every stored record would lose.
inline constexpr std::string_view kLostRecordsText = "descriptions of files not listed";

struct DrawingDatabase {
  // Names of the last listing, 1..ListedCount, in DOS order.
  std::array<PString<12>, kMaxDrawings + 1> ListedNames{};
  // Entries 1..DrawingCount are the working records; entry 0 is the header slot.
  std::array<DrawingRecord, kMaxDrawings + 1> DrawingTable{};
  // The file as the last load read it (1..FileImageCount); afterwards scratch storage of the
  // field-value lists.
  std::array<DrawingRecord, kMaxDrawings + 1> FileImage{};
  std::int8_t FileImageCount = 0;
  // Values each field's value list keeps in FileImage, by Field.
  std::array<std::int8_t, kFieldCount> ValueListCounts{};
  // The directory the last load listed: the table describes it and no other.
  PString<80> TableDirectory;
  // Records whose save was refused or failed, by directory (upper case), kept for the run:
  // every load of that directory lays them over the file's and the next good save writes them.
  std::map<std::string, std::vector<DrawingRecord>, std::less<>> Unsaved;
};

// Entry i of a table, with i kept within 0..90.
DrawingRecord& TableEntry(std::array<DrawingRecord, kMaxDrawings + 1>& table, int i);
const DrawingRecord& TableEntry(const std::array<DrawingRecord, kMaxDrawings + 1>& table, int i);

// Entries in use, 0..90, whatever DrawingCount holds.
int DrawingsInUse(const browser::SelectorState& state);

// Whether the table is that of directory (as the last load spelled it, in any case).
bool TableIsOf(const DrawingDatabase& db, std::string_view directory);

// directory (no closing backslash, "C:" for a root) + "\DRAWINGS.DAT".
std::string DatabasePath(std::string_view directory, std::string_view name = kDatabaseName);

// Lists directory\mask with every attribute (3Fh) into ListedNames, rebuilds the drawing
// table from the listing, merges the file's records into it (the first record of a name
// wins) and empties the tag list. A 91st entry ends the program with the three lines of the
// file limit, unless overLimit is Keep: then the table holds the 90 names NamesWithinLimit
// picks. A file shorter than its count says, or with a count above 90, is read as far as
// whole records go.
void LoadDrawingDatabase(browser::SelectorState& state, DrawingDatabase& db,
                         std::string_view directory, std::string_view mask,
                         browser::OverLimit overLimit = browser::OverLimit::Stop);

// Writes the header and entries 1..DrawingCount to directory\DRAWINGS.DAT, followed by the
// records of the file on disk whose name the table lacks and whose file is still in the
// directory (90 records at most). When some of those would not fit, the user is asked first;
// a no writes nothing and says so. The new file replaces the old only after a good close; a
// failure leaves the old file as it was and shows the failure screen. Either way the table
// stays as it is, its records are kept in Unsaved for the run, and the screen is left
// cleared. True when the file was written.
bool SaveDrawingDatabase(const browser::SelectorState& state, DrawingDatabase& db,
                         std::string_view directory);

// How many records a save to directory would hold were there no cut at 90: the table's and
// those it keeps from the file for unlisted files.
int SavedRecordCount(const browser::SelectorState& state, const DrawingDatabase& db,
                     std::string_view directory);

}  // namespace brixel::drawingdb
