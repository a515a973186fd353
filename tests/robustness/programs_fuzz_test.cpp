// The built programs under random key scripts: KORVEN and MASTIL in a directory of drawings
// with a drawing database and a subdirectory, FENNQUIL on a small file. Whatever the keys,
// a run ends by itself with an ordinary exit code (no crash, no internal error, no hang)
// and leaves the user's files in place.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/e2e_support.h"
#include "platform/settings.h"

namespace brixel::e2e {
namespace {

// A normal run takes well under a second; one that takes this long is stuck.
constexpr auto kRunLimit = std::chrono::seconds(15);

// Runs bin/program in the scratch folder with the key script, killed (with its children)
// when it outlives the limit, on a fixed date.
// fileSizeLimit, when not 0, is the program's RLIMIT_FSIZE in bytes (as `ulimit -f` sets it).
RunResult RunLimited(const Scratch& s, const std::string& program, const std::string& keys,
                     const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& extra, rlim_t fileSizeLimit = 0) {
  RunOptions opt{.args = args,
                 .env = extra,
                 .attrs = false,
                 .fileSizeLimit = fileSizeLimit,
                 .timeout = kRunLimit};
  opt.env.emplace("BRIXEL_NOW", "2026-03-14T09:26:53");
  return RunBrixel(s, program, keys, opt);
}

// Every regular file under dir, by path relative to it.
std::map<std::string, std::string> FilesUnder(const fs::path& dir) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (it->is_regular_file()) files[fs::relative(it->path(), dir).string()] = ReadAll(it->path());
  }
  return files;
}

std::string Quoted(const std::string& text) {
  std::string q = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + "\"";
}

struct Weighted {
  const char* token;
  int weight;
};

// What a user presses in the browser, its menus, forms, pick lists and prompts.
constexpr Weighted kSelectorKeys[] = {
    {"Down", 8},       {"Up", 6},          {"Left", 4},       {"Right", 4},     {"Enter", 6},
    {"Esc", 2},        {"Tab", 3},         {"Shift-Tab", 2},  {"Space", 3},     {"PgUp", 1},
    {"PgDn", 1},       {"Home", 2},        {"End", 2},        {"Ctrl-Home", 1}, {"Ctrl-End", 1},
    {"F1", 3},         {"F2", 2},          {"F3", 2},         {"F4", 2},        {"F5", 2},
    {"F6", 2},         {"F7", 2},          {"F8", 2},         {"F9", 2},        {"F10", 2},
    {"Alt-F1", 1},     {"Alt-F2", 1},      {"Alt-F7", 1},     {"Alt-B", 1},     {"Alt-C", 1},
    {"Alt-D", 1},      {"Alt-E", 1},       {"Alt-M", 1},      {"Alt-N", 1},     {"Alt-O", 1},
    {"Alt-S", 1},      {"Alt-T", 1},       {"Alt-U", 1},      {"Alt-Z", 1},     {"Alt-X", 1},
    {"BkSp", 2},       {"Del", 2},         {"Ins", 1},        {"Ctrl-Left", 1}, {"Ctrl-Right", 1},
    {"ButtonLeft", 1}, {"ButtonRight", 1}, {"MouseUp", 1},    {"MouseDown", 1}, {"MouseLeft", 1},
    {"MouseRight", 1}, {"WheelUp", 1},     {"Ctrl-Break", 1}, {"Ctrl-Y", 1},    {"snap", 1},
    {"@letter", 10},   {"@text", 4},       {"@click", 1},
};

// What a user presses in the editor.
constexpr Weighted kEditorKeys[] = {
    {"Down", 4},       {"Up", 4},          {"Left", 4},       {"Right", 4},    {"Enter", 5},
    {"BkSp", 4},       {"Del", 4},         {"Tab", 2},        {"Home", 2},     {"End", 2},
    {"PgUp", 1},       {"PgDn", 1},        {"Ctrl-Home", 1},  {"Ctrl-End", 1}, {"Ctrl-PgUp", 1},
    {"Ctrl-PgDn", 1},  {"Ctrl-Left", 1},   {"Ctrl-Right", 1}, {"Ins", 1},      {"Ctrl-Y", 2},
    {"Ctrl-T", 1},     {"Ctrl-B", 1},      {"Alt-R", 1},      {"Ctrl-Q", 1},   {"Ctrl-K", 1},
    {"Ctrl-P", 1},     {"Ctrl-O", 1},      {"Ctrl-Z", 1},     {"Ctrl-W", 1},   {"F1", 1},
    {"F2", 3},         {"Ctrl-F2", 1},     {"Alt-F2", 1},     {"Esc", 2},      {"Ctrl-Break", 1},
    {"ButtonLeft", 1}, {"ButtonRight", 1}, {"snap", 2},       {"@letter", 14}, {"@text", 6},
    {"@click", 2},
};

// Names and texts that reach the interesting paths: drawings that exist or not, a
// directory, masks, drives, paths too long, and the database's own name.
const std::vector<std::string> kTexts = {
    "GEAR1",
    "NEWPART",
    "A.DWG",
    "SUB",
    "..",
    "*.TXT",
    "C:\\",
    "D:",
    "Z:",
    "C:\\SUB\\",
    "DRAWINGS",
    "MASTIL",
    "X*",
    "\\",
    "PRJ 1",
    "12/31/99",
    "02/30/26",
    "00/00/00",
    "123456789012345678901234567890123456789012345678901234567890123456789",
    "(defun c:x () (princ))",
    "\"",
    "\\\\",
    "C:\\NOPE\\X",
    "a.b.c",
};

std::string RandomText(std::mt19937& rng) {
  if (std::uniform_int_distribution<>(0, 1)(rng) == 0)
    return kTexts[std::uniform_int_distribution<std::size_t>(0, kTexts.size() - 1)(rng)];
  std::string t;
  const int n = std::uniform_int_distribution<>(1, 14)(rng);
  for (int i = 0; i < n; ++i) {
    const int r = std::uniform_int_distribution<>(0, 9)(rng);
    t.push_back(r == 0   ? static_cast<char>(std::uniform_int_distribution<>(32, 126)(rng))
                : r == 1 ? static_cast<char>(std::uniform_int_distribution<>('0', '9')(rng))
                         : static_cast<char>(std::uniform_int_distribution<>('A', 'Z')(rng)));
  }
  return t;
}

template <std::size_t N>
std::string RandomScript(std::mt19937& rng, const Weighted (&alphabet)[N], int tokens,
                         const char* letters) {
  int total = 0;
  for (const auto& w : alphabet) total += w.weight;
  std::string script;
  for (int i = 0; i < tokens; ++i) {
    int pick = std::uniform_int_distribution<>(0, total - 1)(rng);
    std::string token;
    for (const auto& w : alphabet) {
      if (pick < w.weight) {
        token = w.token;
        break;
      }
      pick -= w.weight;
    }
    if (token == "@letter") {
      const std::size_t n = std::char_traits<char>::length(letters);
      token = Quoted(
          std::string(1, letters[std::uniform_int_distribution<std::size_t>(0, n - 1)(rng)]));
    } else if (token == "@text") {
      token = Quoted(RandomText(rng));
    } else if (token == "@click") {
      token = "Click(" + std::to_string(std::uniform_int_distribution<>(1, 80)(rng)) + "," +
              std::to_string(std::uniform_int_distribution<>(1, 25)(rng)) + ")";
    }
    script += token;
    script += i % 12 == 11 ? '\n' : ' ';
  }
  return script;
}

// --- DRAWINGS.DAT ---------------------------------------------------------------------------

constexpr std::size_t kRecord = 213;
constexpr std::pair<std::size_t, std::size_t> kSlots[] = {{1, 12},  {14, 50},  {65, 8},   {74, 20},
                                                          {95, 12}, {108, 12}, {121, 12}, {134, 12},
                                                          {149, 5}, {155, 5},  {161, 50}};

std::string Record(const std::string& name, std::mt19937& rng, bool wild) {
  DatSlot slot;
  auto put = [&](std::size_t at, std::size_t width, const std::string& text) {
    slot.text(at, text.substr(0, width));
  };
  put(datfield::FileName, 12, name);
  for (std::size_t s = 1; s < std::size(kSlots); ++s) {
    std::string text;
    const std::size_t len = std::uniform_int_distribution<std::size_t>(0, kSlots[s].second)(rng);
    for (std::size_t i = 0; i < len; ++i) {
      text.push_back(wild ? static_cast<char>(std::uniform_int_distribution<>(0, 255)(rng))
                          : static_cast<char>(std::uniform_int_distribution<>('a', 'z')(rng)));
    }
    put(kSlots[s].first, kSlots[s].second, text);
  }
  const int date = wild ? std::uniform_int_distribution<>(0, 65535)(rng)
                        : std::uniform_int_distribution<>(30000, 46000)(rng);
  slot.word(datfield::StartDate, static_cast<unsigned>(date));
  std::string& r = slot.bytes;
  if (wild) {
    // Length bytes past their slots.
    for (const auto& [at, width] : kSlots) {
      if (std::uniform_int_distribution<>(0, 3)(rng) == 0)
        r[at] =
            static_cast<char>(std::uniform_int_distribution<>(static_cast<int>(width), 255)(rng));
    }
  }
  return r;
}

std::string Database(const std::vector<std::string>& names, std::mt19937& rng, bool wild) {
  std::string db = DatHeader(static_cast<unsigned>(names.size())).bytes;
  for (const auto& n : names) db += Record(n, rng, wild);
  if (wild) {
    db[1] = static_cast<char>(std::uniform_int_distribution<>(0, 255)(rng));
    db.resize(db.size() - std::uniform_int_distribution<std::size_t>(0, 300)(rng));
  }
  return db;
}

// Problems of a database file the programs wrote: empty when it is sound. Records by name.
std::string DatabaseProblems(const std::string& file, std::set<std::string>& names) {
  if (file.size() < kRecord || file.size() % kRecord != 0)
    return "size " + std::to_string(file.size());
  const std::size_t count = file.size() / kRecord - 1;
  if (count > 90 || static_cast<unsigned char>(file[1]) != count || file[2] != 0 || file[0] != 1)
    return "header of " + std::to_string(count) + " records";
  for (std::size_t r = 1; r <= count; ++r) {
    const std::string rec = file.substr(r * kRecord, kRecord);
    for (const auto& [at, width] : kSlots) {
      if (static_cast<unsigned char>(rec[at]) > width)
        return "record " + std::to_string(r) + ": length byte at " + std::to_string(at);
    }
    if (!names.insert(rec.substr(2, static_cast<unsigned char>(rec[1]))).second)
      return "record " + std::to_string(r) + " twice";
  }
  return {};
}

// --- Running many scripts in parallel --------------------------------------------------------

// Runs job(i) for i in 0..count-1 on a few threads; each job returns what went wrong.
std::vector<std::string> RunAll(int count, const std::function<std::string(int)>& job) {
  std::atomic<int> next{0};
  std::mutex m;
  std::vector<std::string> problems;
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&] {
      for (int i; (i = next++) < count;) {
        std::string p = job(i);
        if (!p.empty()) {
          const std::lock_guard lock(m);
          problems.push_back(p);
        }
      }
    });
  }
  for (auto& t : pool) t.join();
  std::sort(problems.begin(), problems.end());
  return problems;
}

std::string Describe(int i, const std::string& what, std::string keys) {
  std::replace(keys.begin(), keys.end(), '\n', ' ');
  return "run " + std::to_string(i) + ": " + what + "\n  keys: " + keys + "\n";
}

// The end of a run as a user sees it: by itself, with an exit code that is no crash.
// runErrors are the run-time errors the program ends with by design (its message and the
// DOS error number as exit code).
std::string EndProblems(const RunResult& r, std::initializer_list<int> allowed,
                        std::initializer_list<int> runErrors = {}) {
  if (r.timedOut) return "still running after the time limit";
  const bool runError =
      std::find(runErrors.begin(), runErrors.end(), r.exitCode) != runErrors.end();
  if (runError && r.out.rfind("Runtime error " + std::to_string(r.exitCode) + " at ", 0) == 0)
    return {};
  if (std::find(allowed.begin(), allowed.end(), r.exitCode) == allowed.end())
    return "exit code " + std::to_string(r.exitCode) + "; out: " + r.out + "; err: " + r.err;
  for (const std::string* text : {&r.out, &r.err}) {
    if (text->find("internal error") != std::string::npos ||
        text->find("Runtime error") != std::string::npos ||
        text->find("Sanitizer") != std::string::npos ||
        text->find("runtime error:") != std::string::npos)
      return "said: " + *text;
  }
  return {};
}

// A save's own temporary file left behind ("" when there is none): a host name that starts
// with a dot, which DOS cannot show.
std::string LeftOverFile(const fs::path& dir) {
  for (const auto& [rel, bytes] : FilesUnder(dir)) {
    if (fs::path(rel).filename().string().starts_with('.')) return rel + " was left behind";
  }
  return {};
}

// Files a selector writes by design: the script, the database, the title-block files and
// the report.
bool SelectorMayWrite(const std::string& rel) {
  const std::string name = fs::path(rel).filename().string();
  return name == "MASTIL.SCR" || name == "DRAWINGS.DAT" || name == "MASTIL.TMP" ||
         name == "DRAWINGS.PRN" || fs::path(rel).extension() == ".DAT";
}

std::string SelectorRun(const std::string& program, int i) {
  std::mt19937 rng(static_cast<unsigned>(1000 + i));
  Scratch s(program + "-fuzz-" + std::to_string(i));
  const std::vector<std::string> drawings = {"GEAR1.DWG", "GEAR2.DWG", "FLANGE.DWG", "A.DWG",
                                             "PLAN"};
  for (const auto& d : drawings) s.write(d, "drawing " + d + "\r\n");
  s.write("NOTES.TXT", "not a drawing");
  s.write("SUB/S1.DWG", "sub drawing");
  s.write("SUB/DEEP/D.DWG", "deeper");
  // Host entries DOS cannot show or open as files, and a tree deeper than a DOS path holds.
  s.write("Not 8.3 name.dwg", "hidden from DOS");
  s.write("SUB/DEEP/LEVEL3/LEVEL4/LEVEL5/LEVEL6/LEVEL7/LEVEL8/LEVEL9/DEEPEST/FAR.DWG", "far");
  mkfifo(s.path("PIPE.DWG").c_str(), 0644);
  // A directory that bears the database's name, beside a drawing.
  s.write("OLD/O.DWG", "old drawing");
  s.write("OLD/DRAWINGS.DAT/KEEP.TXT", "the user's");
  fs::create_symlink("GEAR1.DWG", s.path("LINK.DWG"));
  fs::create_symlink("NOWHERE.DWG", s.path("DEAD.DWG"));
  // A sound database mostly, with a record of a file that is gone and of a file it does not
  // list; sometimes a damaged one with wild bytes.
  const bool wild = i % 4 == 3;
  s.write("DRAWINGS.DAT",
          Database({"GEAR1.DWG", "GONE.DWG", "A.DWG", "NOTES.TXT", "PLAN"}, rng, wild));
  s.write("SUB/DRAWINGS.DAT", Database({"S1.DWG"}, rng, i % 3 == 2));
  const auto before = FilesUnder(s.drive());

  // A: and B: are always offered, and choosing a drive that is not there ends the program
  // with the run-time error by design: here they are empty floppies.
  fs::create_directories(s.root() / "a");
  fs::create_directories(s.root() / "b");
  std::map<std::string, std::string> env;
  env["BRIXEL_DRIVES"] = "C=" + s.drive().string() + ";A=" + (s.root() / "a").string() +
                         ",360K;B=" + (s.root() / "b").string() + ",1440K";
  const std::string least = std::to_string(platform::kLeastHeap);
  const char* heaps[] = {nullptr, nullptr, nullptr, "200000", "60000", "25000", least.c_str()};
  if (const char* h =
          heaps[std::uniform_int_distribution<std::size_t>(0, std::size(heaps) - 1)(rng)])
    env["BRIXEL_HEAP"] = h;
  if (std::uniform_int_distribution<>(0, 5)(rng) == 0) env["BRIXEL_VIDEO"] = "mono";
  if (std::uniform_int_distribution<>(0, 5)(rng) == 0) env["BRIXEL_MOUSE"] = "off";
  if (std::uniform_int_distribution<>(0, 2)(rng) == 0)
    env["BRIXEL_PRINTER"] = (s.root() / "printer.txt").string();
  // Switches as documented, and as mistyped: any letter, any value, several at once.
  const std::vector<std::string> switches = {
      "/O",
      "/OD",
      "/S",
      "/SD",
      "/SX",
      "/X",
      "/C3",
      "/C9",
      "/C0",
      "/C-1",
      "/C99999",
      "/A",
      "/E",
      "/EFENNQUIL",
      "/M",
      "/M0",
      "/M99",
      "/DC:\\SUB",
      "/D:",
      "/DQ:\\",
      "/DC:\\SUB\\DEEP\\LEVEL3\\LEVEL4\\LEVEL5\\LEVEL6\\LEVEL7\\LEVEL8\\LEVEL9",
      "/Z",
      "/",
      "C:",
      "*.TXT",
      "/:",
      "/c:2"};
  std::vector<std::string> args;
  for (int n = std::uniform_int_distribution<>(0, 3)(rng) == 0
                   ? std::uniform_int_distribution<>(1, 3)(rng)
                   : 0;
       n > 0; --n) {
    if (std::uniform_int_distribution<>(0, 3)(rng) == 0) {
      constexpr std::string_view kLetters = "ACDEMOSXZ";
      constexpr std::string_view kValue = "0123456789ABZ:\\.-*?";
      auto any = [&](std::string_view from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
      };
      std::string sw = "/";
      sw += any(kLetters);
      for (int k = std::uniform_int_distribution<>(0, 70)(rng); k > 0; --k) sw += any(kValue);
      args.push_back(sw);
    } else {
      args.push_back(
          switches[std::uniform_int_distribution<std::size_t>(0, switches.size() - 1)(rng)]);
    }
  }

  // Ways into the deeper dialogs before the random keys: a menu, the database commands, the
  // matched-drawings list, a new drawing with or without its title block (client form, units,
  // scale, sheet size).
  const std::vector<std::string> prefixes = {"",
                                             "",
                                             "F1",
                                             "F1 \"B\"",
                                             "F1 \"L\"",
                                             "F1 \"L\" \"A\"",
                                             "F1 \"E\"",
                                             "F2",
                                             "F3",
                                             "Alt-D F2",
                                             "\"NEWPART\" Enter \"N\"",
                                             "\"NEWPART\" Enter \"Y\"",
                                             "\"NEWPART\" Enter \"Y\" Enter Enter \"N\"",
                                             "F9",
                                             "Space Down F2"};
  std::string keys = program == "korven" ? "\"N\" " : "";
  keys += prefixes[std::uniform_int_distribution<std::size_t>(0, prefixes.size() - 1)(rng)] + " ";
  const int tokens = std::uniform_int_distribution<>(10, 120)(rng);
  keys += RandomScript(rng, kSelectorKeys, tokens, "YNLBCMRDFPEKZHAS123QX");
  // A share of the runs meets a file-size limit below the database's size: every save of it
  // fails like one on a full disk, and nothing may be lost for that.
  const rlim_t limit = i % 4 == 1 ? 700 : 0;
  const RunResult r = RunLimited(s, program, keys, args, env, limit);
  std::string what = EndProblems(r, {0, 125});

  const auto after = FilesUnder(s.drive());
  if (what.empty()) what = LeftOverFile(s.drive());
  // Move and rename take a file elsewhere (its bytes are then found under another path or on
  // a floppy); only a delete answered Yes takes it for good, and a copy or move answered Yes
  // may replace a file with another one's bytes.
  std::multiset<std::string> contents;
  for (const auto& [rel, bytes] : FilesUnder(s.root())) contents.insert(bytes);
  std::set<std::string> originals;
  for (const auto& [rel, bytes] : before) originals.insert(bytes);
  const bool mayDelete =
      (keys.find("F6") != std::string::npos ||
       (keys.find("F1") != std::string::npos && keys.find("1\"") != std::string::npos)) &&
      keys.find('Y') != std::string::npos;
  for (const auto& [rel, bytes] : before) {
    if (!what.empty()) break;
    const auto it = after.find(rel);
    if (it == after.end()) {
      if (!contents.contains(bytes) && !mayDelete) what = rel + " is gone";
    } else if (!SelectorMayWrite(rel) && it->second != bytes && !originals.contains(it->second)) {
      what = rel + " changed";
    } else if (fs::path(rel).filename() == "DRAWINGS.DAT" && it->second != bytes) {
      std::set<std::string> names;
      what = DatabaseProblems(it->second, names);
      if (!what.empty()) {
        what = rel + " written badly: " + what;
      } else if (!wild && rel == "DRAWINGS.DAT") {
        // A record of a present file is the user's data: a save keeps it.
        for (const char* kept : {"GEAR1.DWG", "A.DWG", "NOTES.TXT", "PLAN"}) {
          // A file moved, renamed or erased takes its record along or drops it.
          if (!names.contains(kept) && after.contains(kept))
            what = rel + " lost the record of " + kept;
        }
      }
    }
  }
  if (what.empty()) return {};
  std::string args0;
  for (const auto& a : args) args0 += " arg " + a;
  for (const auto& [k, v] : env) args0 += " " + k + "=" + v;
  if (limit != 0) args0 += " with ulimit -f of " + std::to_string(limit) + " bytes";
  return Describe(i, program + args0 + ": " + what, keys);
}

// The programs are built beside the tests; without them every run would fail alike.
void ExpectPrograms(std::initializer_list<const char*> programs) {
  for (const char* p : programs)
    ASSERT_TRUE(fs::exists(fs::path(BRIXEL_BIN_DIR) / p)) << p << " is not built";
}

TEST(ProgramsFuzz, KorvenAndMastilEndCleanlyAndKeepTheUsersFilesUnderRandomKeys) {
  ASSERT_NO_FATAL_FAILURE(ExpectPrograms({"korven", "mastil"}));
  constexpr int kKorvenRuns = 180;
  constexpr int kMastilRuns = 120;
  const auto problems = RunAll(kKorvenRuns + kMastilRuns, [](int i) {
    return i < kKorvenRuns ? SelectorRun("korven", i) : SelectorRun("mastil", i);
  });
  for (const auto& p : problems) ADD_FAILURE() << p;
}

// --- PRENDAK, TOLBRASK and GOSPARE -----------------------------------------------------------

constexpr std::size_t kLine = 55;

// A one-line description record: a length byte and the name, a length byte and the text.
std::string LineRecord(const std::string& name, const std::string& text) {
  std::string r(kLine, '\0');
  r[1] = static_cast<char>(std::min<std::size_t>(name.size(), 12));
  name.copy(r.data() + 2, std::min<std::size_t>(name.size(), 12));
  r[14] = static_cast<char>(std::min<std::size_t>(text.size(), 40));
  text.copy(r.data() + 15, std::min<std::size_t>(text.size(), 40));
  return r;
}

// Problems of a description file the programs wrote: empty when it is sound.
std::string LineFileProblems(const std::string& file) {
  if (file.size() < kLine || file.size() % kLine != 0) return "size " + std::to_string(file.size());
  const std::size_t count = file.size() / kLine - 1;
  const unsigned stored = static_cast<unsigned char>(file[1]) |
                          static_cast<unsigned>(static_cast<unsigned char>(file[2])) << 8;
  if (count > 325 || stored != count || file[0] != 1)
    return "header of " + std::to_string(count) + " records";
  std::set<std::string> names;
  for (std::size_t r = 1; r <= count; ++r) {
    const std::string rec = file.substr(r * kLine, kLine);
    if (static_cast<unsigned char>(rec[1]) > 12 || static_cast<unsigned char>(rec[14]) > 40)
      return "record " + std::to_string(r) + ": a length byte past its field";
    if (!names.insert(rec.substr(2, static_cast<unsigned char>(rec[1]))).second)
      return "record " + std::to_string(r) + " twice";
  }
  return {};
}

// The script without F6 and without a D typed anywhere (MAIN would take it as Delete).
std::string WithoutDeletes(const std::string& keys) {
  std::string out;
  bool quoted = false;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const char c = keys[k];
    if (quoted && c == '\\' && k + 1 < keys.size()) {
      out += c;
      out += keys[++k];
      continue;
    }
    if (c == '"') quoted = !quoted;
    out += quoted && (c == 'D' || c == 'd') ? 'X' : c;
  }
  std::string kept;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    for (std::size_t at; (at = line.find("F6 ")) != std::string::npos;) line.erase(at, 3);
    if (line.ends_with("F6")) line.resize(line.size() - 2);
    kept += line + "\n";
  }
  return kept;
}

struct FileProgramRun {
  const char* program;
  const char* ext;
  const char* descriptionFile;
};
constexpr FileProgramRun kFilePrograms[] = {{"prendak", "LSP", "LISPFILE.DAT"},
                                            {"tolbrask", "DWG", "BLOCKS.DAT"},
                                            {"gospare", "SLD", "PLOMVERA.DAT"}};

// Half of the runs never press a key that deletes (F6, MAIN's D): there every file's bytes
// must still be somewhere on the drives afterwards, moved, copied, renamed or kept as the
// editor's backup. The other half may delete; they must still end cleanly and write sound
// description files.
std::string FileSelectorRun(const FileProgramRun& p, int i) {
  std::mt19937 rng(static_cast<unsigned>(9000 + i));
  const bool mayDelete = i % 2 == 1;
  Scratch s(std::string(p.program) + "-fuzz-" + std::to_string(i));
  const std::string ext = p.ext;
  for (const char* n : {"BOX", "GEAR", "A", "LONGNAME1"})
    s.write(std::string(n) + "." + ext, std::string("(") + n + ")\r\n");
  s.write("README", ";no extension\r\n");
  s.write("NOTES.TXT", "not listed");
  s.write("SUB/S1." + ext, "sub file");
  s.write("SUB/DEEP/D." + ext, "deeper");
  s.write("Not 8.3 name." + ext, "hidden from DOS");
  mkfifo(s.path("PIPE." + ext).c_str(), 0644);
  // A directory that bears the description file's name.
  s.write(std::string("OLD/") + p.descriptionFile + "/KEEP.TXT", "the user's");
  fs::create_symlink("BOX." + ext, s.path("LINK." + ext));
  std::string lines = LineRecord("BOX." + ext, "a box") + LineRecord("GONE." + ext, "gone") +
                      LineRecord("README", "read me") + LineRecord("NOTES.TXT", "notes");
  std::string file = std::string(kLine, '\0') + lines;
  file[0] = 1;
  file[1] = 4;
  // Now and then a damaged one: a count past its records, or cut inside a record.
  if (i % 5 == 4) file[1] = static_cast<char>(std::uniform_int_distribution<>(0, 255)(rng));
  if (i % 7 == 6) file.resize(file.size() - std::uniform_int_distribution<std::size_t>(1, 80)(rng));
  s.write(p.descriptionFile, file);
  const auto before = FilesUnder(s.drive());

  fs::create_directories(s.root() / "a");
  fs::create_directories(s.root() / "b");
  std::map<std::string, std::string> env;
  env["BRIXEL_DRIVES"] = "C=" + s.drive().string() + ";A=" + (s.root() / "a").string() +
                         ",360K;B=" + (s.root() / "b").string() + ",1440K";
  // A short heap: no room for the screen copies the commands keep, or for the list.
  const std::string least = std::to_string(platform::kLeastHeap);
  const char* heaps[] = {nullptr, nullptr, nullptr, "60000", "12000", least.c_str()};
  if (const char* h =
          heaps[std::uniform_int_distribution<std::size_t>(0, std::size(heaps) - 1)(rng)])
    env["BRIXEL_HEAP"] = h;
  if (std::uniform_int_distribution<>(0, 5)(rng) == 0) env["BRIXEL_VIDEO"] = "mono";
  if (std::uniform_int_distribution<>(0, 5)(rng) == 0) env["BRIXEL_MOUSE"] = "off";
  if (std::uniform_int_distribution<>(0, 2)(rng) == 0)
    env["BRIXEL_PRINTER"] = (s.root() / "printer.txt").string();
  const std::vector<std::string> switches = {"/C2",       "/C5",          "/X", "/OD", "/SE",
                                             "/DC:\\SUB", "/ENOSUCH.EXE", "/A", "/M9", "/D:"};
  std::vector<std::string> args;
  if (std::uniform_int_distribution<>(0, 2)(rng) == 0)
    args.push_back(
        switches[std::uniform_int_distribution<std::size_t>(0, switches.size() - 1)(rng)]);

  const std::vector<std::string> prefixes = {
      "", "", "F1", "F2", "F3", "F4", "F5", "F7", "Alt-F7", "F8", "F9", "Tab Down Tab F4", "Alt-M"};
  std::string keys =
      prefixes[std::uniform_int_distribution<std::size_t>(0, prefixes.size() - 1)(rng)] + " ";
  const int tokens = std::uniform_int_distribution<>(10, 120)(rng);
  keys += RandomScript(rng, kSelectorKeys, tokens, mayDelete ? "YNLCMRDKPHAEN" : "YNLCMRKPHAEN");
  if (!mayDelete) keys = WithoutDeletes(keys);
  const RunResult r = RunLimited(s, p.program, keys, args, env);
  std::string what = EndProblems(r, {0, 125});

  std::map<std::string, std::string> after = FilesUnder(s.drive());
  std::set<std::string> contents, names;
  for (const fs::path& d : {s.drive(), s.root() / "a", s.root() / "b"}) {
    for (const auto& [rel, bytes] : FilesUnder(d)) {
      contents.insert(bytes);
      names.insert(fs::path(rel).filename().string());
    }
  }
  for (const auto& [rel, bytes] : after) {
    if (!what.empty()) break;
    if (fs::path(rel).filename() == p.descriptionFile &&
        !fs::path(rel).parent_path().filename().string().ends_with(".DAT")) {
      if (before.contains(rel) && before.at(rel) == bytes) continue;
      if (const std::string bad = LineFileProblems(bytes); !bad.empty())
        what = rel + " written badly: " + bad;
    }
  }
  for (const auto& [rel, bytes] : before) {
    if (!what.empty() || mayDelete) break;
    const std::string name = fs::path(rel).filename().string();
    // A file still there may have been edited (the editor keeps a backup) or overwritten
    // after the user said yes; one that is gone must have gone somewhere: its bytes, or its
    // name (with the program's extension when it had none) once the editor changed them.
    if (name == p.descriptionFile || after.contains(rel)) continue;
    const std::string carried = name.find('.') == std::string::npos ? name + "." + ext : name;
    if (!contents.contains(bytes) && !names.contains(name) && !names.contains(carried))
      what = rel + ": gone, and neither its bytes nor its name are anywhere";
  }
  if (what.empty() && s.read("OLD/" + std::string(p.descriptionFile) + "/KEEP.TXT") != "the user's")
    what = "the directory named like the description file changed";
  if (what.empty()) return {};
  std::string args0;
  for (const auto& a : args) args0 += " arg " + a;
  for (const auto& [k, v] : env) args0 += " " + k + "=" + v;
  return Describe(i, std::string(p.program) + args0 + ": " + what, keys);
}

TEST(ProgramsFuzz, FileSelectorsEndCleanlyAndLoseNoFileUnderRandomKeys) {
  ASSERT_NO_FATAL_FAILURE(ExpectPrograms({"prendak", "tolbrask", "gospare", "fennquil"}));
  constexpr int kRunsEach = 80;
  const auto problems = RunAll(3 * kRunsEach, [](int i) {
    return FileSelectorRun(kFilePrograms[i % 3], i / 3 * 3 + i % 3);
  });
  for (const auto& p : problems) ADD_FAILURE() << p;
}

// --- FENNQUIL --------------------------------------------------------------------------------

std::string SmallFile(std::mt19937& rng) {
  const std::vector<std::string> lines = {"(defun c:box (/ p1 p2)",
                                          "  (setq p1 (getpoint \"First corner: \"))",
                                          "",
                                          "   ",
                                          "  (command \"rectang\" p1 p2)",
                                          "(princ)",
                                          std::string(140, 'w'),
                                          "; comment with a tab\there",
                                          "\x01\x02\x7f\xff control bytes"};
  std::string f;
  const int n = std::uniform_int_distribution<>(0, 12)(rng);
  for (int i = 0; i < n; ++i) {
    f += lines[std::uniform_int_distribution<std::size_t>(0, lines.size() - 1)(rng)];
    const int end = std::uniform_int_distribution<>(0, 9)(rng);
    f += end == 0 ? "\n" : end == 1 ? "\r" : "\r\n";
  }
  if (std::uniform_int_distribution<>(0, 4)(rng) == 0) f += '\x1A';
  if (std::uniform_int_distribution<>(0, 6)(rng) == 0) f += "after the end";
  return f;
}

std::string EditorRun(int i) {
  std::mt19937 rng(static_cast<unsigned>(5000 + i));
  Scratch s("fennquil-fuzz-" + std::to_string(i));
  std::string original = SmallFile(rng);
  // A small heap makes a small buffer: any size from the least heap up, or just enough or one
  // byte short for the file, which whole lines then make as large as the least heap's buffer.
  const int heapCase = std::uniform_int_distribution<>(0, 9)(rng);
  if (heapCase == 1 || heapCase == 2) {
    while (original.size() + 2 < platform::kLeastHeap)
      original.insert(0, std::string(58, 'p') + "\r\n");
  }
  s.write("BOX.LSP", original);
  s.write("OTHER.LSP", "(other)");
  std::map<std::string, std::string> env;
  switch (heapCase) {
    case 0:
      env["BRIXEL_HEAP"] = std::to_string(platform::kLeastHeap +
                                          std::uniform_int_distribution<std::size_t>(0, 3000)(rng));
      break;
    case 1:
      env["BRIXEL_HEAP"] = std::to_string(original.size() + 3);
      break;
    case 2:
      env["BRIXEL_HEAP"] = std::to_string(original.size() + 2);
      break;
  }
  if (std::uniform_int_distribution<>(0, 5)(rng) == 0) env["BRIXEL_MOUSE"] = "off";
  // Now and then no name is passed and the first keys answer "File to edit: ".
  std::vector<std::string> args{"BOX.LSP"};
  std::string keys;
  if (std::uniform_int_distribution<>(0, 7)(rng) == 0) {
    args.clear();
    keys = std::uniform_int_distribution<>(0, 1)(rng) == 0 ? "\"box.lsp\" Enter " : "";
  }
  const int tokens = std::uniform_int_distribution<>(10, 150)(rng);
  keys += RandomScript(rng, kEditorKeys, tokens, "YNSXQabc(); ");
  // A share of the runs may not grow a file past half the text: a save fails as on a full disk.
  // The limit leaves room for the program's last words, which go to a file here.
  const rlim_t limit = i % 4 == 1 ? std::max<rlim_t>(128, original.size() / 2) : 0;
  const RunResult r = RunLimited(s, "fennquil", keys, args, env, limit);
  std::string what = EndProblems(r, {0, 1, 125});
  // Exit code 1 is the editor's fatal error, with its message as last words.
  const bool fatalMessage =
      r.out.ends_with(" is too large to edit\n") || r.out.ends_with(" is an invalid pathname\n") ||
      r.out.rfind("Error reading ", 0) == 0 || r.out.rfind("Error closing ", 0) == 0;
  if (what.empty() && r.exitCode == 1 && !fatalMessage)
    what = "exit code 1 saying: " + r.out + r.err;
  // With a small heap the buffer is what the heap holds: a file loads when its bytes, and a CR
  // for each lone LF of its text, leave the 3 bytes of room.
  if (what.empty() && env.contains("BRIXEL_HEAP") && !args.empty()) {
    const int buffer = std::stoi(env["BRIXEL_HEAP"]);
    const std::string text = original.substr(0, original.find('\x1A'));
    int lone = 0;
    for (std::size_t k = 0; k < text.size(); ++k)
      lone += text[k] == '\n' && (k == 0 || text[k - 1] != '\r');
    const int size = static_cast<int>(original.size());
    const std::string want = size > buffer - 3 || static_cast<int>(text.size()) + lone > buffer - 3
                                 ? "BOX.LSP is too large to edit\n"
                                 : "";
    if (r.out != want || (want.empty() && r.exitCode == 1))
      what = "with a buffer of " + std::to_string(buffer) + " the editor said: " + r.out;
  }

  const std::string now = s.exists("BOX.LSP") ? s.read("BOX.LSP") : "<gone>";
  if (what.empty() && r.exitCode == 1 && now != original) what = "a fatal error changed the file";
  if (what.empty() && now != original) {
    // Saved: CR LF lines and exactly one ^Z, at the end.
    if (now.empty() || now.back() != '\x1A' || std::count(now.begin(), now.end(), '\x1A') != 1)
      what = "saved without exactly one closing ^Z";
    for (std::size_t k = 0; what.empty() && k < now.size(); ++k) {
      if (now[k] == '\n' && (k == 0 || now[k - 1] != '\r')) what = "saved a lone line feed";
    }
    // The first save kept the file as it was.
    if (what.empty() && !original.empty() && !s.exists("BOX.BAK")) what = "saved without a backup";
  }
  if (what.empty() && s.exists("BOX.BAK")) {
    const std::string bak = s.read("BOX.BAK");
    if (bak != original &&
        (bak.empty() || bak.back() != '\x1A' || std::count(bak.begin(), bak.end(), '\x1A') != 1))
      what = "the backup is neither the file as it was nor a saved version";
  }
  if (what.empty() && s.read("OTHER.LSP") != "(other)") what = "another file changed";
  if (what.empty()) what = LeftOverFile(s.drive());
  if (what.empty()) return {};
  std::string shown;
  for (unsigned char c : original)
    shown += c < 32 ? "^" + std::string(1, static_cast<char>(c + 64))
                    : std::string(1, static_cast<char>(c));
  std::string envText;
  for (const auto& [k, v] : env) envText += " " + k + "=" + v;
  if (limit != 0) envText += " with ulimit -f of " + std::to_string(limit) + " bytes";
  return Describe(i, "fennquil" + envText + " on \"" + shown + "\": " + what, keys);
}

TEST(ProgramsFuzz, FennquilEndsCleanlyAndSavesWithOneClosingEofUnderRandomKeys) {
  ASSERT_NO_FATAL_FAILURE(ExpectPrograms({"fennquil"}));
  constexpr int kRuns = 150;
  const auto problems = RunAll(kRuns, EditorRun);
  for (const auto& p : problems) ADD_FAILURE() << p;
}

}  // namespace
}  // namespace brixel::e2e
