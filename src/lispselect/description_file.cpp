/*
 * Moves one-line file descriptions between an in-memory table and a file of fixed-size records
 * kept in the directory they describe. A load lists the directory, builds the table from that
 * listing, merges in the texts found on disk and sets aside the records whose names were not
 * listed. A save encodes the table, adds the set-aside records that still have a file, and
 * replaces the file as a whole. A save writes whatever the last load and later edits left in the
 * table, so the directory saved must be the one loaded.
 */
#include "lispselect/description_file.h"

#include <algorithm>
#include <set>

#include "browser/file_limit.h"
#include "browser/tail_output.h"
#include "kit/cap_question.h"
#include "kit/file_replace.h"
#include "kit/line_input.h"
#include "kit/message_screen.h"
#include "kit/screen_write.h"
#include "kit/strings.h"
#include "platform/machine.h"

namespace brixel::lispselect {
namespace {

namespace attr = platform::dosattr;

platform::Dos& dos() {
  return platform::pc().dos;
}

// Writes a length byte at at and the characters behind it, cutting text at width. The caller's
// offsets must leave width + 1 bytes: the description at 14 takes bytes 14 to 54, exactly the end
// of the record.
void PutText(RecordBytes& bytes, std::size_t at, std::string_view text, std::size_t width) {
  const std::size_t n = std::min(text.size(), width);
  bytes[at] = static_cast<std::uint8_t>(n);
  std::copy_n(text.begin(), n, bytes.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

std::string GetText(const RecordBytes& bytes, std::size_t at, std::size_t width) {
  // The length byte comes from disk and may hold anything; a description length of 200 is read as
  // 40, so the copy stays inside the record.
  const std::size_t n = std::min<std::size_t>(bytes[at], width);
  const auto* first = reinterpret_cast<const char*>(bytes.data() + at + 1);
  return std::string(first, n);
}

// A path whose attributes cannot be read counts as no directory, so a description file that does
// not exist yet passes as the program's own.
bool IsDirectoryPath(std::string_view path) {
  std::uint8_t found = 0;
  return dos().getAttributes(path, found) == platform::doserr::Ok && (found & attr::Directory);
}

// Only letter case is ignored. The paths are not normalised, so a closing backslash on one side
// makes them differ.
bool SameDirectory(std::string_view a, std::string_view b) {
  return std::ranges::equal(
      a, b, [](char x, char y) { return kit::UpperCaseChar(x) == kit::UpperCaseChar(y); });
}

// The records of a description file, as far as whole records go and at most 325; a file
// that cannot be opened gives none.
std::vector<DescriptionRecord> ReadRecords(const std::string& path) {
  std::vector<DescriptionRecord> records;
  // Hidden and read-only come off before the open. The result is not looked at, because the open
  // that follows decides whether there is anything to read.
  dos().setAttributes(path, attr::Archive);
  platform::DosFile file;
  if (dos().open(path, platform::OpenMode::Read, file) != platform::doserr::Ok) return records;
  RecordBytes bytes{};
  // A short read counts as the end, so a cut-off last record is dropped instead of being decoded
  // together with bytes of the one before it.
  auto readWhole = [&] {
    std::size_t got = 0;
    return file.read(bytes.data(), bytes.size(), got) == platform::doserr::Ok &&
           got == bytes.size();
  };
  if (readWhole()) {
    // The header's count is only an upper bound: reading also ends at the cap and at the first
    // record that is not whole.
    const int count = std::min<int>(DecodeRecordCount(bytes), kMaxDescriptions);
    for (int i = 0; i < count && readWhole(); ++i)
      records.push_back(DecodeDescriptionRecord(bytes));
  }
  file.close();
  return records;
}

// Names of the plain files of a directory (no directories, no volume label).
std::set<std::string, std::less<>> FilesInDirectory(std::string_view directory) {
  std::set<std::string, std::less<>> names;
  platform::SearchRec rec;
  platform::FindSearch search;
  const std::string pattern = std::string(directory) + "\\*.*";
  for (int err = dos().findFirst(pattern, attr::AnyFile, rec, search); err == platform::doserr::Ok;
       err = dos().findNext(search, rec)) {
    // AnyFile also brings in hidden and read-only files, so their descriptions survive a save too;
    // directories and the label are sorted out here.
    if ((rec.attr & (attr::Directory | attr::Volume)) == 0) names.insert(rec.name);
  }
  return names;
}

void ShowSaveFailure(const std::string& path) {
  kit::ShowFailureScreen("The descriptions could not be saved in", browser::ShownFileName(path));
}

// The table, then the set-aside records of directory that still have a file there and are
// not in the table; dropped gets the number the cap leaves out.
std::vector<RecordBytes> RecordsToSave(const DescriptionStore& store, std::string_view directory,
                                       int& dropped) {
  // Slot 0 holds a provisional header so that the records fall in file order; the real count is
  // known only at the end.
  std::vector<RecordBytes> images{EncodeDescriptionHeader(0)};
  std::set<std::string, std::less<>> written;
  const int count = std::min<int>(store.DescriptionCount, kMaxDescriptions);
  for (int i = 1; i <= count; ++i) {
    const DescriptionRecord& r = store.DescriptionTable[static_cast<std::size_t>(i)];
    images.push_back(EncodeDescriptionRecord(r));
    written.insert(r.FileName.str());
  }
  dropped = 0;
  // Set-aside records belong to the directory they were read from and must not leak into another
  // one's file. The directory is searched only when there is something to keep.
  if (!store.SetAside.empty() && SameDirectory(store.SetAsideDirectory.view(), directory)) {
    const auto present = FilesInDirectory(directory);
    for (const DescriptionRecord& r : store.SetAside) {
      const std::string name = r.FileName.str();
      if (written.contains(name) || !present.contains(name)) continue;
      // The name is noted before the cap is tested, so a repeated name is neither written nor
      // counted as dropped twice.
      written.insert(name);
      // images includes the header, so a size of 326 means 325 records are in. With 320 in the
      // table and 8 to keep, 5 are added and 3 are counted as dropped.
      if (images.size() > static_cast<std::size_t>(kMaxDescriptions)) {
        ++dropped;
        continue;
      }
      images.push_back(EncodeDescriptionRecord(r));
    }
  }
  images[0] = EncodeDescriptionHeader(static_cast<std::uint16_t>(images.size() - 1));
  return images;
}

}  // namespace

RecordBytes EncodeDescriptionRecord(const DescriptionRecord& record) {
  RecordBytes bytes{};
  PutText(bytes, recordat::FileName, record.FileName.view(), kFileNameWidth);
  PutText(bytes, recordat::Description, record.Description.view(), kDescriptionTextWidth);
  return bytes;
}

RecordBytes EncodeDescriptionHeader(std::uint16_t count) {
  RecordBytes bytes{};
  bytes[recordat::HeaderMark] = 1;
  // Low byte first whatever the machine's own order: 325 is 256 + 69, so byte 1 gets 69 and byte 2
  // gets 1.
  bytes[recordat::RecordCount] = static_cast<std::uint8_t>(count & 0xFF);
  bytes[recordat::RecordCount + 1] = static_cast<std::uint8_t>(count >> 8);
  return bytes;
}

DescriptionRecord DecodeDescriptionRecord(const RecordBytes& bytes) {
  DescriptionRecord r;
  r.FileName = GetText(bytes, recordat::FileName, kFileNameWidth);
  r.Description = GetText(bytes, recordat::Description, kDescriptionTextWidth);
  return r;
}

std::uint16_t DecodeRecordCount(const RecordBytes& header) {
  return static_cast<std::uint16_t>(header[recordat::RecordCount] |
                                    (header[recordat::RecordCount + 1] << 8));
}

std::string DescriptionFilePath(const DescriptionStore& store, std::string_view directory) {
  return std::string(directory) + std::string(store.DescriptionFileName);
}

void LoadDescriptionFile(DescriptionStore& store, std::string_view directory, std::string_view mask,
                         std::uint16_t& count, browser::OverLimit overLimit) {
  // Counts and set-aside records are reset first, so an early return below leaves nothing of the
  // previous directory in reach.
  count = 0;
  store.DescriptionCount = 0;
  store.DescriptionImageCount = 0;
  store.SetAside.clear();
  store.SetAsideDirectory = directory;

  std::vector<std::string> names = browser::ListedEntries(directory, mask);
  const bool pastLimit = names.size() > static_cast<std::size_t>(kMaxDescriptions);
  if (pastLimit && overLimit == browser::OverLimit::Stop) {
    browser::StopTooManyFiles(kMaxDescriptions);
  }

  // A directory of the file's name is the user's: it is neither read nor given attributes.
  const std::string path = DescriptionFilePath(store, directory);
  // Tested before ReadRecords, which would otherwise set attributes on the user's directory.
  const bool ownFile = !IsDirectoryPath(path);
  std::vector<DescriptionRecord> onDisk;
  if (ownFile) {
    onDisk = ReadRecords(path);
    // Puts back the resting attributes that ReadRecords took off, also when the open failed.
    dos().setAttributes(path, attr::ReadOnly | attr::Hidden);
  }
  if (pastLimit) {
    // Tells the picker which names have a record on disk; this is why the file is read before the
    // names are cut to the limit.
    names = browser::NamesWithinLimit(names, kMaxDescriptions, [&onDisk](std::string_view name) {
      return std::ranges::any_of(
          onDisk, [name](const DescriptionRecord& r) { return r.FileName.view() == name; });
    });
  }
  const int listed = static_cast<int>(names.size());
  // names counts from 0 and the tables from 1. Slots behind listed keep what an earlier load left
  // there, so each walk must stop at DescriptionCount.
  for (int i = 1; i <= listed; ++i) {
    const auto at = static_cast<std::size_t>(i);
    store.ListedNames[at] = names[at - 1];
    store.DescriptionTable[at] = DescriptionRecord{store.ListedNames[at], {}};
  }
  count = static_cast<std::uint16_t>(listed);
  store.DescriptionCount = static_cast<std::uint16_t>(listed);
  if (!ownFile) return;

  for (std::size_t j = 0; j < onDisk.size(); ++j) store.DescriptionImage[j + 1] = onDisk[j];
  store.DescriptionImageCount = static_cast<std::uint16_t>(onDisk.size());

  std::set<std::string, std::less<>> listedNames;
  for (int i = 1; i <= listed; ++i) {
    DescriptionRecord& entry = store.DescriptionTable[static_cast<std::size_t>(i)];
    listedNames.insert(entry.FileName.str());
    const auto match = std::ranges::find_if(
        onDisk, [&entry](const DescriptionRecord& r) { return r.FileName == entry.FileName; });
    if (match != onDisk.end()) entry.Description = match->Description;
  }
  std::set<std::string, std::less<>> setAsideNames;
  for (const DescriptionRecord& r : onDisk) {
    const std::string name = r.FileName.str();
    // With mask *.LSP, a record for HOUSE.DWG ends up here. Of several records with one unlisted
    // name the first is kept, the same choice the merge above makes for listed names.
    if (listedNames.contains(name) || !setAsideNames.insert(name).second) continue;
    store.SetAside.push_back(r);
  }
}

bool SaveDescriptionFile(DescriptionStore& store, std::string_view directory) {
  const std::string target = DescriptionFilePath(store, directory);
  if (IsDirectoryPath(target)) {
    ShowSaveFailure(target);
    return false;
  }
  int dropped = 0;
  const std::vector<RecordBytes> images = RecordsToSave(store, directory, dropped);
  // No description of a file that is still there goes without the user's say.
  if (dropped > 0 && !kit::AskSaveAnyway(dropped, "descriptions of files not listed")) {
    kit::ShowNotSaved(browser::ShownFileName(target));
    platform::pc().console.clearScreen();
    return false;
  }
  // The image is built whole in memory before anything is written: three descriptions make four
  // records, 220 bytes with the header.
  std::string bytes;
  for (const RecordBytes& image : images) bytes.append(image.begin(), image.end());
  if (kit::ReplaceRecordFile(target, bytes)) return true;
  ShowSaveFailure(target);
  return false;
}

std::string DescriptionOf(const DescriptionStore& store, std::string_view fileName) {
  std::string description;
  const int count = std::min<int>(store.DescriptionCount, kMaxDescriptions);
  for (int i = 1; i <= count; ++i) {
    const DescriptionRecord& r = store.DescriptionTable[static_cast<std::size_t>(i)];
    // The loop runs on after a match because a rename onto a name already in the table can leave
    // two records; the later one then overwrites the earlier.
    if (r.FileName == fileName) description = r.Description.str();
  }
  return description;
}

int RecordsToSaveCount(const DescriptionStore& store, std::string_view directory) {
  int dropped = 0;
  // Runs the same selection as a save, so the two cannot disagree, at the price of a directory
  // search whenever records of this directory are set aside.
  const auto images = RecordsToSave(store, directory, dropped);
  // Takes off the header and adds back what the cap left out: 320 in the table and 8 to keep give
  // 326 - 1 + 3 = 328.
  return static_cast<int>(images.size()) - 1 + dropped;
}

void EditFileDescription(DescriptionStore& store, browser::SelectorState& state,
                         std::string_view mask, std::string_view name) {
  const std::string directory = state.CurrentDirectory.str();
  // Rebuilds the table from disk, so unsaved changes in the store are lost; name must not be a
  // view into the store's tables, which are overwritten here.
  LoadDescriptionFile(store, directory, mask, state.ListedCount);
  platform::pc().console.clearScreen();
  const int count = std::min<int>(store.DescriptionCount, kMaxDescriptions);
  for (int i = 1; i <= count; ++i) {
    DescriptionRecord& entry = store.DescriptionTable[static_cast<std::size_t>(i)];
    if (entry.FileName != name) continue;
    PString<40> buffer = entry.Description;
    constexpr Colours kLabel{Colour::White, Colour::Black};
    kit::WriteCentredBetween(1, 79, 2, kLabel, name);
    kit::PutText(5, 5, kLabel, "Description ==> ");
    // Starts at 1 so that the field is shown at least once.
    int escaped = 1;
    // Esc throws the attempt away and starts again from the text before it.
    while (escaped == 1) {
      kit::EditFieldText({22, 5}, static_cast<int>(kDescriptionTextWidth),
                         {Colour::Black, Colour::LightGrey}, buffer, escaped);
    }
    // The table takes the text only after the field was left without Esc.
    entry.Description = buffer;
  }
  SaveDescriptionFile(store, directory);
}

}  // namespace brixel::lispselect
