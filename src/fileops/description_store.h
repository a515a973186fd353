#pragma once
// What the file operations (copy, move, delete and rename of the tagged files) run over, so
// that one body of code serves every selector:
//
// - DescriptionStore: the descriptions of one directory at a time, held by the selector. The
//   drawing selectors back it with DRAWINGS.DAT (90 records, 50-character descriptions); the
//   file selectors with their one-line description file (325 records, 40 characters).
// - OperationProfile: the few things in which the selectors' operations differ.
//
// The operations take the tag list from the program state (slots 1..TagCount, a slot of
// "NIL" standing for no file), the listed directory from CurrentDirectory and the target
// from MenuValue. Between files they load the listed directory's store again, so that the
// store describes the listed directory whenever an operation returns; that reload never
// stops the program (the short view lists more files than a store holds).
//
//   FileOperations ops{kDrawingProfile, DrawingFileStore(db), &locator};
//   CopyTaggedFiles(browserState, menuState, ops);
#include <functional>
#include <string>
#include <string_view>

#include "browser/browser_state.h"
#include "browser/file_limit.h"

namespace brixel::fileops {

struct DescriptionStore {
  // Reads the store of directory (no closing backslash, "C:" for a root) for the names
  // that directory\FileMask lists. From then on the other members work on that directory.
  // Too many listed names end the program with the selector's listing-limit stop, or with
  // Keep give a table of the names browser::NamesWithinLimit picks.
  std::function<void(browser::BrowserState&, std::string_view directory, browser::OverLimit)> load;
  // Writes what is held back to directory's file, keeping the records of files the mask
  // does not list. A failure leaves the old file as it was, is shown to the user by the
  // store itself (the failure screen naming its file) and gives false.
  std::function<bool(browser::BrowserState&, std::string_view directory)> save;
  // The description held for fileName ("A.DWG", "README"); '' when there is none.
  std::function<std::string(const browser::BrowserState&, std::string_view fileName)> describe;
  // Gives fileName's record the description (cut to the store's width). Without a record,
  // one is added with every other field empty, unless the saved file would then hold more
  // records than its cap (the kept records of unlisted files count): false, nothing added.
  std::function<bool(browser::BrowserState&, std::string_view fileName,
                     std::string_view description)>
      putDescription;
  // Every record named oldName is named newName (cut to 12 characters).
  std::function<void(browser::BrowserState&, std::string_view oldName, std::string_view newName)>
      renameRecords;
};

struct OperationProfile {
  // Appended with a '.' to a name that has none: "DWG", "LSP" or "SLD".
  std::string_view DefaultExtension = "DWG";
  // The drawing's title-block data file (NAME.DAT beside it) is carried, erased and renamed
  // with it.
  bool Companions = true;
  // Each operation and the disk-space check keep and put back their own copy of the screen;
  // without it the key loop's copy is all there is.
  bool OwnScreenCopies = true;
  // Copy's overwrite question clears the screen before and after; otherwise it is asked
  // over the current screen and the screen is cleared after the answer, as the move's.
  bool CopyQuestionClears = true;
  // The most records a store file holds: named in the refusal of a new file.
  int RecordCap = 90;
};

// KORVEN and MASTIL.
inline constexpr OperationProfile kDrawingProfile{};
// PRENDAK ("LSP"), TOLBRASK ("DWG"), GOSPARE ("SLD").
constexpr OperationProfile FileSelectorProfile(std::string_view defaultExtension) {
  return {defaultExtension, false, false, false, 325};
}

struct LocatorState;

struct FileOperations {
  OperationProfile Profile;
  DescriptionStore Store;
  // The program's locator (started at start-up), with which the disk-full dialog finds
  // FORMAT.COM.
  LocatorState* Locator = nullptr;
};

}  // namespace brixel::fileops
