/*
 * Fills the database menus from constant topic tables and from the field values of the listed
 * records, and turns a pick code back into the value it stands for. BuildValueList gives each
 * value a code of firstCode plus a running number and stores it in FileImage under that number, so
 * PickedValue and FieldValue find it again by subtraction. PlugDatabaseMenus ties these functions
 * to the menu state as hooks.
 */
#include "drawingdb/database_menus.h"

#include <span>
#include <string_view>

#include "drawingdb/listed_records.h"
#include "kit/menu.h"

namespace brixel::drawingdb {
namespace {

// A topic of its own text.
struct Topic {
  std::string_view text;
  std::int16_t code;
};

constexpr Topic kSeparator{"=", 0};
constexpr std::array<Topic, 2> kDataBaseHead{{{"A - Setup Data Base         ", 20}, kSeparator}};
constexpr std::array<Topic, 3> kDataBaseTail{
    {kSeparator, {"Edit Data Base ", 49}, {"Print Data Base", 38}}};
constexpr std::array<Topic, 1> kSelectHead{{{"All Files", 46}}};

// The searchable fields of each menu by their search letters, in menu order.
constexpr std::string_view kDataBaseFields = "3FJA5DG";
constexpr std::string_view kSelectFields = "3FJA54DG";

void AddTopics(kit::MenuRecord& menu, std::span<const Topic> topics) {
  for (const Topic& t : topics) kit::AddTopic(menu, t.text, true, 0, t.code);
}

// A field's topic: its caption, picked as its letter's command.
void AddFieldTopics(kit::MenuRecord& menu, std::string_view letters) {
  // Each letter must be one that FieldOfLetter knows, because its result is dereferenced without a
  // check.
  for (char letter : letters) {
    kit::AddTopic(menu, CaptionOf(*FieldOfLetter(letter)).view(), true, 0,
                  browser::ListPickCode(letter));
  }
}

bool HasValueList(const FieldSpec& f) {
  return f.list.selector != 0;
}

std::int8_t& CountOf(DrawingDatabase& db, Field f) {
  return db.ValueListCounts[static_cast<std::size_t>(f)];
}

}  // namespace

void BuildDataBaseMenu(DatabaseMenus& d) {
  kit::InitMenu(d.DataBase, " DATA BASE: ", 0, 0);
  AddTopics(d.DataBase, kDataBaseHead);
  AddFieldTopics(d.DataBase, kDataBaseFields);
  AddTopics(d.DataBase, kDataBaseTail);
}

// Only adds topics, so SELECT must already be emptied and titled; RebuildValueLists does both just
// before the call.
void BuildSelectMenu(DatabaseMenus& d) {
  AddTopics(d.Select, kSelectHead);
  AddFieldTopics(d.Select, kSelectFields);
}

void BuildValueList(DatabaseMenus& d, const browser::SelectorState& state, DrawingDatabase& db,
                    Field f) {
  const ValueListSpec& list = SpecOf(f).list;
  kit::MenuRecord& menu = d.ValueList(f);
  int code = list.firstCode;
  // FileImageCount is the running count of this one list and starts over for each field. The lists
  // share the FileImage entries, each using its own field of entry k for its k-th value, so a
  // build overwrites what that field held there.
  db.FileImageCount = 0;
  const int count = ListedRecordCount(state, db);
  for (int j = 1; j <= count; ++j) {
    const std::string_view v = TableEntry(db.DrawingTable, j)[f];
    if (v.empty() || db.FileImageCount >= list.capacity) continue;
    bool known = false;
    for (int k = 1; k <= db.FileImageCount && !known; ++k)
      known = TableEntry(db.FileImage, k)[f] == v;
    if (known) continue;
    // With firstCode 100 and the values A, empty, B, A, the list gets A as 101 and B as 102; the
    // second A is found in entry 1 and skipped.
    ++code;
    ++db.FileImageCount;
    TableEntry(db.FileImage, db.FileImageCount).Set(f, v);
    kit::AddTopic(menu, v, true, 0, static_cast<std::int16_t>(code));
  }
  // Kept per field, since the next list built resets FileImageCount.
  CountOf(db, f) = db.FileImageCount;
  if (code == list.firstCode)
    kit::AddTopic(menu, "No Files Found", true, 0, browser::pickcode::Abort);
}

void RebuildValueLists(DatabaseMenus& d, const browser::SelectorState& state, DrawingDatabase& db) {
  for (const FieldSpec& f : kFields) {
    if (!HasValueList(f)) continue;
    kit::DisposeMenu(d.ValueList(f.field));
    kit::InitMenu(d.ValueList(f.field), CaptionOf(f.field).view(), 0, 0);
  }
  kit::DisposeMenu(d.Select);
  kit::InitMenu(d.Select, "SELECT", 0, 0);
  for (const FieldSpec& f : kFields)
    if (HasValueList(f)) BuildValueList(d, state, db, f.field);
  BuildSelectMenu(d);
}

std::string FieldValue(const DrawingDatabase& db, Field f, int number) {
  const int count = db.ValueListCounts[static_cast<std::size_t>(f)];
  if (number < 1 || number > count) return {};
  return std::string(TableEntry(db.FileImage, number)[f]);
}

std::optional<std::string> PickedValue(const DrawingDatabase& db, std::int16_t code) {
  for (const FieldSpec& f : kFields) {
    // The range runs to the list's capacity, not its current count. With firstCode 100, capacity
    // 90 and three values, code 102 gives the second value, while 100 and 105 give an empty text
    // rather than nullopt.
    const int number = code - f.list.firstCode;
    if (HasValueList(f) && number >= 0 && number <= f.list.capacity)
      return FieldValue(db, f.field, number);
  }
  return std::nullopt;
}

kit::MenuRecord* MenuOfSelector(DatabaseMenus& d, int selector) {
  if (selector == browser::menusel::DataBaseMenu) return &d.DataBase;
  if (selector == browser::menusel::SelectMenu) return &d.Select;
  // Without the HasValueList test, selector 0 would match the first field that has no list.
  for (const FieldSpec& f : kFields)
    if (HasValueList(f) && f.list.selector == selector) return &d.ValueList(f.field);
  return nullptr;
}

void PlugDatabaseMenus(browser::MenuState& m, DatabaseMenus& d, const browser::SelectorState& state,
                       DrawingDatabase& db) {
  m.Hooks.buildDataBaseMenu = [&d] { BuildDataBaseMenu(d); };
  m.Hooks.rebuildValueLists = [&d, &state, &db] { RebuildValueLists(d, state, db); };
  m.Hooks.menu = [&d](int selector) { return MenuOfSelector(d, selector); };
  m.Hooks.valueListOf = [](char command) {
    const std::optional<Field> f = FieldOfLetter(command);
    return f ? SpecOf(*f).list.selector : 0;
  };
  m.Hooks.pickedValue = [&db](std::int16_t code) { return PickedValue(db, code); };
}

}  // namespace brixel::drawingdb
