#pragma once
// The drawing setup's menus and scale tables. Topic texts keep their trailing blanks: the menu
// is as wide as its widest topic.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace brixel::newdrawing {

struct SetupTopic {
  std::string_view text;
  int code;  // the pick code DespatchSetupPick decodes
};

// Menu numbers of ShowSetupMenu; the scale menu of units code u is 300 + u.
inline constexpr int kUnitsMenu = 300;
inline constexpr int kDecimalScaleMenu = 302;
inline constexpr int kEngineeringScaleMenu = 303;
inline constexpr int kArchitecturalScaleMenu = 304;
inline constexpr int kSheetSizeMenu = 306;

inline constexpr std::array<SetupTopic, 3> kUnitsTopics{{
    {"Architectural ", 2004},
    {"Decimal       ", 2002},
    {"Engineering   ", 2003},
}};

inline constexpr std::array<SetupTopic, 6> kDecimalScaleTopics{{
    {"4 Times      ", 2010},
    {"2 Times      ", 2011},
    {"FULL Size    ", 2012},
    {"Half Size    ", 2013},
    {"Quarter Size ", 2014},
    {"User Scale   ", 2030},
}};

inline constexpr std::array<SetupTopic, 9> kEngineeringScaleTopics{{
    {"1\" = 10   ", 2010},
    {"1\" = 20   ", 2011},
    {"1\" = 30   ", 2012},
    {"1\" = 40   ", 2013},
    {"1\" = 50   ", 2014},
    {"1\" = 60   ", 2015},
    {"1\" = 80   ", 2016},
    {"1\" = 100  ", 2017},
    {"User Scale", 2030},
}};

inline constexpr std::array<SetupTopic, 16> kArchitecturalScaleTopics{{
    {"1/16\" = 1 - 0   ", 2010},
    {"1/8\"  = 1 - 0   ", 2011},
    {"3/16\"  = 1 - 0   ", 2012},
    {"1/4\"   = 1 - 0   ", 2013},
    {"5/16\"  = 1 - 0   ", 2014},
    {"3/8\"   = 1 - 0   ", 2015},
    {"1/2\"   = 1 - 0   ", 2016},
    {"5/8\"   = 1 - 0   ", 2017},
    {"3/4\"   = 1 - 0   ", 2018},
    {"7/8\"   = 1 - 0   ", 2019},
    {"1\"     = 1 - 0   ", 2020},
    {"2\"     = 1 - 0   ", 2021},
    {"3\"     = 1 - 0   ", 2022},
    {"6\"     = 1 - 0   ", 2023},
    {"FULL            ", 2024},
    {"User Scale      ", 2030},
}};

inline constexpr std::array<SetupTopic, 6> kSheetSizeTopics{{
    {"A 8.5  x 11.0  ", 2050},
    {"B 17.0 x 11.0  ", 2051},
    {"C 34.0 x 22.0  ", 2052},
    {"D 36.0 x 24.0  ", 2053},
    {"E 42.0 x 36.0  ", 2054},
    {"User Size      ", 2031},
}};

struct SetupMenuDef {
  int number;
  std::string_view title;
  std::span<const SetupTopic> topics;
};

inline constexpr std::array<SetupMenuDef, 5> kSetupMenus{{
    {kUnitsMenu, "Drawing Units", kUnitsTopics},
    {kDecimalScaleMenu, "Decimal Scale", kDecimalScaleTopics},
    {kEngineeringScaleMenu, "Engineering Scale", kEngineeringScaleTopics},
    {kArchitecturalScaleMenu, "Architectural Scale", kArchitecturalScaleTopics},
    {kSheetSizeMenu, "Sheet Size", kSheetSizeTopics},
}};

struct SheetSize {
  std::string_view pickText;  // "SHTA".."SHTE", the prototype drawing's name
  double width;
  double height;
};

// Pick codes 2050..2054 in order.
inline constexpr std::array<SheetSize, 5> kSheetSizes{{
    {"SHTA", 8.5, 11},
    {"SHTB", 17, 11},
    {"SHTC", 34, 22},
    {"SHTD", 36, 24},
    {"SHTE", 42, 36},
}};

struct ScaleEntry {
  char letter;
  double factor;
  std::string_view text;
};

inline constexpr std::array<ScaleEntry, 5> kDecimalScales{{
    {'A', 4, "4.0 = 1.0"},
    {'B', 2, "2.0 = 1.0"},
    {'C', 1, "1.0 = 1.0"},
    {'D', 0.5, "1.0 = 2.0"},
    {'E', 0.25, "1.0 = 4.0"},
}};

// The factor is 12 times the feet to the inch.
inline constexpr std::array<ScaleEntry, 8> kEngineeringScales{{
    {'A', 120, "1\" = 10' - 0"},
    {'B', 240, "1\" = 20' - 0"},
    {'C', 360, "1\" = 30' - 0"},
    {'D', 480, "1\" = 40' - 0"},
    {'E', 600, "1\" = 50' - 0"},
    {'F', 720, "1\" = 60' - 0"},
    {'G', 960, "1\" = 80' - 0"},
    {'H', 1200, "1\" = 100' - 0"},
}};

// The factor is 12 divided by the inches to the foot; the 7/8-inch factor is kept as the
// rounded constant the title blocks have always carried.
inline constexpr std::array<ScaleEntry, 15> kArchitecturalScales{{
    {'A', 192, "1/16\" = 1' - 0\""},
    {'B', 96, "1/8\" = 1' - 0\""},
    {'C', 64, "3/16\" = 1' - 0\""},
    {'D', 48, "1/4\" = 1' - 0\""},
    {'E', 38.4, "5/16\" = 1' - 0\""},
    {'F', 32, "3/8\" = 1' - 0\""},
    {'G', 24, "1/2\" = 1' - 0\""},
    {'H', 19.2, "5/8\" = 1' - 0\""},
    {'I', 16, "3/4\" = 1' - 0\""},
    {'J', 13.714286, "7/8\" = 1' - 0\""},
    {'K', 12, "1\" = 1' - 0\""},
    {'L', 6, "2\" = 1' - 0\""},
    {'M', 4, "3\" = 1' - 0\""},
    {'N', 2, "6\" = 1' - 0\""},
    {'O', 1, "1\" = 1\""},
}};

// The scale table of a units code ('2', '3', '4'); empty for any other.
constexpr std::span<const ScaleEntry> ScaleTableOf(std::string_view units) {
  if (units == "2") return kDecimalScales;
  if (units == "3") return kEngineeringScales;
  if (units == "4") return kArchitecturalScales;
  return {};
}

constexpr std::optional<ScaleEntry> FindScale(std::string_view units, char letter) {
  for (const auto& e : ScaleTableOf(units))
    if (e.letter == letter) return e;
  return std::nullopt;
}

// "Decimal", "Engineering", "Architectural"; empty for a code the units menu never gave.
constexpr std::string_view UnitsTypeName(std::string_view units) {
  if (units == "2") return "Decimal";
  if (units == "3") return "Engineering";
  if (units == "4") return "Architectural";
  return {};
}

}  // namespace brixel::newdrawing
