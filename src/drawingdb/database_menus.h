#pragma once
// The menus of the drawing database: DATA BASE (built once), SELECT and the eight
// field-value menus (rebuilt from the records at every database-field pick), and the value
// a field-value pick stands for.
#include <string>

#include "browser/menus.h"
#include "browser/selector_state.h"
#include "drawingdb/drawing_database.h"

namespace brixel::drawingdb {

// The setup, the seven searchable fields (their captions), the edit and the report.
void BuildDataBaseMenu(browser::MenuState& m);
// "All Files" and the eight searchable fields.
void BuildSelectMenu(browser::MenuState& m);

// One field-value menu each: the distinct non-empty values of the field among the listed
// directory's records, in table order of first occurrence, exactly compared, up to the
// list's capacity (50 for Project Name., 49 for the others); "No Files Found" (the abort
// pick) when there is none. The k-th value is kept in FileImage entry k, that field.
void BuildProjectNameList(browser::MenuState& m, const browser::SelectorState& state,
                          DrawingDatabase& db);
void BuildNumProjectList(browser::MenuState& m, const browser::SelectorState& state,
                         DrawingDatabase& db);
void BuildDepartmentList(browser::MenuState& m, const browser::SelectorState& state,
                         DrawingDatabase& db);
void BuildGroupList(browser::MenuState& m, const browser::SelectorState& state,
                    DrawingDatabase& db);
void BuildDrawingTitleList(browser::MenuState& m, const browser::SelectorState& state,
                           DrawingDatabase& db);
void BuildDraftsmanList(browser::MenuState& m, const browser::SelectorState& state,
                        DrawingDatabase& db);
void BuildProjectEngList(browser::MenuState& m, const browser::SelectorState& state,
                         DrawingDatabase& db);
void BuildDrawingNoList(browser::MenuState& m, const browser::SelectorState& state,
                        DrawingDatabase& db);

// Releases the topics of the eight lists and of SELECT, gives each its title again and
// builds them anew. Runs while SELECT may still be open: the menu kit reads nothing of a
// topic after the pick that rebuilt it.
void RebuildValueLists(browser::MenuState& m, const browser::SelectorState& state,
                       DrawingDatabase& db);

// The value list keeps under number (1..its count); '' for any other number.
std::string FieldValue(const DrawingDatabase& db, browser::ValueList list, int number);

// The three menu hooks; m, state and db must outlive the menus. Set before
// BuildSelectorMenus.
void PlugDatabaseMenus(browser::MenuState& m, const browser::SelectorState& state,
                       DrawingDatabase& db);

}  // namespace brixel::drawingdb
