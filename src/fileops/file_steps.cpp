/*
 * Runs single DOS file steps and turns their result codes into failure screens, so a caller only
 * has to decide whether to go on. A copy takes two calls that share one FileReplacement:
 * CopyReported fills it, and after Copied the same object goes to PutCopyInPlaceReported. Between
 * the two the target still holds its old contents, so other steps can run first.
 */
#include "fileops/file_steps.h"

#include <string>

#include "fileops/failure_texts.h"
#include "fileops/file_routines.h"
#include "kit/message_screen.h"
#include "platform/machine.h"

namespace brixel::fileops {
namespace {

platform::Dos& dos() {
  return platform::pc().dos;
}

// When DOS cannot expand the path, the text as given is used, so a failure screen still names the
// file.
std::string Full(std::string_view path) {
  std::string full;
  if (dos().fullPath(path, full) != platform::doserr::Ok) return std::string(path);
  return full;
}

}  // namespace

bool OpensReadWrite(std::string_view path) {
  platform::DosFile file;
  // A file that does not open is an answer here and gets no screen; only the failing close below
  // shows one.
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

CopyOutcome CopyReported(std::string_view source, std::string_view target,
                         platform::FileReplacement& copy, bool quietSameFile) {
  const int result = CopyInto(source, target, copy);
  std::string_view what;
  // The screen names the target unless the case says otherwise: a failed read switches this to the
  // source.
  std::string_view about = target;
  switch (result) {
    case copyres::Done:
      return CopyOutcome::Copied;
    case copyres::SameFile:
      // Even when quiet, the outcome stays SameFile and not Failed, so the caller can tell that
      // nothing was copied and that nothing waits in copy.
      if (!quietSameFile) kit::ShowFailureScreen(failure::CopiedOntoItself, Full(target));
      return CopyOutcome::SameFile;
    case copyres::SourceNotOpened:
      kit::ShowFailureScreen(failure::NotRead, Full(source));
      return CopyOutcome::Failed;
    case copyres::ReadFailed:
      what = failure::NotRead;
      about = source;
      break;
    case copyres::TargetNotCreated:
      kit::ShowFailureScreen(failure::NotCreated, Full(target));
      return CopyOutcome::Failed;
    case copyres::ShortWrite:
      what = failure::DiskFull;
      break;
    case copyres::CloseFailed:
      what = failure::NotClosed;
      break;
    // Takes WriteFailed and any code without a case of its own, so Failed is not returned without
    // a screen.
    default:
      what = failure::NotWritten;
      break;
  }
  // The part copied never took the target's place and is gone already.
  kit::ShowFailureScreen(what, Full(about));
  return CopyOutcome::Failed;
}

bool PutCopyInPlaceReported(platform::FileReplacement& copy, std::string_view target) {
  // The place to fill comes from copy itself; target only supplies the name for the screen.
  if (PutCopyInPlace(copy) == copyres::Done) return true;
  kit::ShowFailureScreen(failure::NotCreated, Full(target));
  return false;
}

}  // namespace brixel::fileops
