/*
 * Asks for the title-block data step by step, collects it in one TitleBlockValues and writes it to
 * disk. The data file is written before MASTIL.TMP, which holds its name. Both go through the same
 * TailOutput, whose first failure makes the later writes return at once.
 */
#include "common/config_block.h"
#include "kit/line_input.h"
#include "newdrawing/format_time.h"
#include "newdrawing/new_record.h"
#include "newdrawing/title_block.h"
#include "platform/machine.h"

namespace brixel::newdrawing {
namespace {

constexpr std::string_view kTitleBlockNameFile = "MASTIL.TMP";
constexpr std::string_view kCurrentDirectoryTitleBlock = "MASTIL.DAT";

// A name in directory that names nothing yet, for a file of the tail's own.
std::string FreeName(const std::string& directory, int& next) {
  auto& dos = platform::pc().dos;
  for (; next < 10000; ++next) {
    // 7 gives 10007, and without its first digit TAIL0007.$$$, which keeps to the 8.3 form.
    const std::string candidate =
        directory + "\\TAIL" + std::to_string(10000 + next).substr(1) + ".$$$";
    std::uint8_t attr = 0;
    // Only FileNotFound counts as free; any other answer, an error included, moves on to the next
    // number.
    if (dos.getAttributes(candidate, attr) == platform::doserr::FileNotFound) {
      // Steps past the name just given, so a second call with the same counter cannot return it
      // again.
      ++next;
      return candidate;
    }
  }
  // An empty name means that all numbers are used up; the callers treat it as a failure.
  return {};
}

}  // namespace

void WriteTitleBlockFile(browser::TailOutput& out, std::string_view path,
                         const std::vector<std::string>& lines) {
  if (out.failed()) return;
  auto& dos = platform::pc().dos;
  const std::string shown = browser::ShownFileName(path);
  std::string target;
  if (dos.fullPath(path, target) != platform::doserr::Ok) {
    out.fail(shown);
    return;
  }
  int next = 0;
  // Both helper names lie in the target's own directory, so the renames below never cross drives.
  // For C:\A.DAT this leaves C:, and FreeName adds the backslash.
  const std::string directory = target.substr(0, target.rfind('\\'));
  // The lines go to a file of their own first; the old file stays whole until they stand.
  const std::string temp = FreeName(directory, next);
  platform::DosFile file;
  if (temp.empty() || dos.createNew(temp, file) != platform::doserr::Ok) {
    out.fail(shown);
    return;
  }
  out.writeLines(file, shown, lines);
  out.close(file, shown);
  std::uint8_t found = 0;
  // Looked up only after the new file is closed. An existing target is first renamed aside, since
  // the new file needs its name free.
  const bool replacing = dos.getAttributes(target, found) == platform::doserr::Ok;
  const std::string aside = replacing && !out.failed() ? FreeName(directory, next) : "";
  if (!out.failed() && replacing &&
      (aside.empty() || dos.rename(target, aside) != platform::doserr::Ok)) {
    out.fail(shown);
  }
  if (!out.failed() && dos.rename(temp, target) != platform::doserr::Ok) {
    // Gives the old file its name back, as the new one could not take it.
    if (replacing) dos.rename(aside, target);
    out.fail(shown);
  }
  if (out.failed()) {
    dos.erase(temp);
    return;
  }
  // Should this fail the new file stands all the same; the old copy is told as the failure.
  if (replacing && dos.erase(aside) != platform::doserr::Ok)
    out.fail(browser::ShownFileName(aside));
}

bool RunTitleBlockSteps(browser::SelectorState& state, drawingdb::DrawingDatabase& db,
                        std::string_view name, browser::TailOutput& out) {
  bool wanted = false;
  kit::ReadYesNo(20, 12, "Input Title Block Information? ", 0, wanted);
  if (!wanted) {
    // The record is entered in either case; only the title-block files depend on the answer.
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
  FormatTimeNow(values.startTime);

  // C:\PROJ\PART gives C:\PROJ\PART.DAT; otherwise the current directory's file is used.
  const std::string fileName =
      besideDrawing ? std::string(name) + ".DAT" : std::string(kCurrentDirectoryTitleBlock);
  WriteTitleBlockFile(out, fileName, TitleBlockLines(values));
  WriteTitleBlockFile(out, kTitleBlockNameFile, {fileName});
  // Tells only that input was chosen; a failed write is carried by out.
  return true;
}

}  // namespace brixel::newdrawing
