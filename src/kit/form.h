#pragma once
// The form kit: full-screen forms of string fields. A program prepares form tables, gives the
// current table its fields (position, the four links to the fields reached by Up, Down, Left
// and Right, a picture, the variable edited), runs the form and frees the fields again.
//
// Every table keeps the kit's defaults: current field 15 on 1, other fields 1 on 7, fill
// character 250 in free input positions, text right-aligned, insert mode at the start, a
// refused key beeps 750 Hz for 150 ms, Esc and the right button end the form, F10 stores and
// ends, the kit's question goes on row 24 in 14 on 4.
//
// A misuse (a count out of range, fields made twice, an id, link or position out of range,
// a field run without a place or a variable, disposing of no fields, a field operation
// before Create_Fields) or a heap too short for a table or fields writes the error at (1, 12)
// in 0 on 7, waits for a key and ends the program with exit code 10.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/attr.h"
#include "common/geometry.h"
#include "common/keycodes.h"
#include "common/pstring.h"
#include "kit/form_picture.h"
#include "platform/heap.h"

namespace brixel::kit {

inline constexpr int kMaxFormFields = 100;
inline constexpr int kMaxFormTables = 20;
// What a table and a field cost on the heap.
inline constexpr std::size_t kFormTableBytes = 64;
inline constexpr std::size_t kFormFieldBytes = 120;

inline constexpr int kFormExitCode = 10;

struct FormSettings {
  Attr currentField = MakeAttr({Colour::White, Colour::Blue});
  Attr otherFields = MakeAttr({Colour::Blue, Colour::LightGrey});
  std::uint8_t fill = 250;
  bool insertAtStart = true;
  int beepHz = 750;
  int beepMs = 150;
  bool escEnds = true;
  KeyCode endKey = key::F10;
  int questionRow = 24;
  Colours questionColours{Colour::Yellow, Colour::Red};
};

// The fields that Up, Down, Left and Right lead to from a field.
struct FieldLinks {
  int up = 0;
  int down = 0;
  int left = 0;
  int right = 0;
  friend bool operator==(const FieldLinks&, const FieldLinks&) = default;
};

// Field id of count fields kept in a ring: Up and Left lead to the field before it, Down and
// Right to the one after (the last leads to the first).
constexpr FieldLinks RingLinks(int id, int count) {
  const int before = id == 1 ? count : id - 1;
  const int after = id == count ? 1 : id + 1;
  return {before, after, before, after};
}

struct FormField {
  bool placed = false;
  Point at{0, 0};
  FieldLinks links;
  bool bound = false;
  FieldPicture picture{""};
  std::function<std::string()> read;
  std::function<void(std::string_view)> store;
};

struct FormTable {
  FormSettings settings;
  bool hasFields = false;
  bool shown = false;             // the fields were drawn by a RunForm since they were made
  std::vector<FormField> fields;  // ids 1..n at index 0..n-1
  platform::HeapBlock tableCharge;
  platform::HeapBlock fieldCharge;
};

struct FormKitState {
  std::vector<FormTable> tables;
  int current = 0;  // index of the current table
};

// The form kit state of the live Toolkit (kit/toolkit.h).
FormKitState& forms();

void Create_Tables(int count);
void Create_Fields(int count);
void Add_Field(int id, FieldLinks links, Point at);
// Field id edits value through picture; the text holds at most as many characters as the
// picture has input positions.
void BindStringField(int id, std::function<std::string()> read,
                     std::function<void(std::string_view)> store, std::string_view picture);
inline void BindStringField(int id, std::string& value, std::string_view picture) {
  BindStringField(
      id, [&value] { return value; }, [&value](std::string_view s) { value = s; }, picture);
}
template <std::size_t N>
void BindStringField(int id, PString<N>& value, std::string_view picture) {
  BindStringField(
      id, [&value] { return value.str(); }, [&value](std::string_view s) { value = s; }, picture);
}
// Shows and edits the fields from field startId (field 1 when that is no id of the form)
// until F10, Esc or the right button ends the form.
void RunForm(int startId);
void Dispose_fields();
void FreeTables();

// The question of Alt-E.
inline constexpr std::string_view kEraseAllQuestion = "Erase all entries!  Are you sure? (Y/N)";

}  // namespace brixel::kit
