// MASTIL's tails on a scratch drive C:.
#include "opendrawing/script_tail_no_close.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kit/toolkit.h"
#include "platform/machine.h"
#include "support/fake_backend.h"
#include "support/scratch_drive.h"

namespace brixel::opendrawing {
namespace {

// Each test begins with MASTIL.SCR already created and open in the state, as the tail expects to
// find it. Tests then set only the picked path and queue any keys.
class MastilTailTest : public ::testing::Test {
 protected:
  kit::Toolkit toolkit;  // fresh for each test
  void SetUp() override {
    backend = &testing::UseFakeBackend();
    drive.emplace("mtail");
    root = drive->folder();
    state.StartupDirectory = "C:\\";
    state.CurrentDirectory = "C:";
    // Old text is put there first, so an empty or shorter script later proves that creating the
    // file dropped it.
    std::ofstream(root + "/MASTIL.SCR") << "old lines\r\n";
    // Needs the scratch drive from above. The handle stays open on purpose: closing it is the
    // tail's job.
    ASSERT_EQ(platform::pc().dos.create("MASTIL.SCR", state.ScriptFile), 0);
  }
  void TearDown() override { drive.reset(); }
  // Reads the host's copy in binary, so the CR LF pairs can be compared exactly.
  std::string Script() const {
    std::ifstream in(root + "/MASTIL.SCR", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  testing::FakeBackend* backend = nullptr;
  std::optional<testing::ScratchDrive> drive;
  std::string root;  // C:'s folder
  browser::SelectorState state;
  drawingdb::DrawingDatabase db;
};

TEST_F(MastilTailTest, NothingPickedLeavesAnEmptyScript) {
  RunScriptTailNoClose(state, db);
  EXPECT_FALSE(state.ScriptFile.isOpen());
  EXPECT_TRUE(std::filesystem::exists(root + "/MASTIL.SCR"));
  EXPECT_EQ(std::filesystem::file_size(root + "/MASTIL.SCR"), 0u);
}

TEST_F(MastilTailTest, PickWithExtensionGivesTwoLinesWithoutClosingCommand) {
  state.ClosingCommand = "END";  // never written by MASTIL
  // Only the name's extension goes; the dot in the folder DWG.OLD must survive.
  state.PickedPath = "C:\\DWG.OLD\\PART1.DWG";
  RunScriptTailNoClose(state, db);
  EXPECT_EQ(Script(), "2\r\nC:\\DWG.OLD\\PART1\r\n");
}

TEST_F(MastilTailTest, NewDrawingWithoutTitleBlockInputGivesTwoLines) {
  state.ClosingCommand = "END";
  state.PickedPath = "C:\\NEW1";
  // Keys are queued before the call because the tail reads them while it runs.
  testing::QueueText(*backend, "n");
  testing::QueueKey(*backend, "Esc");  // the record form
  RunScriptTailNoClose(state, db);
  EXPECT_EQ(Script(), "1\r\nC:\\NEW1\r\n");
  EXPECT_FALSE(std::filesystem::exists(root + "/MASTIL.TMP"));
}

}  // namespace
}  // namespace brixel::opendrawing
