// Every host write, close, rename and erase of a new drawing's tail made to fail in turn:
// each title-block file is the old one or the new one whole, no temporary file is left, the
// script is whole or empty (never a part of its commands), and a failure is told.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "browser/script_file.h"
#include "browser/selector_state.h"
#include "browser/tail_output.h"
#include "kit/kit_state.h"
#include "newdrawing/title_block.h"
#include "platform/machine.h"
#include "support/fault_sweep.h"
#include "support/scratch_drive.h"

namespace brixel::newdrawing {
namespace {

class TailSweepTest : public testing::ScratchDriveTest {
 protected:
  void SetUp() override { makeScratchDrive("tailsweep"); }
};

TEST_F(TailSweepTest, EveryFailingStepLeavesWholeFilesAndAnEmptyScript) {
  browser::SelectorState state;
  const std::vector<std::string> block{"Client            ACME", "Drawing           NEW1"};
  const std::map<std::string, std::string> before{{"MASTIL.TMP", "OLD.DAT\r\n"},
                                                  {"MASTIL.SCR", ""}};
  const std::map<std::string, std::string> after{
      {"MASTIL.TMP", "NEW1.DAT\r\n"},
      {"MASTIL.SCR", "OPEN\r\nNEW1\r\n"},
      {"NEW1.DAT", "Client            ACME\r\nDrawing           NEW1\r\n"}};
  bool told = false;
  auto prepare = [&] {
    state.ScriptFile = platform::DosFile{};
    emptyDrive();
    writeHost("MASTIL.TMP", "OLD.DAT\r\n");
    ASSERT_EQ(platform::pc().dos.create("C:\\MASTIL.SCR", state.ScriptFile), 0);
    state.ScriptPath = "C:\\MASTIL.SCR";
    backend->events.clear();
    testing::QueueKey(*backend, "Space");  // the answer to the failure screen
  };
  auto tail = [&] {
    browser::TailOutput out;
    WriteTitleBlockFile(out, "NEW1.DAT", block);
    WriteTitleBlockFile(out, "MASTIL.TMP", {"NEW1.DAT"});
    browser::FinishScript(state, out, {"OPEN", "NEW1"});
    told = out.failed();
  };
  const auto counted = testing::SweepHostFaults(prepare, tail, [&](const testing::SweepStep&) {
    const auto now = contents();
    EXPECT_EQ(told, backend->events.empty()) << "a failure is shown, and only a failure";
    if (!told) {
      EXPECT_EQ(now, after);
      return;
    }
    EXPECT_EQ(now.at("MASTIL.SCR"), "") << "no part of the script";
    for (const auto& [name, bytes] : now) {
      if (name == "MASTIL.SCR") continue;
      const bool old = before.contains(name) && before.at(name) == bytes;
      const bool made = after.contains(name) && after.at(name) == bytes;
      EXPECT_TRUE(old || made) << name << " holds " << bytes;
    }
    EXPECT_TRUE(now.contains("MASTIL.TMP"));
  });
  EXPECT_EQ(counted.calls, (std::array<int, platform::kHostCallKinds>{5, 3, 2, 0}));
}

}  // namespace
}  // namespace brixel::newdrawing
