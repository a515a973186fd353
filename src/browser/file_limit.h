#pragma once
// The stop when a directory lists more entries than a selector's description store holds
// (90 in the drawing selectors, 325 in the file selectors).
namespace brixel::browser {

// Screen cleared, "Sorry, You have too many files in this directory." at column 13 of row 10,
// "The maximum number of files allowed is: " and limit at column 15 of row 12, "ABORTING" at
// column 31 of row 22, the normal cursor, exit code 0.
[[noreturn]] void StopTooManyFiles(int limit);

}  // namespace brixel::browser
