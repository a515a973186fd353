// The report frame on its own: a DRAWINGS.PRN cut off by a failing disk is not left behind
// and an earlier one stays,
// and a list with another layout and a caller that handles the screen gets exactly that.
#include "browser/report_frame.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "commands_test_fixture.h"
#include "kit/screen_write.h"
#include "kit/windows.h"
#include "platform/machine.h"
#include "support/fault_sweep.h"

namespace brixel::browser {
namespace {

namespace fs = std::filesystem;

class ReportFrameTest : public cmdtest::CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    File("A.DWG", "12345");
    File("B.DWG", "1");
  }
  std::string Report() const {
    std::ifstream in(Host("DRAWINGS.PRN"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(ReportFrameTest, AReportCutOffByTheDiskIsErasedAndTheScreenComesBack) {
  struct Case {
    platform::HostCall call;
    int nth;
  };
  // The third write is the line end of the header's empty line; the first close through DOS
  // is the report's own.
  for (const Case c : {Case{platform::HostCall::Write, 3}, Case{platform::HostCall::Close, 1}}) {
    SCOPED_TRACE(c.nth);
    BrowserState& s = Open();
    const auto before = platform::pc().screen.cells;
    backend->waits.clear();
    Key("Enter");  // DISK
    Key("Space");  // the failure screen's key
    platform::pc().dos.faults.reset(c.call, c.nth);
    PrintFileDescriptions(s);
    platform::pc().dos.faults.reset();
    EXPECT_TRUE(Showed(10, "The file could not be written:"));
    EXPECT_TRUE(Showed(12, "C:\\DRAWINGS.PRN"));
    EXPECT_TRUE(Showed(14, "Press any key."));
    EXPECT_FALSE(fs::exists(Host("DRAWINGS.PRN")));
    EXPECT_EQ(platform::pc().screen.cells, before);
    EXPECT_FALSE(kit::ScreenSlotInUse(8));
  }
}

TEST_F(ReportFrameTest, EveryFailingStepLeavesTheEarlierReportOrTheWholeNewOne) {
  std::string whole;
  bool shown = false;
  BrowserState* browsing = nullptr;
  auto prepare = [&] {
    browsing = &Open();
    std::ofstream(Host("DRAWINGS.PRN"), std::ios::binary | std::ios::trunc) << "the earlier report";
    backend->waits.clear();
    backend->events.clear();
    Key("Enter");  // DISK
    Key("Space");  // the failure screen's key
  };
  auto print = [&] {
    PrintFileDescriptions(*browsing);
    shown = Showed(10, "The file could not be written:");
  };
  // The clean run gives the whole report.
  prepare();
  print();
  whole = Report();
  EXPECT_FALSE(shown);
  EXPECT_NE(whole, "the earlier report");
  const auto counted = brixel::testing::SweepHostFaults(prepare, print, [&](const auto&) {
    EXPECT_EQ(Report(), shown ? "the earlier report" : whole);
    for (const auto& e : fs::directory_iterator(Host(""))) {
      EXPECT_TRUE(platform::IsValidDosName(e.path().filename().string())) << e.path() << " left";
    }
  });
  EXPECT_GE(counted.count(platform::HostCall::Write), 3);
  EXPECT_EQ(counted.count(platform::HostCall::Rename), 1);
}

TEST_F(ReportFrameTest, LayoutAndScreenAreTheCallers) {
  // Both files of 3 Feb 2001, noon UTC, read in UTC.
  setenv("TZ", "UTC0", 1);
  tzset();
  for (const char* name : {"A.DWG", "B.DWG"}) {
    const struct timespec noon[2] = {{981201600, 0}, {981201600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, Host(name).c_str(), noon, 0), 0);
  }
  BrowserState& s = Open();
  FileReportLayout layout;
  layout.Indent = "";
  layout.RuleWidth = 78;
  layout.DescriptionWidth = 40;
  layout.Screen = ReportScreen::Caller;
  layout.Describe = [](std::string_view name) {
    return name == "A.DWG" ? std::string(40, 'd') + "cut" : std::string();
  };
  platform::pc().console.clearScreen();
  kit::WriteCentred(1, {Colour::LightGrey, Colour::Black}, "caller's screen");
  Key("Enter");
  PrintFileReport(s, layout);
  // The description from column 40, cut to 40; no indent; a rule of 78.
  EXPECT_EQ(Report(),
            "FILE PATH: C:\\\r\n\r\n"
            "FILE NAME      SIZE     DATE           DESCRIPTION\r\n" +
                std::string(78, '=') + "\r\n" + "A.DWG              5    Feb 03,2001    " +
                std::string(40, 'd') +
                "\r\n"
                "B.DWG              1    Feb 03,2001    \r\n"
                "\r\n"
                "Total Files: 2\r\n");
  // The dialog was drawn on the caller's screen and left there.
  EXPECT_NE(Row(1).find("caller's screen"), std::string::npos);
  EXPECT_EQ(Row(10, 25, 39), "Print to:  DISK");
  EXPECT_FALSE(kit::ScreenSlotInUse(8));
}

}  // namespace
}  // namespace brixel::browser
