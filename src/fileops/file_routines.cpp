#include "fileops/file_routines.h"

#include <vector>

#include "platform/machine.h"

namespace brixel::fileops {
namespace {

constexpr std::size_t kDosBlock = 2048;
// How much one host read or write carries: a whole number of DOS blocks.
constexpr std::size_t kHostPiece = 128 * kDosBlock;

platform::Dos& dos() {
  return platform::pc().dos;
}

}  // namespace

bool FileExists(std::string_view name) {
  platform::SearchRec rec;
  platform::FindSearch search;
  return dos().findFirst(name, platform::dosattr::AnyFile, rec, search) == platform::doserr::Ok;
}

int CopyInto(std::string_view source, std::string_view target, platform::FileReplacement& copy) {
  if (source == target || dos().sameFile(source, target)) return copyres::SameFile;
  platform::DosFile in;
  if (dos().open(source, platform::OpenMode::Read, in) != platform::doserr::Ok) {
    return copyres::SourceNotOpened;
  }
  if (dos().replace(target, copy) != platform::doserr::Ok) return copyres::TargetNotCreated;
  platform::DosFile& out = copy.file();
  std::vector<char> buffer(kHostPiece);
  const int result = [&] {
    for (;;) {
      std::size_t got = 0;
      if (in.read(buffer.data(), buffer.size(), got) != platform::doserr::Ok) {
        return copyres::ReadFailed;
      }
      if (got == 0) break;
      std::size_t written = 0;
      const int err = out.write(buffer.data(), got, written);
      if (written < got)
        return err == platform::doserr::Ok ? copyres::ShortWrite : copyres::WriteFailed;
      if (err != platform::doserr::Ok) return copyres::WriteFailed;
      if (got < buffer.size()) break;
    }
    return out.close() == platform::doserr::Ok ? copyres::Done : copyres::CloseFailed;
  }();
  if (result != copyres::Done) copy.abandon();
  return result;
}

int PutCopyInPlace(platform::FileReplacement& copy) {
  return copy.commit() == platform::doserr::Ok ? copyres::Done : copyres::TargetNotCreated;
}

int CopyFile(std::string_view source, std::string_view target) {
  platform::FileReplacement copy;
  const int result = CopyInto(source, target, copy);
  return result == copyres::Done ? PutCopyInPlace(copy) : result;
}

std::int64_t GetFileSize(std::string_view name) {
  platform::DosFile f;
  if (dos().open(name, platform::OpenMode::Read, f) != platform::doserr::Ok) return -1;
  std::int64_t size = -1;
  if (f.size(size) != platform::doserr::Ok) size = -1;
  (void)f.close();
  return size;
}

}  // namespace brixel::fileops
