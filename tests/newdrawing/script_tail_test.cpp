// KORVEN's tails on a scratch drive C:, with the keys of the dialogs queued.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "browser/selector_state.h"
#include "kit/toolkit.h"
#include "newdrawing/script_tail.h"
#include "platform/machine.h"
#include "support/fake_backend.h"
#include "support/scratch_drive.h"

namespace brixel::newdrawing {
namespace {

// Keeps a copy of the screen at every wait for input, so a test sees each dialog.
class RecordingBackend : public testing::FakeBackend {
 public:
  std::vector<platform::TextScreen> screens;
  std::optional<platform::InputEvent> next(const platform::TextScreen& s, int timeoutMs) override {
    screens.push_back(s);
    return FakeBackend::next(s, timeoutMs);
  }
};

std::string RowOf(const platform::TextScreen& s, int row) {
  std::string text;
  for (int c = 1; c <= 80; ++c) text.push_back(static_cast<char>(s.at(c, row).ch));
  return text;
}

class KorvenTailTest : public ::testing::Test {
 protected:
  kit::Toolkit toolkit;  // fresh for each test
  void SetUp() override {
    auto b = std::make_unique<RecordingBackend>();
    backend = b.get();
    platform::pc().restart(std::move(b));
    drive.emplace("tail");
    root = drive->folder();
    state.StartupDirectory = "C:\\";
    state.ScriptPath = "C:\\MASTIL.SCR";
    state.CurrentDirectory = "C:";
    state.ClosingCommand = "END";
  }
  void TearDown() override { drive.reset(); }
  void CreateScript() { ASSERT_EQ(platform::pc().dos.create("MASTIL.SCR", state.ScriptFile), 0); }
  // Key names; a single character is typed as itself.
  void Keys(std::initializer_list<const char*> names) {
    for (std::string n : names) {
      if (n.size() == 1) {
        testing::QueueText(*backend, n);
      } else {
        testing::QueueKey(*backend, n);
      }
    }
  }
  std::string Read(const std::string& rel) const {
    std::ifstream in(root + "/" + rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(const std::string& rel) const { return std::filesystem::exists(root + "/" + rel); }
  // Runs the tail with every file of the process limited to limit bytes: a write past it
  // fails as on a full disk.
  void RunWithFileLimit(rlim_t limit) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &small);
    RunScriptTail(state, db);
    setrlimit(RLIMIT_FSIZE, &old);
  }
  // The screen at the first wait whose row shows text.
  const platform::TextScreen* ScreenShowing(int row, const std::string& text) const {
    for (const auto& s : backend->screens)
      if (RowOf(s, row).find(text) != std::string::npos) return &s;
    return nullptr;
  }

  RecordingBackend* backend = nullptr;
  std::optional<testing::ScratchDrive> drive;
  std::string root;  // C:'s folder
  browser::SelectorState state;
  drawingdb::DrawingDatabase db;
};

TEST_F(KorvenTailTest, NothingPickedIsGraphScreenAlone) {
  CreateScript();
  state.ClosingCommand = "QUIT Y";
  RunScriptTail(state, db);
  EXPECT_EQ(Read("MASTIL.SCR"), "GRAPHSCR\r\n");
  EXPECT_FALSE(state.ScriptFile.isOpen());
  EXPECT_TRUE(backend->screens.empty());  // no dialog, no message
}

TEST_F(KorvenTailTest, PickWithExtensionOpensTheDrawing) {
  struct Case {
    const char* closing;
    const char* pick;
    const char* script;
  };
  const Case cases[] = {
      {"END", "C:\\PART1.DWG", "END\r\n2\r\nC:\\PART1\r\n"},
      {"QUIT Y", "C:\\DWG.OLD\\PART1.DWG", "QUIT Y\r\n2\r\nC:\\DWG.OLD\\PART1\r\n"},
      {"END", "C:\\DWG\\ARCHIVE.DWG.BAK", "END\r\n2\r\nC:\\DWG\\ARCHIVE\r\n"},
  };
  for (const auto& c : cases) {
    CreateScript();
    state.ClosingCommand = c.closing;
    state.PickedPath = c.pick;
    RunScriptTail(state, db);
    EXPECT_EQ(Read("MASTIL.SCR"), c.script) << c.pick;
  }
}

TEST_F(KorvenTailTest, NewDrawingWithoutTitleBlockInput) {
  CreateScript();
  state.PickedPath = "C:\\PROJ.1\\NEW1";  // a '.' in a directory is no extension
  Keys({"N", "Esc"});                     // and Esc in the record form
  RunScriptTail(state, db);
  EXPECT_EQ(Read("MASTIL.SCR"), "END\r\n1\r\nC:\\PROJ.1\\NEW1\r\n");
  const auto* q = ScreenShowing(12, "Input Title Block Information? ");
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(RowOf(*q, 12).substr(19, 32), "Input Title Block Information? N");
  EXPECT_FALSE(Exists("MASTIL.TMP"));
  EXPECT_FALSE(Exists("NEW1.DAT"));
}

TEST_F(KorvenTailTest, TitleBlockRoadWritesTheDataFileThePointerAndTheScript) {
  struct Case {
    const char* besideAnswer;
    const char* datName;
    const char* pointer;
  };
  const Case cases[] = {{"Y", "NEW1.DAT", "C:\\NEW1.DAT\r\n"},
                        {"N", "MASTIL.DAT", "MASTIL.DAT\r\n"}};
  for (const auto& c : cases) {
    CreateScript();
    platform::pc().clock.fix({2026, 3, 4, 13, 5, 7, 0, 3});
    state.PickedPath = "C:\\NEW1";
    // Title block wanted; the client form (name, then Esc in the address field); the
    // answer; Decimal, FULL Size, sheet A.
    Keys({"y"});
    testing::QueueText(*backend, "ACME");
    Keys({"Tab", "Esc", c.besideAnswer, "Down", "Enter", "Down", "Down", "Enter", "Enter"});
    // The record form: a description, then F10 (the second case opens on the record the
    // first one stored: its description is emptied first).
    Keys({"Alt-D"});
    testing::QueueText(*backend, "Bracket");
    Keys({"F10"});
    RunScriptTail(state, db);
    EXPECT_TRUE(backend->events.empty());

    const std::string dat = Read(c.datName);
    const auto line = [&](int n) {
      std::size_t at = 0;
      for (int i = 1; i < n; ++i) at = dat.find("\r\n", at) + 2;
      return dat.substr(at, dat.find("\r\n", at) - at);
    };
    EXPECT_EQ(std::count(dat.begin(), dat.end(), '\n'), 23) << dat;
    EXPECT_TRUE(dat.ends_with("\r\n"));
    EXPECT_EQ(line(1), "Client:           ACME");
    EXPECT_EQ(line(2), "Address 1:        ");
    EXPECT_EQ(line(4), "Cad File Name:    C:\\NEW1");
    EXPECT_EQ(line(5), "Start Date:       04/03/2026");
    EXPECT_EQ(line(6), "Start Time:        1:05:07 p.m.");
    EXPECT_EQ(line(11), "ProtoType Dwg:    SHTA");
    EXPECT_EQ(line(12), "Drawing Scale:    1.0 = 1.0         ");
    EXPECT_EQ(line(13), "Drawing LUnits:   2");
    EXPECT_EQ(line(14), "LUnits Type:      Decimal");
    EXPECT_EQ(line(15), "DIMSCALE          1.00000000");
    EXPECT_EQ(line(16), "Drawing Limits:   0,0 8.50000000,11.00000000");
    EXPECT_EQ(line(7), "Description       Bracket");
    EXPECT_EQ(line(23), "Group             ");
    EXPECT_NE(Read("DRAWINGS.DAT").find("NEW1.DWG"), std::string::npos);
    EXPECT_EQ(Read("MASTIL.TMP"), c.pointer);
    EXPECT_EQ(Read("MASTIL.SCR"), "END\r\n1\r\nC:\\NEW1\r\n(LOAD \"MASTIL\")\r\nMASTIL\r\n");
    std::filesystem::remove(root + "/" + c.datName);
  }
}

TEST_F(KorvenTailTest, ClientFormLayout) {
  CreateScript();
  state.PickedPath = "C:\\NEW1";
  Keys({"Y"});
  EXPECT_THROW(RunScriptTail(state, db), platform::ProgramExit);  // keys end in the form
  const auto& s = platform::pc().screen;
  EXPECT_EQ(s.at(4, 4).ch, 201);
  EXPECT_EQ(s.at(4, 4).attr, 0x01);
  EXPECT_EQ(s.at(76, 15).ch, 188);
  EXPECT_EQ(RowOf(s, 4).substr(30, 19), " BRIXEL CAD Office ");
  EXPECT_EQ(s.at(31, 4).attr, 0x0C);
  EXPECT_EQ(RowOf(s, 7).substr(8, 19), "Client Name........");
  EXPECT_EQ(RowOf(s, 9).substr(8, 19), "Street Address.....");
  EXPECT_EQ(RowOf(s, 11).substr(8, 19), "City, State Zip....");
  EXPECT_EQ(RowOf(s, 13).substr(8, 18), "Project Location..");
  EXPECT_EQ(s.at(9, 7).attr, 0x0F);
  EXPECT_EQ(RowOf(s, 7).substr(28, 22), std::string(22, '\xFA'));
  EXPECT_EQ(RowOf(s, 9).substr(28, 41), std::string(40, '\xFA') + " ");
  EXPECT_NE(RowOf(s, 15).find("Press F10 to SAVE input <Esc> to Abort"), std::string::npos);
}

TEST_F(KorvenTailTest, WriteFailureKeepsExitNormalAndNamesTheFile) {
  std::ofstream(root + "/MASTIL.SCR") << "";
  // A handle DOS lets us read but not write: every write fails with access denied.
  ASSERT_EQ(platform::pc().dos.open("MASTIL.SCR", platform::OpenMode::Read, state.ScriptFile), 0);
  state.PickedPath = "C:\\PART1.DWG";
  Keys({"Space"});
  RunScriptTail(state, db);
  EXPECT_FALSE(state.ScriptFile.isOpen());
  EXPECT_EQ(Read("MASTIL.SCR"), "");
  ASSERT_FALSE(backend->screens.empty());
  const auto& msg = backend->screens.back();
  EXPECT_NE(RowOf(msg, 10).find("The file could not be written:"), std::string::npos);
  EXPECT_EQ(RowOf(msg, 12).substr(33, 13), "C:\\MASTIL.SCR");
  EXPECT_NE(RowOf(msg, 14).find("Press any key."), std::string::npos);
  EXPECT_TRUE(backend->events.empty());  // the key was waited for
}

TEST_F(KorvenTailTest, ScriptFullAfterTwoLinesIsLeftEmptyAndSaysSo) {
  CreateScript();
  state.PickedPath = "C:\\DWG\\PART1.DWG";
  Keys({"Space"});
  RunWithFileLimit(8);  // END CR LF 2 CR LF fits, the drawing's name does not
  // Half a script would have the host run half its commands.
  EXPECT_EQ(Read("MASTIL.SCR"), "");
  EXPECT_FALSE(state.ScriptFile.isOpen());
  const auto* msg = ScreenShowing(12, "C:\\MASTIL.SCR");
  ASSERT_NE(msg, nullptr);
  EXPECT_NE(RowOf(*msg, 10).find("The file could not be written:"), std::string::npos);
  EXPECT_TRUE(backend->events.empty());
}

TEST_F(KorvenTailTest, FailingTitleBlockFileStopsEveryLaterLine) {
  CreateScript();
  std::ofstream(root + "/MASTIL.TMP") << "C:\\OLD.DAT\r\n";
  state.PickedPath = "C:\\NEW1";
  // Yes to both questions, Esc in the client form, the units menu (no scale menu follows), the
  // sheet menu and the record form, and a key for the message.
  Keys({"Y", "Esc", "Y", "Esc", "Esc", "Esc", "Space"});
  // Room for the drawing database (two records of 213 bytes) but not for the whole title-block
  // file (464 bytes here): it is not made, and the older files stay as they were.
  RunWithFileLimit(440);

  EXPECT_FALSE(std::filesystem::exists(root + "/NEW1.DAT"));
  EXPECT_EQ(Read("DRAWINGS.DAT").size(), 426u);
  EXPECT_EQ(Read("MASTIL.TMP"), "C:\\OLD.DAT\r\n");
  EXPECT_EQ(Read("MASTIL.SCR"), "");
  for (const auto& e : std::filesystem::directory_iterator(root)) {
    EXPECT_FALSE(e.path().extension() == ".$$$") << e.path();
  }
  EXPECT_FALSE(state.ScriptFile.isOpen());
  const auto* msg = ScreenShowing(12, "C:\\NEW1.DAT");
  ASSERT_NE(msg, nullptr);
  EXPECT_TRUE(backend->events.empty());
  EXPECT_NE(RowOf(*msg, 10).find("The file could not be written:"), std::string::npos);
}

}  // namespace
}  // namespace brixel::newdrawing
