#include "drawingdb/database_menus.h"

#include <array>

#include "common/config_block.h"
#include "drawingdb/listed_records.h"
#include "kit/menu.h"

namespace brixel::drawingdb {
namespace {

using browser::MenuState;
using browser::ValueList;

// Caption numbers of FieldCaptions, in record order.
namespace caption {
inline constexpr int DrawingNo = 3;
inline constexpr int DrawingTitle = 4;
inline constexpr int NumProject = 5;
inline constexpr int ProjectName = 6;
inline constexpr int Department = 7;
inline constexpr int Group = 8;
inline constexpr int Draftsman = 10;
inline constexpr int ProjectEng = 11;
}  // namespace caption

// A topic: its text, or (caption > 0) the caption of that field.
struct Topic {
  std::string_view text;
  int caption;
  std::int16_t code;
};

constexpr std::array<Topic, 12> kDataBaseTopics{{
    {"A - Setup Data Base         ", 0, 20},
    {"=", 0, 0},
    {"", caption::DrawingNo, 43},
    {"", caption::Draftsman, 170},
    {"", caption::ProjectEng, 174},
    {"", caption::ProjectName, 165},
    {"", caption::NumProject, 45},
    {"", caption::Department, 168},
    {"", caption::Group, 171},
    {"=", 0, 0},
    {"Edit Data Base ", 0, 49},
    {"Print Data Base", 0, 38},
}};

constexpr std::array<Topic, 9> kSelectTopics{{
    {"All Files", 0, 46},
    {"", caption::DrawingNo, 43},
    {"", caption::Draftsman, 170},
    {"", caption::ProjectEng, 174},
    {"", caption::ProjectName, 165},
    {"", caption::NumProject, 45},
    {"", caption::DrawingTitle, 44},
    {"", caption::Department, 168},
    {"", caption::Group, 171},
}};

void AddTopics(kit::MenuRecord& menu, std::span<const Topic> topics) {
  for (const Topic& t : topics) {
    const std::string text =
        t.caption > 0 ? config::FieldCaption(t.caption).str() : std::string(t.text);
    kit::AddTopic(menu, text, true, 0, t.code);
  }
}

struct ValueListRow {
  ValueList list;
  kit::MenuRecord MenuState::*menu;
  Field field;
  int caption;
  int base;  // the k-th value carries base + k
  int capacity;
};

// In the order of the rebuild.
constexpr std::array<ValueListRow, 8> kValueLists{{
    {ValueList::ProjectEng, &MenuState::ProjectEngMenu, Field::ProjectEng, caption::ProjectEng, 900,
     49},
    {ValueList::DrawingNo, &MenuState::DrawingNoMenu, Field::DrawingNo, caption::DrawingNo, 1000,
     49},
    {ValueList::Draftsman, &MenuState::DraftsmanMenu, Field::Draftsman, caption::Draftsman, 850,
     49},
    {ValueList::ProjectName, &MenuState::ProjectNameMenu, Field::ProjectName, caption::ProjectName,
     599, 50},
    {ValueList::NumProject, &MenuState::NumProjectMenu, Field::NumProject, caption::NumProject, 650,
     49},
    {ValueList::Department, &MenuState::DepartmentMenu, Field::Department, caption::Department, 700,
     49},
    {ValueList::Group, &MenuState::GroupMenu, Field::Group, caption::Group, 750, 49},
    {ValueList::DrawingTitle, &MenuState::DrawingTitleMenu, Field::DrawingTitle,
     caption::DrawingTitle, 800, 49},
}};

const ValueListRow& RowOf(ValueList list) {
  for (const ValueListRow& v : kValueLists)
    if (v.list == list) return v;
  return kValueLists[0];
}

std::int8_t& CountOf(DrawingDatabase& db, ValueList list) {
  return db.ValueListCounts[static_cast<std::size_t>(list)];
}

std::string FieldText(const DrawingRecord& r, Field field) {
  return std::string(r[field]);
}

void BuildValueList(MenuState& m, const browser::SelectorState& state, DrawingDatabase& db,
                    ValueList list) {
  const ValueListRow& row = RowOf(list);
  kit::MenuRecord& menu = m.*row.menu;
  int code = row.base;
  db.FileImageCount = 0;
  const int count = ListedRecordCount(state, db);
  for (int j = 1; j <= count; ++j) {
    const std::string v = FieldText(TableEntry(db.DrawingTable, j), row.field);
    if (v.empty() || db.FileImageCount >= row.capacity) continue;
    bool known = false;
    for (int k = 1; k <= db.FileImageCount && !known; ++k)
      known = FieldText(TableEntry(db.FileImage, k), row.field) == v;
    if (known) continue;
    ++code;
    ++db.FileImageCount;
    TableEntry(db.FileImage, db.FileImageCount).Set(row.field, v);
    kit::AddTopic(menu, v, true, 0, static_cast<std::int16_t>(code));
  }
  CountOf(db, list) = db.FileImageCount;
  if (code == row.base) kit::AddTopic(menu, "No Files Found", true, 0, browser::pickcode::Abort);
}

}  // namespace

void BuildDataBaseMenu(MenuState& m) {
  AddTopics(m.DataBaseMenu, kDataBaseTopics);
}

void BuildSelectMenu(MenuState& m) {
  AddTopics(m.SelectMenu, kSelectTopics);
}

void BuildProjectNameList(MenuState& m, const browser::SelectorState& state, DrawingDatabase& db) {
  BuildValueList(m, state, db, ValueList::ProjectName);
}
void BuildNumProjectList(MenuState& m, const browser::SelectorState& state, DrawingDatabase& db) {
  BuildValueList(m, state, db, ValueList::NumProject);
}
void BuildDepartmentList(MenuState& m, const browser::SelectorState& state, DrawingDatabase& db) {
  BuildValueList(m, state, db, ValueList::Department);
}
void BuildGroupList(MenuState& m, const browser::SelectorState& state, DrawingDatabase& db) {
  BuildValueList(m, state, db, ValueList::Group);
}
void BuildDrawingTitleList(MenuState& m, const browser::SelectorState& state, DrawingDatabase& db) {
  BuildValueList(m, state, db, ValueList::DrawingTitle);
}
void BuildDraftsmanList(MenuState& m, const browser::SelectorState& state, DrawingDatabase& db) {
  BuildValueList(m, state, db, ValueList::Draftsman);
}
void BuildProjectEngList(MenuState& m, const browser::SelectorState& state, DrawingDatabase& db) {
  BuildValueList(m, state, db, ValueList::ProjectEng);
}
void BuildDrawingNoList(MenuState& m, const browser::SelectorState& state, DrawingDatabase& db) {
  BuildValueList(m, state, db, ValueList::DrawingNo);
}

void RebuildValueLists(MenuState& m, const browser::SelectorState& state, DrawingDatabase& db) {
  for (const ValueListRow& row : kValueLists) {
    kit::DisposeMenu(m.*row.menu);
    kit::InitMenu(m.*row.menu, config::FieldCaption(row.caption).view(), 0, 0);
  }
  kit::DisposeMenu(m.SelectMenu);
  kit::InitMenu(m.SelectMenu, "SELECT", 0, 0);
  for (const ValueListRow& row : kValueLists) BuildValueList(m, state, db, row.list);
  BuildSelectMenu(m);
}

std::string FieldValue(const DrawingDatabase& db, ValueList list, int number) {
  const int count = db.ValueListCounts[static_cast<std::size_t>(list)];
  if (number < 1 || number > count) return {};
  return FieldText(TableEntry(db.FileImage, number), RowOf(list).field);
}

void PlugDatabaseMenus(MenuState& m, const browser::SelectorState& state, DrawingDatabase& db) {
  m.Hooks.buildDataBaseMenu = [&m] { BuildDataBaseMenu(m); };
  m.Hooks.rebuildValueLists = [&m, &state, &db] { RebuildValueLists(m, state, db); };
  m.Hooks.fieldValue = [&db](ValueList list, int number) { return FieldValue(db, list, number); };
}

}  // namespace brixel::drawingdb
