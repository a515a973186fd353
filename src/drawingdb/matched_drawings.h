#pragma once
// The matched-drawings list: one line per marked drawing (name, project number, title,
// project engineer) in the pick list; the drawing picked there ends the browser.
#include <string>
#include <vector>

#include "browser/browser_state.h"
#include "common/keycodes.h"
#include "drawingdb/drawing_database.h"

namespace brixel::drawingdb {

inline constexpr int kMatchLineWidth = 60;

// The lines of the marked records of the listed directory whose name is a file the picker
// lists, in table order: FileName in 14, NumProject in 15, DrawingTitle in 22, ProjectEng
// in 15, cut to 60.
std::vector<std::string> MatchedDrawingLines(const browser::BrowserState& s,
                                             const DrawingDatabase& db);

// F2 shows its note until a key, and that key is handled as if typed instead of F2.
void HandleMatchListKey(KeyCode& key, int current);

// Shows the list (or " No Matching Files Found " when nothing is tagged or no line is left
// to show). True when a drawing was picked with Enter: DatabasePick holds CurrentDirectory,
// a backslash and its name; otherwise DatabasePick is empty.
bool PickMatchedDrawing(browser::BrowserState& s, const DrawingDatabase& db);

}  // namespace brixel::drawingdb
