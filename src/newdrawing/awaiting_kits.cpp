// Interim definitions while the form kit and the drawing database are written: the forms give
// empty texts and no record is appended. Replaced by the real forms and record step.
#include "newdrawing/drawing_setup.h"
#include "newdrawing/new_record.h"
#include "newdrawing/title_block.h"

namespace brixel::newdrawing {

void EnterClientInfo(std::string_view, ClientInfo& info) {
  info = ClientInfo{};
}

void RunUserScaleForm(std::string& a, std::string& b) {
  a = "1";
  b = "1";
}

void RunUserDimensionsForm(std::string& width, std::string& height, std::string& prototype) {
  width.clear();
  height.clear();
  prototype = "PROTODWG";
}

TitleBlockRecord EnterNewRecord(browser::SelectorState&, drawingdb::DrawingDatabase&,
                                std::string_view) {
  return {};
}

}  // namespace brixel::newdrawing
