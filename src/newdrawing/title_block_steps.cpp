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

void WriteTextFile(browser::TailOutput& out, std::string_view path,
                   const std::vector<std::string>& lines) {
  const std::string shown = browser::ShownFileName(path);
  platform::DosFile file;
  out.create(file, path, shown);
  out.writeLines(file, shown, lines);
  out.close(file, shown);
}

}  // namespace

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
  FormatTimeNow(values.startTime);

  const std::string fileName =
      besideDrawing ? std::string(name) + ".DAT" : std::string(kCurrentDirectoryTitleBlock);
  WriteTextFile(out, fileName, TitleBlockLines(values));
  WriteTextFile(out, kTitleBlockNameFile, {fileName});
  return true;
}

}  // namespace brixel::newdrawing
