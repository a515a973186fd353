// Every host write, close, rename and erase of a new drawing's tail made to fail in turn:
// each title-block file is the old one or the new one whole, no temporary file is left, the
// script is whole or empty (never a part of its commands), and a failure is told.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "browser/script_file.h"
#include "browser/selector_state.h"
#include "browser/tail_output.h"
#include "kit/kit_state.h"
#include "newdrawing/title_block.h"
#include "platform/machine.h"
#include "support/fake_backend.h"
#include "support/fault_sweep.h"

namespace brixel::newdrawing {
namespace {

namespace fs = std::filesystem;

class TailSweepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = &testing::UseFakeBackend();
    kit::kit() = kit::KitState{};
    char tmpl[] = "/tmp/brixel-tailsweep-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    auto& dos = platform::pc().dos;
    dos.clearDrives();
    dos.mapDrive({'C', root, std::nullopt, false});
    ASSERT_EQ(dos.setCurrentDrive('C'), 0);
    ASSERT_EQ(dos.changeDirectory("C:\\"), 0);
  }
  void TearDown() override {
    platform::pc().dos.faults.reset();
    fs::remove_all(root);
  }
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(root)) {
      std::ifstream in(e.path(), std::ios::binary);
      out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
  }

  testing::FakeBackend* backend = nullptr;
  std::string root;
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
    for (const auto& e : fs::directory_iterator(root)) fs::remove_all(e.path());
    std::ofstream(root + "/MASTIL.TMP", std::ios::binary) << "OLD.DAT\r\n";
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
    const auto now = files();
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
      // An old copy that could not be erased at the very end is the one thing left over.
      const bool oldCopy = name.ends_with(".$$$") && bytes == before.at("MASTIL.TMP");
      EXPECT_TRUE(old || made || oldCopy) << name << " holds " << bytes;
    }
    EXPECT_TRUE(now.contains("MASTIL.TMP"));
  });
  EXPECT_EQ(counted.calls, (std::array<int, platform::kHostCallKinds>{5, 3, 3, 1}));
}

}  // namespace
}  // namespace brixel::newdrawing
