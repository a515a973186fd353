#include "drawingdb/record_forms.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "common/config_block.h"
#include "drawingdb/today.h"
#include "kit/form.h"
#include "kit/message_screen.h"
#include "kit/screen_write.h"
#include "kit/windows.h"
#include "platform/machine.h"

namespace brixel::drawingdb {
namespace {

struct FormField {
  Field field;
  int captionX, captionY;
  int x, y;
  int length = 0;  // of the picture when narrower than the field
};

struct FormLayout {
  Colour frame;
  bool fileNameLabel;                         // "File Name:" rather than the caption
  std::array<FormField, kFieldCount> fields;  // ids 1..10
};

constexpr FormLayout kNewRecordForm{
    Colour::White,
    true,
    {{
        {Field::Description, 9, 5, 24, 5},
        {Field::NumProject, 9, 7, 24, 7, 6},
        {Field::ProjectName, 38, 7, 54, 7},
        {Field::Department, 9, 9, 24, 9, 8},
        {Field::Group, 38, 9, 54, 9, 8},
        {Field::DrawingNo, 9, 11, 24, 11, 6},
        {Field::DrawingTitle, 38, 11, 54, 11},
        {Field::Draftsman, 9, 13, 24, 13},
        {Field::ProjectEng, 38, 13, 54, 13},
        {Field::MiscNotes, 9, 15, 24, 15},
    }},
};

constexpr FormLayout kEditForm{
    Colour::Blue,
    false,
    {{
        {Field::Description, 9, 5, 24, 5},
        {Field::NumProject, 9, 7, 24, 7},
        {Field::ProjectName, 38, 7, 54, 7},
        {Field::Department, 9, 9, 24, 9},
        {Field::Group, 38, 9, 54, 9},
        {Field::DrawingNo, 9, 11, 24, 11},
        {Field::DrawingTitle, 38, 11, 54, 11},
        {Field::ProjectEng, 9, 13, 24, 13},
        {Field::Draftsman, 38, 13, 54, 13},
        {Field::MiscNotes, 9, 15, 24, 15},
    }},
};

void ClearScreen() {
  platform::pc().console.clearScreen();
}

// Frame, texts and hint, then the ten fields on the record; runs the form and frees them.
void RunRecordForm(const FormLayout& form, DrawingRecord& r) {
  ClearScreen();
  constexpr Colours kLabel{Colour::White, Colour::Black};
  kit::DrawBox({4, 1, 76, 17}, {form.frame, Colour::Black}, 2);
  kit::PutText(9, 3, kLabel,
               form.fileNameLabel ? std::string("File Name:")
                                  : config::FieldCaption(kFileNameCaption).str());
  kit::PutText(21, 3, kLabel, r.FileName);
  kit::PutText(38, 3, kLabel,
               config::FieldCaption(kStartDateCaption) +
                   FormatDayNumber(r.StartDate, dayformat::MonthDayYear));
  for (const FormField& f : form.fields) {
    kit::PutText(f.captionX, f.captionY, kLabel, CaptionOf(f.field));
  }
  kit::WriteCentred(17, {Colour::LightRed, Colour::Black}, kFormHint);

  constexpr int n = static_cast<int>(kNewRecordForm.fields.size());
  kit::Create_Fields(n);
  for (int id = 1; id <= n; ++id) {
    const FormField& f = form.fields[static_cast<std::size_t>(id - 1)];
    kit::Add_Field(id, kit::RingLinks(id, n), {f.x, f.y});
    const std::size_t length =
        f.length > 0 ? static_cast<std::size_t>(f.length) : SpecOf(f.field).width;
    kit::BindStringField(
        id, [&r, &f] { return std::string(r[f.field]); },
        [&r, &f](std::string_view text) { r.Set(f.field, text); }, std::string(length, '*'));
  }
  kit::RunForm(1);
  kit::Dispose_fields();
}

// The drawing name of a path: its last part, with ".DWG".
std::string DrawingNameOf(std::string_view path) {
  const std::size_t cut = path.find_last_of("\\:");
  if (cut != std::string_view::npos) path.remove_prefix(cut + 1);
  return std::string(path) + ".DWG";
}

// A directory as CurrentDirectory spells it: full, upper case, no closing backslash.
std::optional<std::string> DirectoryText(std::string_view dir) {
  std::string full;
  if (platform::pc().dos.fullPath(dir, full) != platform::doserr::Ok) return std::nullopt;
  if (!full.empty() && full.back() == '\\') full.pop_back();
  return full;
}

// The directory that path names, when it names one that exists and is not the listed one.
std::optional<std::string> OtherDirectoryOf(const browser::SelectorState& state,
                                            std::string_view path) {
  const std::size_t cut = path.find_last_of("\\:");
  if (cut == std::string_view::npos) return std::nullopt;
  std::string dir(path.substr(0, cut + 1));
  if (dir.size() > 1 && dir.back() == '\\' && dir[dir.size() - 2] != ':') dir.pop_back();
  const auto named = DirectoryText(dir);
  // CurrentDirectory spells a root "C:", which alone would name the drive's current directory.
  std::string listedDir = state.CurrentDirectory.str();
  if (!listedDir.empty() && listedDir.back() == ':') listedDir += '\\';
  const auto listed = DirectoryText(listedDir);
  if (!named || (listed && *named == *listed)) return std::nullopt;
  platform::SearchRec rec;
  platform::FindSearch search;
  const int err =
      platform::pc().dos.findFirst(*named + "\\*.*", platform::dosattr::AnyFile, rec, search);
  if (err == platform::doserr::PathNotFound) return std::nullopt;
  return named;
}

void ShowTableFullNote() {
  kit::ShowMessageScreen({{10, "The data base of this directory holds 90 records already."},
                          {12, "The new drawing gets no record in it.  Press any key"}},
                         kit::MessageAnswer::KitKey);
}

// A table that another directory's load left (the small header lists without loading)
// holds none of directory's records: it starts empty, as if never loaded, so that no record
// of the other directory is written into this one. The save keeps this one's own records.
void ForgetOtherDirectory(browser::SelectorState& state, DrawingDatabase& db,
                          std::string_view directory) {
  if (db.TableDirectory.empty() || TableIsOf(db, directory)) return;
  state.DrawingCount = 0;
  db.TableDirectory = directory;
}

// The table's entry of name, or 0.
int EntryNamed(const browser::SelectorState& state, const DrawingDatabase& db,
               const PString<12>& name) {
  for (int i = 1; i <= DrawingsInUse(state); ++i) {
    if (TableEntry(db.DrawingTable, i).FileName == name) return i;
  }
  return 0;
}

// Appends the record to the table in hand, runs the form and saves it into directory. A
// drawing begun again under a name the table holds takes that entry as it stands, so that
// the form opens on what was stored and no second record of the name is written (every
// load reads the first record of a name and passes over the rest).
DrawingRecord AppendNewRecord(browser::SelectorState& state, DrawingDatabase& db,
                              const std::string& directory, const DrawingRecord& scratch) {
  ForgetOtherDirectory(state, db, directory);
  int at = EntryNamed(state, db, scratch.FileName);
  if (at == 0 && DrawingsInUse(state) >= kMaxDrawings) {
    ShowTableFullNote();
    DrawingRecord unkept = scratch;
    RunRecordForm(kNewRecordForm, unkept);
    ClearScreen();
    return unkept;
  }
  if (at == 0) {
    at = DrawingsInUse(state) + 1;
    state.DrawingCount = static_cast<std::int8_t>(at);
    TableEntry(db.DrawingTable, at) = scratch;
  }
  DrawingRecord& entry = TableEntry(db.DrawingTable, at);
  RunRecordForm(kNewRecordForm, entry);
  ClearScreen();
  SaveDrawingDatabase(state, db, directory);
  return entry;
}

}  // namespace

DrawingRecord EnterNewDrawingRecord(browser::SelectorState& state, DrawingDatabase& db,
                                    std::string_view path, std::string_view mask) {
  ClearScreen();
  DrawingRecord scratch = EmptyRecord(PString<12>(DrawingNameOf(path)));
  scratch.StartDate = GetToday();
  const auto other = OtherDirectoryOf(state, path);
  if (!other) return AppendNewRecord(state, db, state.CurrentDirectory.str(), scratch);

  // The other directory's database is loaded for the new record only: the tables and counts
  // of the listed directory are given back afterwards.
  const auto listed = std::make_unique<DrawingDatabase>(db);
  const std::uint16_t listedCount = state.ListedCount;
  const std::int8_t drawingCount = state.DrawingCount;
  const std::uint16_t tagCount = state.TagCount;
  LoadDrawingDatabase(state, db, *other, mask.empty() ? state.StartMask.view() : mask);
  const DrawingRecord entered = AppendNewRecord(state, db, *other, scratch);
  // What the other directory's save could not write stays for the run.
  listed->Unsaved = std::move(db.Unsaved);
  db = *listed;
  state.ListedCount = listedCount;
  state.DrawingCount = drawingCount;
  state.TagCount = tagCount;
  return entered;
}

void EditMarkedRecords(browser::SelectorState& state, DrawingDatabase& db) {
  kit::SaveScreen(8);
  ClearScreen();
  kit::Create_Tables(1);
  ForgetOtherDirectory(state, db, state.CurrentDirectory.view());
  const int count = DrawingsInUse(state);
  for (int i = 1; i <= count; ++i) {
    DrawingRecord& r = TableEntry(db.DrawingTable, i);
    if (r.Marked == 0) continue;
    r.Marked = 0;
    RunRecordForm(kEditForm, r);
    ClearScreen();
  }
  SaveDrawingDatabase(state, db, state.CurrentDirectory.view());
  kit::RestoreScreen(8);
  kit::DisposeScreen(8);
  kit::FreeTables();
}

}  // namespace brixel::drawingdb
