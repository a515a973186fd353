#include "fileops/file_steps.h"

#include <array>
#include <string>

#include "fileops/failure_texts.h"
#include "kit/message_screen.h"
#include "platform/machine.h"

namespace brixel::fileops {
namespace {

platform::Dos& dos() {
  return platform::pc().dos;
}

std::string Full(std::string_view path) {
  std::string full;
  if (dos().fullPath(path, full) != platform::doserr::Ok) return std::string(path);
  return full;
}

// Results of a copy, as the toolkit numbers them.
enum CopyResult { Done = 0, SameName = 1, NoSource = 2, NoTarget = 3, ShortWrite = 4, WriteError };

bool Exists(std::string_view name) {
  platform::SearchRec rec;
  platform::FindSearch search;
  return dos().findFirst(name, platform::dosattr::AnyFile, rec, search) == platform::doserr::Ok;
}

int CopyBlocks(std::string_view source, std::string_view target) {
  if (source == target || (Exists(source) && Exists(target) && dos().sameFile(source, target))) {
    return SameName;
  }
  platform::DosFile in;
  if (dos().open(source, platform::OpenMode::Read, in) != platform::doserr::Ok) return NoSource;
  platform::DosFile out;
  if (dos().create(target, out) != platform::doserr::Ok) return NoTarget;
  std::array<char, 2048> block{};
  for (;;) {
    std::size_t got = 0;
    if (in.read(block.data(), block.size(), got) != platform::doserr::Ok) return NoSource;
    if (got == 0) break;
    std::size_t written = 0;
    const int err = out.write(block.data(), got, written);
    if (written < got) return ShortWrite;
    if (err != platform::doserr::Ok) return WriteError;
  }
  return out.close() == platform::doserr::Ok ? Done : WriteError;
}

}  // namespace

bool OpensReadWrite(std::string_view path) {
  platform::DosFile file;
  if (dos().open(path, platform::OpenMode::ReadWrite, file) != platform::doserr::Ok) return false;
  if (file.close() != platform::doserr::Ok) {
    kit::ShowFailureScreen(failure::NotClosed, Full(path));
    return false;
  }
  return true;
}

bool EraseReported(std::string_view path) {
  if (dos().erase(path) == platform::doserr::Ok) return true;
  kit::ShowFailureScreen(failure::NotErased, Full(path));
  return false;
}

CopyOutcome CopyReported(std::string_view source, std::string_view target, bool quietSameFile) {
  const int result = CopyBlocks(source, target);
  switch (result) {
    case Done:
      return CopyOutcome::Copied;
    case SameName:
      if (!quietSameFile) kit::ShowFailureScreen(failure::CopiedOntoItself, Full(target));
      return CopyOutcome::SameFile;
    case NoSource:
      kit::ShowFailureScreen(failure::NotRead, Full(source));
      return CopyOutcome::Failed;
    case NoTarget:
      kit::ShowFailureScreen(failure::NotCreated, Full(target));
      return CopyOutcome::Failed;
    case ShortWrite:
      dos().erase(target);
      kit::ShowFailureScreen(failure::DiskFull, Full(target));
      return CopyOutcome::Failed;
    default:
      dos().erase(target);
      kit::ShowFailureScreen(failure::NotWritten, Full(target));
      return CopyOutcome::Failed;
  }
}

}  // namespace brixel::fileops
