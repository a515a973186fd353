#include "editor/mouse_unit.h"

#include <bit>

#include "common/key_words.h"
#include "platform/machine.h"

namespace brixel::editor {

MouseUnit::MouseUnit(platform::MouseDriver& driver, platform::TextScreen& screen)
    : driver_(driver), screen_(screen) {
  driver_.reset();
  MousePresent = driver_.present;
}

void MouseUnit::followPointer() {
  screen_.pointer.column = driver_.x() / 8 + 1;
  screen_.pointer.row = driver_.y() / 8 + 1;
}

void MouseUnit::ShowPointer() {
  if (!MousePresent || screen_.pointer.shown) return;
  followPointer();
  screen_.pointer.shown = true;
}

void MouseUnit::HidePointer() {
  if (screen_.pointer.shown) screen_.pointer.shown = false;
}

void MouseUnit::SetTextPointer(std::uint16_t screenMask, std::uint16_t pointerMask) {
  screen_.pointer.screenMask = screenMask;
  screen_.pointer.pointerMask = pointerMask;
}

void MouseUnit::EnableMouseEvents() {
  if (eventsEnabled_ || !MousePresent) return;
  eventsEnabled_ = true;
  // Presses from before the handler was installed are not clicks.
  DiscardClicks();
}

void MouseUnit::DiscardClicks() {
  for (auto b :
       {platform::MouseButton::Left, platform::MouseButton::Right, platform::MouseButton::Middle}) {
    driver_.takePresses(b);
  }
}

platform::KeyWord MouseUnit::ReadKeyOrClick() {
  using platform::MouseButton;
  platform::Machine& m = platform::pc();
  std::uint8_t most = 0;  // the chord of the click in progress
  for (;;) {
    // Looking for a key applies the mouse reports before it to the driver, which records
    // the presses; the click is read from there.
    const bool keyWaiting = m.peekKeyWord().has_value();
    followPointer();
    if (eventsEnabled_) {
      // A button still down from a click already given is no new click while a key waits.
      std::uint8_t held = keyWaiting && most == 0 ? 0 : driver_.buttons();
      if (driver_.takePresses(MouseButton::Left) > 0) held |= 1;
      if (driver_.takePresses(MouseButton::Right) > 0) held |= 2;
      if (driver_.takePresses(MouseButton::Middle) > 0) held |= 4;
      if (held != 0) {
        ClickColumn = driver_.eventColumn();
        ClickRow = driver_.eventRow();
      }
      if (std::popcount(held) > std::popcount(most)) most = held;
      if (most != 0 && (!ReleaseWait || driver_.buttons() == 0 || keyWaiting)) break;
    }
    if (keyWaiting) return m.waitKeyWord();
    auto ev = m.nextEvent(-1);
    if (!ev || ev->type == platform::InputEvent::Type::Closed) return m.waitKeyWord();
    if (ev->type == platform::InputEvent::Type::Key) {
      if (most == 0) return ev->key;
      // A key in the middle of a click: the click ends here, the key comes next.
      m.unreadKeyWord(ev->key);
      break;
    }
  }
  return kw::ClickOf(most);
}

void MouseUnit::HideMouseSaving(bool& wasShown) {
  wasShown = PointerShown();
  HidePointer();
}

void MouseUnit::RestoreMouse(bool wasShown) {
  if (wasShown) ShowPointer();
}

}  // namespace brixel::editor
