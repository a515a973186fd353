#include "platform/machine.h"

#include <unistd.h>

#include <cctype>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/automation.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "platform/terminal_backend.h"
#include "platform/terminal_terminfo.h"

namespace brixel::platform {
namespace {

std::vector<std::string> gArguments;
std::string gTonesPath;

std::string EnvOr(const char* name, const char* fallback = "") {
  const char* v = std::getenv(name);
  return v ? v : fallback;
}

// ok tells only whether the file opened, so an empty file is a success with an empty string.
std::string ReadFile(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Empty when the link cannot be read; RunProgram then sets no DOS path for the program.
std::string ProgramPath() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : p.string();
}

// The text screen's lines, trailing blanks dropped, without the empty rows at the end.
std::string ScreenText(const TextScreen& s) {
  std::vector<std::string> lines;
  for (int row = 1; row <= TextScreen::rows(); ++row) {
    std::string line;
    for (int col = 1; col <= TextScreen::columns(); ++col) {
      line.push_back(static_cast<char>(s.at(col, row).ch));
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == '\0')) line.pop_back();
    // Each control or non-ASCII byte becomes one blank, so the characters after it keep their
    // columns.
    for (char& c : line) {
      if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 127) c = ' ';
    }
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::string out;
  for (auto& l : lines) out += l + "\n";
  return out;
}

}  // namespace

Machine::Machine() {
  dos.useClock(&clock);
}
Machine::~Machine() = default;

Machine& pc() {
  static Machine machine;
  return machine;
}

const std::vector<std::string>& ProgramArguments() {
  return gArguments;
}

void Machine::setBackend(std::unique_ptr<Backend> backend) {
  backend_ = std::move(backend);
}

void Machine::restart(std::unique_ptr<Backend> backend) {
  backend_ = std::move(backend);
  screen = TextScreen{};
  mouse = MouseDriver{};
  heap = Heap{};
  keyboardFlags = 0;
  tones.clear();
  typeahead_.clear();
}

void Machine::present() {
  if (backend_) backend_->present(screen);
}

std::optional<InputEvent> Machine::nextEvent(int timeoutMs) {
  if (!typeahead_.empty()) {
    KeyWord k = typeahead_.front();
    typeahead_.pop_front();
    return InputEvent::Key(k);
  }
  if (!backend_) return std::nullopt;
  for (;;) {
    // Only an endless wait shows the screen here; for a timed one that is left to the backend.
    if (timeoutMs < 0) backend_->present(screen);
    auto ev = backend_->next(screen, timeoutMs);
    if (!ev) return std::nullopt;
    // A resize is not passed on: the wait starts again with the full timeoutMs.
    if (ev->type == InputEvent::Type::Resize) continue;
    if (ev->type == InputEvent::Type::Mouse) mouse.apply(ev->mouse);
    return ev;
  }
}

// A blocking call that yields no event, as happens with no backend, ends the program just as a
// closed terminal does, so callers get a key or an exception.
KeyWord Machine::waitKeyWord() {
  for (;;) {
    auto ev = nextEvent(-1);
    if (!ev || ev->type == InputEvent::Type::Closed) {
      // The terminal is gone: nobody can answer any more.
      throw ProgramExit{1, "brixel: input closed\n", false};
    }
    if (ev->type == InputEvent::Type::Key) return ev->key;
  }
}

std::optional<KeyWord> Machine::peekKeyWord() {
  if (!typeahead_.empty()) return typeahead_.front();
  if (!backend_) return std::nullopt;
  for (;;) {
    auto ev = backend_->next(screen, 0);
    if (!ev) return std::nullopt;
    if (ev->type == InputEvent::Type::Mouse) {
      // A mouse report taken here is spent: it updates the driver, but nextEvent will not return
      // it later.
      mouse.apply(ev->mouse);
      continue;
    }
    if (ev->type == InputEvent::Type::Key) {
      // The backend has given the key up, so it is queued for the next read to find.
      typeahead_.push_back(ev->key);
      return ev->key;
    }
    if (ev->type == InputEvent::Type::Closed) return std::nullopt;
  }
}

void Machine::pause(int ms) {
  if (!backend_) return;
  // Shown first, so that the latest drawing is visible during the delay.
  backend_->present(screen);
  backend_->pause(ms);
}

void Machine::tone(int hz, int ms) {
  // Recorded before the backend is looked at, so the list is complete without one too.
  tones.push_back({hz, ms});
  if (!gTonesPath.empty()) {
    // Opened and closed for each tone: the line is written out even if the program dies later, and
    // appending keeps the earlier ones.
    std::ofstream out(gTonesPath, std::ios::app);
    out << hz << ' ' << ms << '\n';
  }
  if (!backend_) return;
  backend_->present(screen);
  backend_->tone(hz, ms);
}

namespace {

// A start-up step's refusal: the message for standard error, and the program ends with exit
// code 2 before it takes the terminal. Empty: the start goes on.
using Refusal = std::string;

// What the start found: the program's DOS name, and the key script when keys come from one.
struct Startup {
  std::string name;
  AutomationBackend* keyScript = nullptr;
};

// The machine from the settings: heap, mouse, clock, printer, tones, the drives and the
// program's own path.
Refusal ConfigureMachine(Machine& m, Startup& s) {
  if (auto budget = ParseSize(EnvOr("BRIXEL_HEAP"))) m.heap.setBudget(*budget);
  m.mouse.present = EnvOr("BRIXEL_MOUSE") != "off";
  if (auto now = Clock::Parse(EnvOr("BRIXEL_NOW"))) m.clock.fix(*now);
  m.printer.configure(EnvOr("BRIXEL_PRINTER"));
  gTonesPath = EnvOr("BRIXEL_TONES");

  std::string exe = ProgramPath();
  std::string programDir = std::filesystem::path(exe).parent_path().string();
  std::error_code ec;
  std::string cwd = std::filesystem::current_path(ec).string();
  m.dos.configure(cwd, programDir);
  // A wrong drive map could put the programs' files somewhere the user did not mean.
  if (!m.dos.configureError().empty()) return m.dos.configureError();
  s.name = std::filesystem::path(exe).stem().string();
  for (char& c : s.name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (!s.name.empty()) m.dos.setOwnPath("Z:\\" + s.name + ".EXE");
  return {};
}

Refusal UseKeyScript(Machine& m, const std::string& keys, Startup& s) {
  bool ok = false;
  std::string script = ReadFile(keys, ok);
  if (!ok) return "BRIXEL_KEYS: cannot read " + keys;
  std::vector<ScriptItem> items;
  std::string error;
  if (!ParseKeyScript(script, items, error)) return "BRIXEL_KEYS: " + keys + ": " + error;
  std::size_t startAt = ParseSize(EnvOr("BRIXEL_KEYS_SKIP")).value_or(0);
  auto backend = std::make_unique<AutomationBackend>(std::move(items), EnvOr("BRIXEL_SCREEN"),
                                                     EnvOr("BRIXEL_SCREEN_ATTRS") == "1", startAt);
  s.keyScript = backend.get();
  m.setBackend(std::move(backend));
  return {};
}

Refusal UseTerminal(Machine& m, const Startup& s) {
  if (!isatty(STDIN_FILENO) && !isatty(STDOUT_FILENO)) {
    return s.name + " needs a terminal (or BRIXEL_KEYS for a key script)";
  }
  // Before anything reaches the terminal: a screen it cannot show would only garble it.
  if (std::string lack = TerminalShortcoming(EnvOr("TERM")); !lack.empty()) {
    return s.name + ": " + lack;
  }
  auto backend = MakeTerminalBackend();
  if (!backend) return s.name + ": cannot use this terminal";
  m.setBackend(std::move(backend));
  return {};
}

// The adapter: a terminal that shows no colours gets the monochrome one. A key script draws
// nothing, so its runs do not depend on the terminal they are started from.
void ChooseAdapter(Machine& m, const Startup& s) {
  std::string video = EnvOr("BRIXEL_VIDEO");
  const bool colourless = std::getenv("NO_COLOR") != nullptr ||
                          (s.keyScript == nullptr && TerminalLacksColours(EnvOr("TERM")));
  if (video == "mono" || (video.empty() && colourless)) {
    m.screen.mode = VideoMode::Mono;
  } else if (video == "bw") {
    m.screen.mode = VideoMode::BlackWhite;
  }
  m.screen.cursor = m.screen.normalCursor();
}

// The backend (a key script or the terminal) and the adapter it shows, started.
Refusal StartBackend(Machine& m, Startup& s) {
  const std::string keys = EnvOr("BRIXEL_KEYS");
  Refusal refusal = keys.empty() ? UseTerminal(m, s) : UseKeyScript(m, keys, s);
  if (!refusal.empty()) return refusal;
  ChooseAdapter(m, s);
  try {
    m.backend().start(m.screen);
  } catch (const std::exception& e) {
    return s.name + ": cannot use this terminal: " + e.what();
  }
  return {};
}

// Runs body and ends: the terminal given back, the script's position reported to a waiting
// parent, the last words printed; the exit code.
int RunBody(Machine& m, const Startup& s, const std::function<void()>& body) {
  ProgramExit result;
  try {
    body();
  } catch (const ProgramExit& e) {
    result = e;
  } catch (const std::exception& e) {
    result = ProgramExit{70, std::string("internal error: ") + e.what() + "\n", false};
  }
  m.backend().finish(m.screen);
  m.backend().stop();
  m.printer.close();
  // A parent program waiting on this one (RunSwapped) goes on in the script from here.
  if (std::string report = EnvOr("BRIXEL_KEYS_RESULT"); s.keyScript != nullptr && !report.empty()) {
    std::ofstream(report, std::ios::trunc) << s.keyScript->position() << '\n';
  }
  if (result.keepScreen) std::fputs(ScreenText(m.screen).c_str(), stdout);
  if (!result.lastWords.empty()) std::fputs(result.lastWords.c_str(), stdout);
  std::fflush(stdout);
  return result.code;
}

}  // namespace

int RunProgram(int argc, char** argv, const std::function<void()>& body) {
  gArguments.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
  Machine& m = pc();
  // A file-size limit then makes a write fail (EFBIG), which DOS reports as a full disk,
  // instead of ending the program in the middle of a save.
  std::signal(SIGXFSZ, SIG_IGN);
  Startup s;
  Refusal refusal = SettingsProblem();
  if (refusal.empty()) refusal = ConfigureMachine(m, s);
  if (refusal.empty()) refusal = StartBackend(m, s);
  if (!refusal.empty()) {
    std::fprintf(stderr, "%s\n", refusal.c_str());
    return 2;
  }
  return RunBody(m, s, body);
}

}  // namespace brixel::platform
