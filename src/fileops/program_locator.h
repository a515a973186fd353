#pragma once
// The program locator: finds an outside program (FORMAT.COM, the editor) in a fixed order of
// places and gives read access to the DOS environment block: a variable's value and the
// elements of a value list such as PATH. The block is kept as DOS lays it out: NAME=value
// texts ended by NULs, an empty text, a 16-bit count and the program's own path.
//
// Start-up, with the other kits:   LocatorState loc;  InitLocatorUnit(loc);
// Later:                           LocateProgram(loc, "FORMAT.COM")  ->  "Z:\FORMAT.COM"
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/pstring.h"

namespace brixel::fileops {

struct LocatorState {
  std::vector<char> Block;   // the environment block
  std::size_t EntryPos = 0;  // where the last lookup stopped
  std::size_t ValuePos = 0;  // inside the value walked as a list
  std::string Separators;    // of the current walk
  PString<67> OwnDirectory;  // "Z:\": the running program's directory, backslash ended
  std::uint8_t AllowWildcards = 1;
};

// Keeps the environment and own path of the emulated DOS, ends the value walk and learns
// OwnDirectory.
void InitLocatorUnit(LocatorState& s);
// major * 100 + minor.
int GetDosVersion();
void FindOwnPath(LocatorState& s);

// Position of the variable's entry (upper-cased name and "=" matched exactly), or of the
// block's closing empty entry.
std::size_t FindEnvironmentEntry(LocatorState& s, std::string_view name);
// First element of the variable's value up to the separator text; "" and an ended walk when
// the variable is absent.
std::string GetEnvFirst(LocatorState& s, std::string_view name, std::string_view separators);
// The next element; "" once the walk has ended.
std::string GetEnvNext(LocatorState& s);
bool AtValueListEnd(const LocatorState& s);

bool HasWildcard(std::string_view name);
// A normal file (not hidden, system, volume or directory) of that name exists.
bool ProgramFileExists(const LocatorState& s, std::string_view name);
// Trailing blanks off; a backslash appended unless empty or ending in ':' or '\'.
std::string AddBackslash(std::string_view dir);
std::string FirstPathElement(LocatorState& s);
std::string NextPathElement(LocatorState& s);
bool HasDrivePrefix(std::string_view name);

// Where a search may not look: the drive about to be formatted. Places on it (the current
// directory when that drive is current, PATH elements on it, empty ones and ones without a
// drive, a name prefixed with it) are passed over; an element naming another drive, even a
// bare "C:", is searched. 0: nothing is passed over.
struct SearchLimit {
  char AvoidDrive = 0;
};

// The directory the name was found in ("" when nowhere, or when found through a name that
// begins with a backslash in the current directory).
std::string FindInSearchPath(LocatorState& s, std::string_view name, SearchLimit limit = {});
// The program's full path in upper case, or "." when it was found nowhere.
std::string LocateProgram(LocatorState& s, std::string_view name, SearchLimit limit = {});

}  // namespace brixel::fileops
