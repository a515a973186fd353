#pragma once
// The editor's mouse unit over the emulated mouse driver: the text pointer (shown as a
// character in its own attribute), and keys and clicks read as one stream of key words.
#include <cstdint>

#include "platform/input.h"
#include "platform/mouse.h"
#include "platform/screen.h"

namespace brixel::editor {

class MouseUnit {
 public:
  // Resets the driver and notes whether a mouse answered.
  MouseUnit(platform::MouseDriver& driver, platform::TextScreen& screen);

  bool MousePresent = false;
  // Wait for the buttons' release and give the click with the most buttons held.
  bool ReleaseWait = true;
  int ClickColumn = 1;
  int ClickRow = 1;

  bool PointerShown() const { return screen_.pointer.shown; }
  void ShowPointer();
  void HidePointer();
  void SetTextPointer(std::uint16_t screenMask, std::uint16_t pointerMask);
  // From now on clicks are recorded; once.
  void EnableMouseEvents();
  bool EventsEnabled() const { return eventsEnabled_; }

  // Forgets the presses recorded so far (clicks made while only keys could answer).
  void DiscardClicks();

  // A waiting key as the BIOS gives it; else a click (kw::ClickOf); idles while neither.
  platform::KeyWord ReadKeyOrClick();

  // Hides the pointer around screen writes, and shows it again only when it was shown.
  void HideMouseSaving(bool& wasShown);
  void RestoreMouse(bool wasShown);

 private:
  void followPointer();

  platform::MouseDriver& driver_;
  platform::TextScreen& screen_;
  bool eventsEnabled_ = false;
};

}  // namespace brixel::editor
