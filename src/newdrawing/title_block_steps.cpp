/*
 * Leads the user through the title-block dialogs and writes the result to disk. The answers gather
 * in one TitleBlockValues, which becomes lines only after the last form. File failures go to the
 * caller's TailOutput, and once it has failed a later write does nothing.
 */
#include "common/config_block.h"
#include "kit/line_input.h"
#include "kit/message_screen.h"
#include "newdrawing/format_time.h"
#include "newdrawing/new_record.h"
#include "newdrawing/title_block.h"
#include "platform/machine.h"

namespace brixel::newdrawing {
namespace {

constexpr std::string_view kTitleBlockNameFile = "MASTIL.TMP";
constexpr std::string_view kCurrentDirectoryTitleBlock = "MASTIL.DAT";

}  // namespace

void WriteTitleBlockFile(browser::TailOutput& out, std::string_view path,
                         const std::vector<std::string>& lines) {
  if (out.failed()) return;
  const std::string shown = browser::ShownFileName(path);
  // The lines go to a file of their own first; the old file stays whole until they stand.
  platform::FileReplacement replacement;
  auto& dos = platform::pc().dos;
  if (dos.replace(path, replacement) != platform::doserr::Ok) {
    // A directory of the name is the user's: nothing of it is touched, and it is no file.
    std::uint8_t found = 0;
    // A failed attribute call counts as no directory, so the message is then kFileNotWritten.
    const bool directory = dos.getAttributes(path, found) == platform::doserr::Ok &&
                           (found & platform::dosattr::Directory) != 0;
    out.fail(shown, directory ? kit::kFileNotCreated : kit::kFileNotWritten);
    return;
  }
  out.writeLines(replacement.file(), shown, lines);
  out.close(replacement.file(), shown);
  // The commit comes last: after a failed write or close the new file never takes the old one's
  // place.
  if (!out.failed() && replacement.commit() != platform::doserr::Ok) out.fail(shown);
}

bool RunTitleBlockSteps(browser::SelectorState& state, drawingdb::DrawingDatabase& db,
                        std::string_view name, browser::TailOutput& out) {
  bool wanted = false;
  kit::ReadYesNo(20, 12, "Input Title Block Information? ", 0, wanted);
  if (!wanted) {
    EnterNewRecord(state, db, name);
    return false;
  }

  TitleBlockValues values;
  values.drawingName = std::string(name);
  EnterClientInfo(config::CompanyName().view(), values.client);

  bool besideDrawing = config::SaveDataDefault() != 0;
  kit::ReadYesNo(20, 12, "Save Data Base Information? ", 0, besideDrawing);
  platform::pc().console.clearScreen();

  RunDrawingSetup(std::make_shared<DrawingSetupState>(), values.setup);
  values.record = EnterNewRecord(state, db, name);
  // Taken after the record form, so the time is that of its end, not of the first question.
  FormatTimeNow(values.startTime);

  // For the name C:\DWG\PART, yes gives C:\DWG\PART.DAT.
  const std::string fileName =
      besideDrawing ? std::string(name) + ".DAT" : std::string(kCurrentDirectoryTitleBlock);
  // The data file goes first: if it fails, the next call returns at once and MASTIL.TMP is not
  // made to name a file that was not written.
  WriteTitleBlockFile(out, fileName, TitleBlockLines(values));
  WriteTitleBlockFile(out, kTitleBlockNameFile, {fileName});
  return true;
}

}  // namespace brixel::newdrawing
