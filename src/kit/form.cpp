/*
 * Builds the tables and fields a form runs on, all in the shared forms() state and on its current
 * table. Create_Fields comes first, making a table if there is none; Add_Field and BindStringField
 * then complete each id in either order. Dispose_fields must run before the same table can get new
 * fields. The checks count on FormError not returning: the code after them uses the values as
 * valid.
 */
#include "kit/form.h"

#include "kit/form_error.h"
#include "kit/windows.h"
#include "platform/machine.h"

namespace brixel::kit {
namespace {

// The block only accounts for heap room; the tables and fields themselves live in vectors.
platform::HeapBlock Charge(std::size_t bytes) {
  platform::Heap& heap = platform::pc().heap;
  platform::HeapBlock block(heap, bytes);
  if (!block) FormHeapError(heap.largestFreeBlock(), bytes);
  return block;
}

FormTable& CurrentTable() {
  FormKitState& f = forms();
  return f.tables[static_cast<std::size_t>(f.current)];
}

// The current table's fields, for an operation that needs them.
FormTable& TableWithFields() {
  // The empty test has to come first, since CurrentTable indexes the vector unchecked.
  if (forms().tables.empty() || !CurrentTable().hasFields) FormError(5, "Fields not created");
  return CurrentTable();
}

FormField& FieldFor(FormTable& t, int id) {
  if (id < 1 || id > static_cast<int>(t.fields.size())) {
    FormError(6, "Field id out of range: " + std::to_string(id));
  }
  return t.fields[static_cast<std::size_t>(id - 1)];
}

}  // namespace

void Create_Tables(int count) {
  if (count < 1 || count > kMaxFormTables) {
    FormError(1, "Table count out of range: " + std::to_string(count));
  }
  // The old tables go first, so their charges do not count against the new ones.
  FreeTables();
  std::vector<FormTable> tables(static_cast<std::size_t>(count));
  for (FormTable& t : tables) t.tableCharge = Charge(kFormTableBytes);
  forms().tables = std::move(tables);
  forms().current = 0;
}

void Create_Fields(int count) {
  if (forms().tables.empty()) Create_Tables(1);
  FormTable& t = CurrentTable();
  if (count < 1 || count > kMaxFormFields) {
    FormError(3, "Field count out of range: " + std::to_string(count));
  }
  if (t.hasFields) FormError(4, "Fields already created");
  // Charged as one block before the fields are made: 100 fields take 12000 bytes.
  t.fieldCharge = Charge(kFormFieldBytes * static_cast<std::size_t>(count));
  t.fields.assign(static_cast<std::size_t>(count), FormField{});
  t.hasFields = true;
  t.shown = false;
}

void Add_Field(int id, FieldLinks links, Point at) {
  FormTable& t = TableWithFields();
  FormField& f = FieldFor(t, id);
  const int n = static_cast<int>(t.fields.size());
  // All four links are required, as the default 0 is refused. A lone field links to itself:
  // RingLinks(1, 1) gives 1 four times.
  for (int link : {links.up, links.down, links.left, links.right}) {
    if (link < 1 || link > n) FormError(8, "Field link out of range: " + std::to_string(link));
  }
  if (at.x < 1 || at.x > platform::kScreenColumns || at.y < 1 || at.y > ScreenRows()) {
    FormError(7,
              "Field position out of range: " + std::to_string(at.x) + ", " + std::to_string(at.y));
  }
  f.placed = true;
  f.at = at;
  f.links = links;
}

void BindStringField(int id, std::function<std::string()> read,
                     std::function<void(std::string_view)> store, std::string_view picture) {
  FormTable& t = TableWithFields();
  FormField& f = FieldFor(t, id);
  f.bound = true;
  f.picture = FieldPicture(picture);
  // The callbacks stay in the table, so a variable they refer to must outlive the fields.
  f.read = std::move(read);
  f.store = std::move(store);
}

void Dispose_fields() {
  FormTable& t = TableWithFields();
  t.fields.clear();
  t.fieldCharge.release();
  t.hasFields = false;
  t.shown = false;
  // Settings changed for one form do not carry over to the next fields of this table.
  t.settings = FormSettings{};
}

void FreeTables() {
  forms().tables.clear();
  forms().current = 0;
}

}  // namespace brixel::kit
