#pragma once
// Writing a file whole in place of another through the platform's replacement
// (platform::FileReplacement): the old file stands byte for byte until the new one is
// whole, and a failure leaves no other file behind.
//
//   if (!ReplaceRecordFile("C:\\LISPFILE.DAT", bytes)) ... // tell the user; the old file is as it
//   was
#include <string_view>

#include "platform/dos.h"

namespace brixel::kit {

// Writes every byte to file: false on a failing write or a short one (a full disk: DOS
// reports no error for it).
bool WriteAll(platform::DosFile& file, std::string_view bytes);

// Writes bytes in place of a record file (DRAWINGS.DAT, a description file). False when
// anything failed: the old file stands as it was. A directory of target's name, and a file
// that stays read-only once set to archive (DOS could not create over it), are not
// replaced. The target is read-only and hidden afterwards either way.
bool ReplaceRecordFile(std::string_view target, std::string_view bytes);

}  // namespace brixel::kit
