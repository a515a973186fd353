#include "drawingdb/drawing_database.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "browser/file_limit.h"
#include "kit/cap_question.h"
#include "kit/file_replace.h"
#include "kit/message_screen.h"
#include "kit/strings.h"
#include "platform/machine.h"
#include "platform/runtime.h"

namespace brixel::drawingdb {
namespace {

using Table = std::array<DrawingRecord, kMaxDrawings + 1>;

platform::Dos& dos() {
  return platform::pc().dos;
}

// The records of a database file, as far as whole records go and at most 90. A file that
// cannot be opened gives none; a DOS read error ends the program. The file is opened as
// archive and left read-only and hidden again, whoever reads it: a save's count of what it
// would write reads it too, and may end without writing.
std::vector<DrawingRecord> ReadDatabaseFile(const std::string& path) {
  std::vector<DrawingRecord> records;
  dos().setAttributes(path, platform::dosattr::Archive);
  platform::DosFile file;
  if (dos().open(path, platform::OpenMode::Read, file) != platform::doserr::Ok) return records;
  RecordImage image{};
  std::size_t got = 0;
  auto readRecord = [&]() {
    const int err = file.read(image.data(), image.size(), got);
    if (err != platform::doserr::Ok) {
      file.close();
      platform::RunError(err);
    }
    return got == image.size();
  };
  if (readRecord()) {
    const int count = std::min<int>(DecodeHeader(image).RecordCount, kMaxDrawings);
    for (int i = 0; i < count && readRecord(); ++i) records.push_back(DecodeRecord(image));
  }
  file.close();
  dos().setAttributes(path, platform::dosattr::ReadOnly | platform::dosattr::Hidden);
  return records;
}

// Names of every entry of a directory, as DOS spells them.
std::set<std::string, std::less<>> NamesInDirectory(std::string_view directory) {
  std::set<std::string, std::less<>> names;
  platform::SearchRec rec;
  platform::FindSearch search;
  const std::string pattern = std::string(directory) + "\\*.*";
  for (int err = dos().findFirst(pattern, platform::dosattr::AnyFile, rec, search);
       err == platform::doserr::Ok; err = dos().findNext(search, rec)) {
    names.insert(rec.name);
  }
  return names;
}

// What a save writes: the table, then the records of other files still present that an
// earlier save could not write and those of the file, as many as the file's count can hold;
// lost counts the kept records past it.
struct SaveRecords {
  std::vector<RecordImage> images;
  int lost = 0;
};

SaveRecords RecordsToSave(const browser::SelectorState& state, const DrawingDatabase& db,
                          std::string_view directory) {
  SaveRecords out;
  std::set<std::string, std::less<>> written;
  const int count = DrawingsInUse(state);
  for (int i = 1; i <= count; ++i) {
    const DrawingRecord& r = TableEntry(db.DrawingTable, i);
    out.images.push_back(EncodeRecord(r));
    written.insert(r.FileName.str());
  }
  std::vector<DrawingRecord> kept;
  if (const auto it = db.Unsaved.find(kit::UpperCaseText(directory)); it != db.Unsaved.end()) {
    kept = it->second;
  }
  const std::vector<DrawingRecord> onDisk = ReadDatabaseFile(DatabasePath(directory));
  kept.insert(kept.end(), onDisk.begin(), onDisk.end());
  if (kept.empty()) return out;
  const auto present = NamesInDirectory(directory);
  for (const DrawingRecord& r : kept) {
    const std::string name = r.FileName.str();
    if (written.contains(name) || !present.contains(name)) continue;
    written.insert(name);
    if (out.images.size() >= static_cast<std::size_t>(kMaxDrawings)) {
      ++out.lost;
    } else {
      out.images.push_back(EncodeRecord(r));
    }
  }
  return out;
}

// Tells the user; the old file stands as it was.
bool SaveFailed(const std::string& shownPath) {
  kit::ShowFailureScreen("The data base could not be written:", shownPath);
  platform::pc().console.clearScreen();
  return false;
}

}  // namespace

DrawingRecord& TableEntry(Table& table, int i) {
  return table[static_cast<std::size_t>(std::clamp(i, 0, kMaxDrawings))];
}

const DrawingRecord& TableEntry(const Table& table, int i) {
  return table[static_cast<std::size_t>(std::clamp(i, 0, kMaxDrawings))];
}

int DrawingsInUse(const browser::SelectorState& state) {
  return std::clamp<int>(state.DrawingCount, 0, kMaxDrawings);
}

bool TableIsOf(const DrawingDatabase& db, std::string_view directory) {
  return std::ranges::equal(db.TableDirectory.view(), directory, [](char a, char b) {
    return kit::UpperCaseChar(a) == kit::UpperCaseChar(b);
  });
}

std::string DatabasePath(std::string_view directory, std::string_view name) {
  return std::string(directory) + "\\" + std::string(name);
}

void LoadDrawingDatabase(browser::SelectorState& state, DrawingDatabase& db,
                         std::string_view directory, std::string_view mask,
                         browser::OverLimit overLimit) {
  state.TagCount = 0;
  state.ListedCount = 0;
  state.DrawingCount = 0;
  db.FileImageCount = 0;
  db.TableDirectory = directory;

  std::vector<std::string> names = browser::ListedEntries(directory, mask);
  const bool pastLimit = names.size() > static_cast<std::size_t>(kMaxDrawings);
  if (pastLimit && overLimit == browser::OverLimit::Stop) browser::StopTooManyFiles(kMaxDrawings);

  const std::string path = DatabasePath(directory);
  const std::vector<DrawingRecord> onDisk = ReadDatabaseFile(path);
  const auto unsaved = db.Unsaved.find(kit::UpperCaseText(directory));
  if (pastLimit) {
    names = browser::NamesWithinLimit(names, kMaxDrawings, [&](std::string_view name) {
      const auto named = [name](const DrawingRecord& r) { return r.FileName.view() == name; };
      return std::ranges::any_of(onDisk, named) ||
             (unsaved != db.Unsaved.end() && std::ranges::any_of(unsaved->second, named));
    });
  }
  const int count = static_cast<int>(names.size());
  for (int i = 1; i <= count; ++i) {
    db.ListedNames[static_cast<std::size_t>(i)] = names[static_cast<std::size_t>(i - 1)];
    TableEntry(db.DrawingTable, i) = EmptyRecord(db.ListedNames[static_cast<std::size_t>(i)]);
  }
  state.ListedCount = static_cast<std::uint16_t>(count);
  state.DrawingCount = static_cast<std::int8_t>(count);

  for (std::size_t j = 0; j < onDisk.size(); ++j) db.FileImage[j + 1] = onDisk[j];
  db.FileImageCount = static_cast<std::int8_t>(onDisk.size());

  for (int i = 1; i <= count; ++i) {
    DrawingRecord& entry = TableEntry(db.DrawingTable, i);
    for (int j = 1; j <= db.FileImageCount; ++j) {
      const DrawingRecord& stored = TableEntry(db.FileImage, j);
      if (stored.FileName == entry.FileName) {
        CopyFields(stored, entry);
        break;
      }
    }
  }
  // Records whose save did not go through come back over the file's.
  if (unsaved != db.Unsaved.end()) {
    for (int i = 1; i <= count; ++i) {
      DrawingRecord& entry = TableEntry(db.DrawingTable, i);
      for (const DrawingRecord& r : unsaved->second) {
        if (r.FileName == entry.FileName) {
          CopyFields(r, entry);
          break;
        }
      }
    }
  }
  dos().setAttributes(path, platform::dosattr::ReadOnly | platform::dosattr::Hidden);
}

namespace {

// The save itself; false when the user kept the file or it could not be written.
bool WriteDrawingDatabase(const browser::SelectorState& state, const DrawingDatabase& db,
                          std::string_view directory) {
  const std::string path = DatabasePath(directory);
  std::string shownPath = path;
  dos().fullPath(path, shownPath);

  const SaveRecords records = RecordsToSave(state, db, directory);
  // No stored record of an existing file goes without the user's say.
  if (records.lost > 0 && !kit::AskSaveAnyway(records.lost, kLostRecordsText)) {
    kit::ShowNotSaved(shownPath);
    platform::pc().console.clearScreen();
    return false;
  }
  DrawingDatabaseHeader header;
  header.RecordCount = static_cast<std::uint16_t>(records.images.size());
  std::string bytes;
  bytes.reserve((records.images.size() + 1) * kRecordBytes);
  const auto append = [&bytes](const RecordImage& image) {
    bytes.append(reinterpret_cast<const char*>(image.data()), image.size());
  };
  append(EncodeHeader(header));
  for (const RecordImage& image : records.images) append(image);
  // A directory of the database's name is the user's: DOS cannot create the file over it.
  if (!kit::ReplaceRecordFile(path, bytes)) return SaveFailed(shownPath);
  return true;
}

// The records a save could not write stay for the run: the table's, then those kept before.
void KeepUnsaved(const browser::SelectorState& state, DrawingDatabase& db,
                 std::string_view directory) {
  std::vector<DrawingRecord>& unsaved = db.Unsaved[kit::UpperCaseText(directory)];
  std::vector<DrawingRecord> records;
  std::set<std::string, std::less<>> names;
  for (int i = 1; i <= DrawingsInUse(state); ++i) {
    records.push_back(TableEntry(db.DrawingTable, i));
    names.insert(records.back().FileName.str());
  }
  for (const DrawingRecord& r : unsaved) {
    if (!names.contains(r.FileName.str())) records.push_back(r);
  }
  unsaved = std::move(records);
}

}  // namespace

bool SaveDrawingDatabase(const browser::SelectorState& state, DrawingDatabase& db,
                         std::string_view directory) {
  // Every way out but a good save keeps the records for the run.
  const bool saved = WriteDrawingDatabase(state, db, directory);
  if (saved) {
    db.Unsaved.erase(kit::UpperCaseText(directory));
  } else {
    KeepUnsaved(state, db, directory);
  }
  return saved;
}

int SavedRecordCount(const browser::SelectorState& state, const DrawingDatabase& db,
                     std::string_view directory) {
  const SaveRecords records = RecordsToSave(state, db, directory);
  return static_cast<int>(records.images.size()) + records.lost;
}

}  // namespace brixel::drawingdb
