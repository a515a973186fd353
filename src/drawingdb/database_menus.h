#pragma once
// The menus of the drawing database: DATA BASE (built once), SELECT and the field-value menus
// (rebuilt from the records at every database-field pick), the value a field-value pick
// stands for, and the hook that lends them to the browser's menu runner.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "browser/menus.h"
#include "browser/selector_state.h"
#include "drawingdb/drawing_database.h"
#include "drawingdb/drawing_fields.h"
#include "kit/menu_types.h"

namespace brixel::drawingdb {

struct DatabaseMenus {
  DatabaseMenus() = default;
  DatabaseMenus(const DatabaseMenus&) = delete;
  DatabaseMenus& operator=(const DatabaseMenus&) = delete;

  kit::MenuRecord DataBase, Select;
  // By Field; a field without a value list leaves its menu unused.
  std::array<kit::MenuRecord, kFieldCount> ValueLists;

  kit::MenuRecord& ValueList(Field f) { return ValueLists[static_cast<std::size_t>(f)]; }
};

// The setup, the seven searchable fields (their captions), the edit and the report.
void BuildDataBaseMenu(DatabaseMenus& d);
// "All Files" and the eight searchable fields.
void BuildSelectMenu(DatabaseMenus& d);

// The value list of field f: the distinct non-empty values of the field among the listed
// directory's records, in table order of first occurrence, exactly compared, up to the
// list's capacity; "No Files Found" (the abort pick) when there is none. The k-th value is
// kept in FileImage entry k, that field, and picked with the list's firstCode + k.
void BuildValueList(DatabaseMenus& d, const browser::SelectorState& state, DrawingDatabase& db,
                    Field f);

// Releases the topics of the value lists and of SELECT, gives each its title again and
// builds them anew. Runs while SELECT may still be open: the menu kit reads nothing of a
// topic after the pick that rebuilt it.
void RebuildValueLists(DatabaseMenus& d, const browser::SelectorState& state, DrawingDatabase& db);

// The value field f's list keeps under number (1..its count); '' for any other number.
std::string FieldValue(const DrawingDatabase& db, Field f, int number);
// The value a pick code of a value list stands for; nullopt for a code of no value list.
std::optional<std::string> PickedValue(const DrawingDatabase& db, std::int16_t code);

// The database's menu of a selector number, or nullptr.
kit::MenuRecord* MenuOfSelector(DatabaseMenus& d, int selector);

// The menu hooks; m, d, state and db must outlive the menus. Set before BuildSelectorMenus.
void PlugDatabaseMenus(browser::MenuState& m, DatabaseMenus& d, const browser::SelectorState& state,
                       DrawingDatabase& db);

}  // namespace brixel::drawingdb
