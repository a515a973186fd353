#pragma once
// The listing a description store is loaded from, the stop when a directory lists more
// entries than the store holds (90 in the drawing selectors, 325 in the file selectors), and
// what a reload that must not stop keeps of such a listing.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brixel::browser {

// Screen cleared, "Sorry, You have too many files in this directory." at column 13 of row 10,
// "The maximum number of files allowed is: " and limit at column 15 of row 12, "ABORTING" at
// column 31 of row 22, the normal cursor, exit code 0.
[[noreturn]] void StopTooManyFiles(int limit);

// Every entry directory\mask matches, with any attribute (3Fh), in DOS order.
std::vector<std::string> ListedEntries(std::string_view directory, std::string_view mask);

// What a store's load does with a listing past the store's size: the listing's own load
// stops the program; the reload of the listed directory between file operations keeps what
// fits (the short view lists past the size, and a copy from it must not end the run).
enum class OverLimit { Stop, Keep };

// Of a listing longer than limit, the names a Keep load holds, in listing order: every name
// the store's file has a record of (the file holds no more than limit), then the others in
// listing order, limit in all. So no stored description is missing from the table.
std::vector<std::string> NamesWithinLimit(const std::vector<std::string>& listed, std::size_t limit,
                                          const std::function<bool(std::string_view)>& stored);

}  // namespace brixel::browser
