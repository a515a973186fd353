#pragma once
// The menu kit's records: a menu with its topics, the action a despatch procedure answers,
// the kit's options and its installed despatch procedure.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "common/attr.h"
#include "common/keycodes.h"
#include "common/pstring.h"
#include "platform/heap.h"

namespace brixel::kit {

// What the despatch procedure asks the menu to do after a pick.
enum class MenuAction : std::uint8_t {
  Stay = 0,
  RedrawTopic = 1,
  RedrawMenu = 2,
  CloseLevel = 3,  // the whole menu on the first level
  CloseAll = 4,
};

struct MenuRecord;

// One topic; each is charged to the heap as a node of kTopicNodeBytes until its menu is
// disposed.
struct MenuTopic {
  PString<80> Text;
  bool Active = true;
  KeyCode HotKey = 0;  // 0 = none
  std::int16_t Code = 0;
  MenuRecord* Submenu = nullptr;  // opened as the next level when chosen
  platform::HeapBlock Charge;
};

struct MenuRecord {
  PString<80> Title;
  std::uint8_t Width = 0;   // 0: the longest topic text or the title
  std::uint16_t Lines = 0;  // visible topic rows; 0: screen rows - 2
  std::vector<MenuTopic> Topics;
  std::uint16_t TopicCount() const { return static_cast<std::uint16_t>(Topics.size()); }
};

// Text 81, Active 1, HotKey 1, Code 2, Submenu 4, next 4: a topic node on the DOS heap.
inline constexpr std::size_t kTopicNodeBytes = 93;
inline constexpr int kMaxMenuLevels = 10;

struct MenuOptions {
  bool EscClosesTop = true;
  bool OpenFromLeft = true;
  int AnchorColumn = 0;  // 0: the screen edge
  int TopRow = 0;        // 0: row 1
  int MenuBoxStyle = 1;
  Colour BorderForeground = Colour::Black;
  Colour BorderBackground = Colour::LightGrey;
  Colour HotLetterForeground = Colour::White;
  Colour TopicBackground = Colour::LightGrey;
  Colour TopicForeground = Colour::Black;
  Colour InactiveForeground = Colour::Blue;
  Colour MenuBarForeground = Colour::LightGrey;
  Colour MenuBarBackground = Colour::Blue;
  char LeftMarker = ' ';
  char RightMarker = ' ';
};

// Called with the chosen topic's code; sets action (passed in as Stay).
using MenuDespatcher = std::function<void(std::int16_t& code, MenuAction& action)>;

struct MenuKitState {
  MenuOptions options;
  MenuDespatcher despatcher;
};

}  // namespace brixel::kit
