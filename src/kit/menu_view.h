#pragma once
// Where a menu level stands on the screen and how its rows are drawn.
#include <optional>

#include "kit/menu_types.h"

namespace brixel::kit {

struct MenuBox {
  int left = 1;
  int top = 1;
  int right = 1;
  int bottom = 1;
  int width = 0;  // text columns of a topic
  int lines = 0;  // visible topic rows
};

// The box of a first level, or of a deeper level opened beside parent at the row of its
// highlighted topic.
MenuBox PlaceMenu(const MenuRecord& menu, const MenuOptions& options,
                  const MenuBox* parent = nullptr, int parentRow = 0);

// The index of the first capital letter A..Z of a text, if any.
std::optional<std::size_t> HotLetterIndex(std::string_view text);
// A topic drawn as a line between the side borders.
bool IsSeparatorText(std::string_view text);

// Draws frame, title and the visible topics from firstVisible on.
void DrawMenu(const MenuRecord& menu, const MenuBox& box, const MenuOptions& options,
              int firstVisible, int highlighted);
// Draws one topic row (nothing when the topic is not visible).
void DrawTopic(const MenuRecord& menu, const MenuBox& box, const MenuOptions& options,
               int firstVisible, int index, bool highlighted);

}  // namespace brixel::kit
