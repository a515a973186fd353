// KORVEN's tails on a scratch drive C:, with the keys of the dialogs queued.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "browser/selector_state.h"
#include "kit/kit_state.h"
#include "newdrawing/script_tail.h"
#include "platform/machine.h"
#include "support/fake_backend.h"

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
  void SetUp() override {
    testing::UseFakeBackend();
    auto b = std::make_unique<RecordingBackend>();
    backend = b.get();
    platform::pc().setBackend(std::move(b));
    kit::kit() = kit::KitState{};
    char tmpl[] = "/tmp/brixel-tail-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    auto& dos = platform::pc().dos;
    dos.clearDrives();
    dos.mapDrive({'C', root, std::nullopt, false});
    ASSERT_EQ(dos.setCurrentDrive('C'), 0);
    ASSERT_EQ(dos.changeDirectory("C:\\"), 0);
    state.StartupDirectory = "C:\\";
    state.CurrentDirectory = "C:";
    state.ClosingCommand = "END";
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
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
  // The screen at the first wait whose row shows text.
  const platform::TextScreen* ScreenShowing(int row, const std::string& text) const {
    for (const auto& s : backend->screens)
      if (RowOf(s, row).find(text) != std::string::npos) return &s;
    return nullptr;
  }

  RecordingBackend* backend = nullptr;
  std::string root;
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
  Keys({"N"});
  RunScriptTail(state, db);
  EXPECT_EQ(Read("MASTIL.SCR"), "END\r\n1\r\nC:\\PROJ.1\\NEW1\r\n");
  const auto* q = ScreenShowing(12, "Input Title Block Information? ");
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(RowOf(*q, 12).substr(19, 32), "Input Title Block Information? N");
  EXPECT_FALSE(Exists("MASTIL.TMP"));
  EXPECT_FALSE(Exists("NEW1.DAT"));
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

TEST_F(KorvenTailTest, DISABLED_FailingTitleBlockFileStopsEveryLaterLine) {
  CreateScript();
  std::ofstream(root + "/MASTIL.TMP") << "C:\\OLD.DAT\r\n";
  state.PickedPath = "C:\\NEW1";
  // Yes to both questions, Esc through the client form, the three setup menus and the record
  // form, and a key for the message.
  Keys({"Y", "Esc", "Y", "Esc", "Esc", "Esc", "Space"});
  // Room for the first lines of the title-block file only: the next write is cut short.
  signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 100;
  setrlimit(RLIMIT_FSIZE, &small);
  RunScriptTail(state, db);
  setrlimit(RLIMIT_FSIZE, &old);

  const std::string dat = Read("NEW1.DAT");
  EXPECT_EQ(dat.size(), 100u);
  EXPECT_EQ(dat.substr(0, 20), "Client:           \r\n");
  EXPECT_EQ(Read("MASTIL.TMP"), "");
  EXPECT_EQ(Read("MASTIL.SCR"), "");
  EXPECT_FALSE(state.ScriptFile.isOpen());
  const auto* msg = ScreenShowing(12, "C:\\NEW1.DAT");
  ASSERT_NE(msg, nullptr);
  EXPECT_NE(RowOf(*msg, 10).find("The file could not be written:"), std::string::npos);
}

}  // namespace
}  // namespace brixel::newdrawing
