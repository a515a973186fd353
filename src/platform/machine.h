#pragma once
// platform/: the emulated PC and DOS every program runs on; it knows no program.
// The emulated PC: one instance per process, reached through pc(). It owns the text screen,
// the keyboard buffer, the mouse driver, the heap budget, clock, speaker, printer and DOS,
// and the backend that connects them to a terminal or a key script.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/devices.h"
#include "platform/dos.h"
#include "platform/heap.h"
#include "platform/input.h"
#include "platform/mouse.h"
#include "platform/screen.h"

namespace brixel::platform {

class Machine {
 public:
  Machine();
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  TextScreen screen;
  MouseDriver mouse;
  Heap heap;
  Clock clock;
  Printer printer;
  Dos dos;
  Console console{*this};
  // BIOS data area 40h:17h, the keyboard status byte (bit 7: insert active).
  std::uint8_t keyboardFlags = 0;
  // Every tone sounded, in order (tests read it; BRIXEL_TONES writes it to a file).
  std::vector<Tone> tones;

  void setBackend(std::unique_ptr<Backend> backend);
  // Starts a new session on backend (each in-process test starts one): a blank screen in the
  // default mode, the mouse, heap and keyboard as at power-on, no type-ahead and no tones. The
  // drives, DOS, clock, printer and console colours carry over.
  void restart(std::unique_ptr<Backend> backend);
  Backend& backend() { return *backend_; }
  bool hasBackend() const { return backend_ != nullptr; }

  // --- Input ------------------------------------------------------------------------------
  // The next event, keys from the type-ahead first. Mouse reports are applied to the mouse
  // driver before they are returned. timeoutMs < 0 blocks.
  std::optional<InputEvent> nextEvent(int timeoutMs = -1);
  // INT 16h function 0: waits for a key word; mouse reports meanwhile only move the driver.
  KeyWord waitKeyWord();
  // INT 16h function 1: a key word waiting, without taking it.
  std::optional<KeyWord> peekKeyWord();
  // Puts a key word back at the front of the type-ahead.
  void unreadKeyWord(KeyWord k) { typeahead_.push_front(k); }

  // --- Time and sound -----------------------------------------------------------------------
  void pause(int ms);
  void tone(int hz, int ms);
  // Shows the screen now (the program is about to wait on something else).
  void present();

 private:
  std::unique_ptr<Backend> backend_;
  std::deque<KeyWord> typeahead_;
};

// The platform instance of this process.
Machine& pc();

// Sets the platform up from the environment (BRIXEL_* settings, drives, backend), runs body,
// and ends: the terminal restored, last words printed, and the exit code returned.
int RunProgram(int argc, char** argv, const std::function<void()>& body);

// Command-line parameters of the running program (argv without the program name).
const std::vector<std::string>& ProgramArguments();

}  // namespace brixel::platform
