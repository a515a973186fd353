/*
 * Connects the shared file operations to the program's description table. FileDescriptionStore
 * wraps the load, save and lookup routines and the record changes in callbacks,
 * FileSelectorOperations joins them with the program's profile and locator, and the command
 * functions pass that bundle on. Record changes touch only the table in memory; they reach the
 * disk when the save callback runs.
 */
#include "lispselect/file_operations_lite.h"

#include <string>

#include "fileops/tagged_files.h"

namespace brixel::lispselect {
namespace {

using browser::BrowserState;

// Every record of fileName, 1..DescriptionCount.
template <typename Visit>
int ForEachRecordNamed(DescriptionStore& d, std::string_view fileName, Visit visit) {
  // Goes on after a match, since a name can occur more than once. The visitor may change the
  // record's name, so fileName must not be a view into the table.
  int found = 0;
  for (int i = 1; i <= d.DescriptionCount; ++i) {
    DescriptionRecord& r = d.DescriptionTable[static_cast<std::size_t>(i)];
    if (r.FileName != fileName) continue;
    visit(r);
    ++found;
  }
  return found;
}

bool PutDescription(DescriptionStore& d, std::string_view fileName, std::string_view text) {
  if (ForEachRecordNamed(d, fileName, [text](DescriptionRecord& r) { r.Description = text; }) > 0)
    return true;
  // A new record: the file keeps the records of files the listing lacks behind the table,
  // and holds 325 in all.
  if (RecordsToSaveCount(d, d.SetAsideDirectory.view()) >= kMaxDescriptions) return false;
  // The check above counts the table's own records too, so the new index is at most 325 and fits.
  // With 322 in the table and 2 kept behind it, the total is 324 and slot 323 is filled; with 3
  // kept, the record is refused.
  DescriptionRecord& added = d.DescriptionTable[++d.DescriptionCount];
  added.FileName = fileName;
  added.Description = text;
  return true;
}

}  // namespace

// The callbacks hold d by reference, so it must outlive the returned store.
fileops::DescriptionStore FileDescriptionStore(DescriptionStore& d) {
  fileops::DescriptionStore store;
  store.load = [&d](BrowserState& s, std::string_view directory, browser::OverLimit overLimit) {
    LoadDescriptionFile(d, directory, s.FileMask.view(), s.Program.ListedCount, overLimit);
  };
  store.save = [&d](BrowserState&, std::string_view directory) {
    return SaveDescriptionFile(d, directory);
  };
  store.describe = [&d](const BrowserState&, std::string_view fileName) {
    return DescriptionOf(d, fileName);
  };
  store.putDescription = [&d](BrowserState&, std::string_view fileName,
                              std::string_view description) {
    return PutDescription(d, fileName, description);
  };
  store.renameRecords = [&d](BrowserState&, std::string_view oldName, std::string_view newName) {
    // The description stays with the record and so follows the file to its new name; without a
    // record nothing happens.
    ForEachRecordNamed(d, oldName, [newName](DescriptionRecord& r) { r.FileName = newName; });
  };
  return store;
}

fileops::FileOperations FileSelectorOperations(FileSelectorCommands& c) {
  // Built afresh for each command, but it refers to the store and locator inside c, so it must not
  // outlive c.
  return {fileops::FileSelectorProfile(c.Program.Extension), FileDescriptionStore(c.Store),
          &c.Locator};
}

fileops::DiskSpace CheckDiskSpaceLite(FileSelectorCommands& c, std::string_view sourcePath,
                                      std::string_view targetPath) {
  return fileops::CheckDiskSpace(c.Menus, FileSelectorOperations(c), sourcePath, targetPath);
}

// Move and copy also take the menus; delete and rename have no target and do without them.
void MoveTaggedFilesLite(FileSelectorCommands& c, BrowserState& s) {
  fileops::MoveTaggedFiles(s, c.Menus, FileSelectorOperations(c));
}
void CopyTaggedFilesLite(FileSelectorCommands& c, BrowserState& s) {
  fileops::CopyTaggedFiles(s, c.Menus, FileSelectorOperations(c));
}
void DeleteTaggedFilesLite(FileSelectorCommands& c, BrowserState& s) {
  fileops::DeleteTaggedFiles(s, FileSelectorOperations(c));
}
void RenameTaggedFilesLite(FileSelectorCommands& c, BrowserState& s) {
  fileops::RenameTaggedFiles(s, FileSelectorOperations(c));
}

}  // namespace brixel::lispselect
