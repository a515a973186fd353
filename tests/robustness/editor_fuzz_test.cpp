// The editor on files nobody wrote with it: control bytes, lone CRs and LFs, a ^Z in the
// middle, lines far longer than the line buffer, files of exactly the buffer's size. Loading
// gives the result its size calls for; random keys on what was loaded keep the text in the
// shape the engine relies on, and a save writes CR LF lines with one ^Z at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "editor/editor_harness.h"
#include "editor/mouse_unit.h"
#include "editor/text_buffer.h"
#include "editor/text_file.h"
#include "platform/machine.h"
#include "support/fake_backend.h"
#include "support/scratch_drive.h"

namespace brixel::editor::test {
namespace {

constexpr char kEof = '\x1A';

// Lines of the kinds a user's disk holds.
std::string RandomFileText(std::mt19937& rng, std::size_t maxBytes) {
  auto pick = [&](int n) { return std::uniform_int_distribution<>(0, n - 1)(rng); };
  std::string s;
  const int lines = 1 + pick(30);
  for (int i = 0; i < lines && s.size() < maxBytes; ++i) {
    const int kind = pick(8);
    const int len = kind == 0 ? 0 : kind == 1 ? 128 + pick(900) : pick(90);
    for (int c = 0; c < len; ++c) {
      const int r = pick(40);
      if (r == 0) {
        s.push_back(static_cast<char>(pick(32)));  // any control byte, ^Z, CR and LF too
      } else if (r == 1) {
        s.push_back(static_cast<char>(128 + pick(128)));
      } else if (r < 8) {
        s.push_back(' ');
      } else {
        s.push_back(static_cast<char>('a' + pick(26)));
      }
    }
    switch (pick(6)) {
      case 0:
        s += "\n";
        break;
      case 1:
        s += "\r";
        break;
      case 2:
        s += "\n\r";
        break;
      default:
        s += "\r\n";
        break;
    }
  }
  if (pick(5) == 0) s += std::string(static_cast<std::size_t>(1 + pick(3)), kEof);
  if (s.size() > maxBytes) s.resize(maxBytes);
  return s;
}

int Pairs(std::string_view t) {
  int n = 0;
  for (std::size_t i = 0; i + 1 < t.size(); ++i) n += t[i] == '\r' && t[i + 1] == '\n';
  return n;
}

int LoneLineFeeds(std::string_view t) {
  int n = 0;
  for (std::size_t i = 0; i < t.size(); ++i) n += t[i] == '\n' && (i == 0 || t[i - 1] != '\r');
  return n;
}

// Where line starts according to a fresh scan of the text (1-based positions).
int FreshLineStart(const MemoRecord& m, int line) {
  int l = 1;
  int p = 1;
  while (l < line) {
    int q = p;
    while (q + 1 < m.TextLength && !(m.at(q) == '\r' && m.at(q + 1) == '\n')) ++q;
    if (q + 1 >= m.TextLength) return -1;
    p = q + 2;
    ++l;
  }
  return p;
}

// The shape of the text that every command relies on. stored is the length of the text in
// the buffer, ^Z included; between commands TextLength already counts the change that the
// line buffer holds and has not yet written back.
::testing::AssertionResult TextInShape(const MemoRecord& m, int stored) {
  if (stored < 1 || std::max(stored, m.TextLength) + 2 > m.BufferSize)
    return ::testing::AssertionFailure()
           << "TextLength " << m.TextLength << " stored " << stored << " of " << m.BufferSize;
  const std::string_view t(reinterpret_cast<const char*>(m.Buffer.data()),
                           static_cast<std::size_t>(stored - 1));
  if (m.at(stored) != kEndOfText) return ::testing::AssertionFailure() << "no ^Z at the end";
  if (t.find(kEof) != std::string_view::npos)
    return ::testing::AssertionFailure() << "a ^Z inside the text at " << t.find(kEof) + 1;
  if (m.LineCount != Pairs(t) + 1)
    return ::testing::AssertionFailure() << "LineCount " << m.LineCount << " for " << Pairs(t) + 1;
  if (m.TopLine < 1 || m.CurrentLine < m.TopLine || m.CurrentLine > m.LineCount ||
      m.CurrentLine > m.TopLine + (m.Bottom - m.Top))
    return ::testing::AssertionFailure()
           << "lines: top " << m.TopLine << " current " << m.CurrentLine << " of " << m.LineCount;
  MemoRecord fresh = m;
  fresh.TextLength = stored;
  if (m.TopLinePos != FreshLineStart(fresh, m.TopLine) ||
      m.CurrentLinePos != FreshLineStart(fresh, m.CurrentLine))
    return ::testing::AssertionFailure()
           << "line positions: top " << m.TopLinePos << " current " << m.CurrentLinePos;
  if (m.CurrentColumn < 1 || m.CurrentColumn > kMaxLineLength + 1)
    return ::testing::AssertionFailure() << "column " << m.CurrentColumn;
  if (m.ScrollColumn < 0 || m.ScrollColumn >= m.CurrentColumn ||
      m.CurrentColumn > m.ScrollColumn + (m.Right - m.Left + 1))
    return ::testing::AssertionFailure()
           << "scroll " << m.ScrollColumn << " column " << m.CurrentColumn;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult TextInShape(const MemoRecord& m) {
  return TextInShape(m, m.TextLength);
}

// Drive C: on a scratch folder for the file routines.
class EditorFileFuzz : public brixel::testing::ScratchDriveTest {
 protected:
  void SetUp() override { makeScratchDrive("edfuzz"); }
};

TEST_F(EditorFileFuzz, LoadGivesTheResultItsSizeCallsForAndAttachesAWellShapedText) {
  constexpr int kIterations = 400;
  std::mt19937 rng(8101);
  for (int it = 0; it < kIterations; ++it) {
    const int bufferSize = std::uniform_int_distribution<>(3, 3000)(rng);
    std::string file = RandomFileText(rng, 4000);
    // Often exactly at the limit, or one byte past it.
    const int edge = std::uniform_int_distribution<>(0, 3)(rng);
    if (edge > 0) {
      file.resize(static_cast<std::size_t>(bufferSize - 3 + (edge == 3 ? 1 : 0)), 'q');
    }
    const bool allowTruncated = it % 2 == 1;
    SCOPED_TRACE("iteration " + std::to_string(it) + ": " + std::to_string(file.size()) +
                 " bytes in a buffer of " + std::to_string(bufferSize));
    writeHost("T.LSP", file);

    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(bufferSize), 0xEE);
    LoadDetails details;
    const LoadResult r = LoadTextFile(buffer, "T.LSP", details, allowTruncated);
    ASSERT_EQ(details.length, static_cast<int>(file.size()));
    const std::size_t limit = static_cast<std::size_t>(bufferSize - 3);
    if (file.size() <= limit) {
      ASSERT_EQ(r, LoadResult::Read);
      ASSERT_EQ(
          std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(file.size())),
          file);
      ASSERT_EQ(buffer[file.size()], kEndOfText);
    } else if (!allowTruncated) {
      ASSERT_EQ(r, LoadResult::TooLarge);
      continue;
    } else {
      ASSERT_EQ(r, LoadResult::Truncated);
      ASSERT_EQ(std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(limit)),
                file.substr(0, limit));
      ASSERT_EQ(buffer[limit], kEndOfText);
    }

    MemoRecord memo;
    InitMemoEditor(memo, {{1, 3, 80, 25}, 0x1B, 0x1C}, {true, true, true, 3, 0, 78, 0}, buffer);
    ASSERT_TRUE(TextInShape(memo));
    // The text is the file up to its first ^Z, with a CR given to each lone LF when they
    // all fit.
    std::string want = file.substr(0, std::min(file.size(), limit));
    want = want.substr(0, want.find(kEof));
    const bool roomForCrs = static_cast<int>(want.size()) + LoneLineFeeds(want) + 3 <= bufferSize;
    if (roomForCrs) {
      std::string withCrs;
      for (std::size_t i = 0; i < want.size(); ++i) {
        if (want[i] == '\n' && (i == 0 || want[i - 1] != '\r')) withCrs += '\r';
        withCrs += want[i];
      }
      want = withCrs;
    }
    ASSERT_EQ(std::string(buffer.begin(), buffer.begin() + memo.TextLength - 1), want);
  }
}

// Keys that edit, move, wrap, reformat and type control characters literally.
const std::vector<std::vector<KeyWord>> kKeys = {
    {'a'},
    {'b'},
    {' '},
    {'('},
    {kw::Enter},
    {kw::BkSp},
    {kw::Del},
    {kw::CtrlBkSp},
    {kw::Ctrl('T')},
    {kw::Ctrl('Y')},
    {kw::Tab},
    {kw::Up},
    {kw::Down},
    {kw::Left},
    {kw::Right},
    {kw::PgUp},
    {kw::PgDn},
    {kw::Home},
    {kw::End},
    {kw::Ctrl('Q'), 'y'},
    {kw::Ctrl('Q'), 'l'},
    {kw::Ctrl('Q'), 'c'},
    {kw::Ctrl('Q'), 'r'},
    {kw::Ctrl('B')},
    {kw::AltR},
    {kw::Ins},
    {kw::Ctrl('O'), 'w'},
    {kw::Ctrl('O'), 'i'},
    {kw::Ctrl('Z')},
    {kw::Ctrl('W')},
    {kw::CtrlPgUp},
    {kw::CtrlPgDn},
    {kw::CtrlHome},
    {kw::CtrlEnd},
    {kw::CtrlLeft},
    {kw::CtrlRight},
    {kw::Ctrl('P'), kw::Ctrl('A')},
    {kw::Ctrl('P'), 0x0D},
    {kw::Ctrl('P'), 0x0A},
    {kw::Ctrl('P'), 0x1A},
    {kw::Ctrl('P'), 0x00},
    {kw::Ctrl('P'), kw::Enter},
    {kw::ClickLeft},
    {kw::F2},
    {kw::F5},
};

KeyWord RandomWord(std::mt19937& rng) {
  // Any character, or any extended key.
  const int r = std::uniform_int_distribution<>(0, 1)(rng);
  const int v = std::uniform_int_distribution<>(0, 255)(rng);
  return static_cast<KeyWord>(r == 0 ? v : v << 8);
}

TEST_F(EditorFileFuzz, RandomKeysOnLoadedFilesKeepTheTextInShapeAndSaveCrLfLinesWithOneEof) {
  constexpr int kIterations = 250;
  std::mt19937 rng(8103);
  for (int it = 0; it < kIterations; ++it) {
    std::string file = RandomFileText(rng, 3000);
    // Tight buffers make the room tests and the buffer-full paths run. The program refuses
    // a file whose lone line feeds find no room for their CRs, so every one gets its CR.
    const std::string_view text(file.data(), std::min(file.find(kEof), file.size()));
    const int spare = LoneLineFeeds(text) + (std::uniform_int_distribution<>(0, 2)(rng) == 0
                                                 ? std::uniform_int_distribution<>(3, 12)(rng)
                                                 : std::uniform_int_distribution<>(3, 2000)(rng));
    std::vector<std::uint8_t> buffer(file.size() + static_cast<std::size_t>(spare), 0);
    writeHost("T.LSP", file);
    LoadDetails details;
    ASSERT_EQ(LoadTextFile(buffer, "T.LSP", details, false), LoadResult::Read);
    SCOPED_TRACE("iteration " + std::to_string(it));

    EditorOptions o;
    o.bufferSize = static_cast<int>(buffer.size());
    o.wrapMargin = std::uniform_int_distribution<>(1, 127)(rng);
    o.insertOn = std::uniform_int_distribution<>(0, 3)(rng) != 0;
    o.maxLines = std::uniform_int_distribution<>(0, 2)(rng) == 0
                     ? std::uniform_int_distribution<>(1, 40)(rng)
                     : 32767;
    // The harness puts the text in a buffer of its own; give it the loaded bytes.
    const std::string loaded(buffer.begin(), std::find(buffer.begin(), buffer.end(), kEndOfText));
    EditorHarness h(loaded, o);
    std::vector<KeyWord> keys;
    for (int i = 0; i < 160; ++i) {
      if (std::uniform_int_distribution<>(0, 9)(rng) == 0) {
        keys.push_back(RandomWord(rng));
        continue;
      }
      const auto& ks = kKeys[std::uniform_int_distribution<std::size_t>(0, kKeys.size() - 1)(rng)];
      keys.insert(keys.end(), ks.begin(), ks.end());
    }
    h.clickAt(std::uniform_int_distribution<>(1, 80)(rng),
              std::uniform_int_distribution<>(1, 25)(rng));
    ASSERT_EQ(LoneLineFeeds(h.text()), 0);
    bool shapeLost = false;
    h.ed.statusHook = [&](MemoEditor&, MemoRecord&) {
      // Between commands the line buffer may hold a change not yet written back; the stored
      // text must still be in shape.
      if (shapeLost) return;
      const auto b = h.buffer();
      const auto eof = std::find(b.begin(), b.end(), kEndOfText);
      auto shape = TextInShape(h.memo, static_cast<int>(eof - b.begin()) + 1);
      if (!shape) {
        shapeLost = true;
        ADD_FAILURE() << shape.message() << " after " << h.keysRead << " keys";
      }
    };
    h.run(keys);
    ASSERT_FALSE(shapeLost);
    ASSERT_TRUE(TextInShape(h.memo));
    ASSERT_TRUE(h.endsWithOneEof());
    // The commands make no lone line feed of their own.
    ASSERT_EQ(LoneLineFeeds(h.text()), 0);

    ASSERT_EQ(SaveTextFile(h.memo, "OUT.LSP", true).result, SaveResult::Saved);
    const std::string saved = readHost("OUT.LSP");
    ASSERT_EQ(saved, h.text() + kEof);
    ASSERT_EQ(std::count(saved.begin(), saved.end(), kEof), 1);
  }
}

}  // namespace
}  // namespace brixel::editor::test

namespace brixel::editor::test {
namespace {

// Keys and mouse reports as a terminal sends them, buttons held across keys and releases
// lost among them: the editor's reader gives every key once, in order, and never more clicks
// than there were presses, so a button held down cannot keep a waiting key from being read
// (the editor spun on the click for as long as the button stayed down).
TEST(MouseReaderFuzz, EveryKeyComesOnceAndClicksNeverOutnumberPresses) {
  constexpr int kIterations = 300;
  std::mt19937 rng(8110);
  for (int it = 0; it < kIterations; ++it) {
    auto& backend = brixel::testing::UseFakeBackend();
    auto& pc = platform::pc();
    pc.mouse.present = true;
    MouseUnit mouse(pc.mouse, pc.screen);
    mouse.EnableMouseEvents();
    mouse.ReleaseWait = true;  // as the editor reads: a click ends at its release
    std::vector<KeyWord> keys;
    int presses = 0;
    for (int e = std::uniform_int_distribution<>(1, 30)(rng); e > 0; --e) {
      platform::MouseReport m;
      m.column = std::uniform_int_distribution<>(1, 80)(rng);
      m.row = std::uniform_int_distribution<>(1, 25)(rng);
      m.button = static_cast<platform::MouseButton>(std::uniform_int_distribution<>(0, 2)(rng));
      switch (std::uniform_int_distribution<>(0, 4)(rng)) {
        case 0:
          m.kind = platform::MouseReport::Kind::Press;
          ++presses;
          backend.events.push_back(platform::InputEvent::Mouse(m));
          break;
        case 1:
          m.kind = platform::MouseReport::Kind::Release;
          backend.events.push_back(platform::InputEvent::Mouse(m));
          break;
        case 2:
          m.kind = platform::MouseReport::Kind::Move;
          backend.events.push_back(platform::InputEvent::Mouse(m));
          break;
        default: {
          const KeyWord k =
              kw::Typed(static_cast<unsigned char>(std::uniform_int_distribution<>('a', 'z')(rng)));
          keys.push_back(k);
          backend.events.push_back(platform::InputEvent::Key(k));
          break;
        }
      }
    }
    SCOPED_TRACE("iteration " + std::to_string(it));
    std::vector<KeyWord> gotKeys;
    int clicks = 0;
    try {
      // Each read takes a key or ends a click; more reads than events and presses is a loop.
      for (int reads = 0; reads < 200; ++reads) {
        const KeyWord w = mouse.ReadKeyOrClick();
        if (kw::IsClick(w)) {
          ++clicks;
        } else {
          gotKeys.push_back(w);
        }
        ASSERT_LE(clicks, presses)
            << "clicks without presses, keys read " << gotKeys.size() << " of " << keys.size();
      }
      ADD_FAILURE() << "still reading after 200 reads";
    } catch (const platform::ProgramExit& e) {
      EXPECT_EQ(e.code, 125);  // the events ran out while the reader waited
    }
    ASSERT_EQ(gotKeys, keys);
  }
}

}  // namespace
}  // namespace brixel::editor::test
