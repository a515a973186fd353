// DRAWINGS.DAT as a user's disk may hold it: cut short, with counts that lie, length bytes
// past their slots, stray bytes, or nothing like a database at all. A load never reads more
// than 90 records and never crashes, and the save that follows writes a clean file that
// keeps every record a present file had.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "drawingdb/db_fixture.h"
#include "drawingdb/drawing_database.h"
#include "drawingdb/drawing_record.h"

namespace brixel::drawingdb {
namespace {

using testing::DatabaseTest;

// Listed by *.DWG; NOTES.TXT and PLAN.BAK are present but not listed, so that the save has
// records of other present files to keep.
const std::vector<std::string> kListed = {"A.DWG", "B.DWG", "PLAN.DWG", "X1.DWG", "LONGNAME.DWG"};
const std::vector<std::string> kOthers = {"NOTES.TXT", "PLAN.BAK"};

// Text slots of a record: offset of the length byte and the width.
struct Slot {
  std::size_t at;
  std::size_t width;
};
constexpr Slot kSlots[] = {{1, 12},   {14, 50},  {65, 8},  {74, 20}, {95, 12}, {108, 12},
                           {121, 12}, {134, 12}, {149, 5}, {155, 5}, {161, 50}};

std::uint8_t RandomByte(std::mt19937& rng) {
  return static_cast<std::uint8_t>(std::uniform_int_distribution<>(0, 255)(rng));
}

// A record a user might have: one of the names (or a stranger's), fields of any bytes and
// any length up to the slot, any date.
std::string RandomRecord(std::mt19937& rng) {
  std::string r(kRecordBytes, '\0');
  const std::vector<std::string> names = {"A.DWG",        "B.DWG",     "PLAN.DWG", "X1.DWG",
                                          "LONGNAME.DWG", "NOTES.TXT", "PLAN.BAK", "GONE.DWG",
                                          "a.dwg",        ""};
  const std::string name =
      names[std::uniform_int_distribution<std::size_t>(0, names.size() - 1)(rng)];
  r[1] = static_cast<char>(name.size());
  name.copy(r.data() + 2, name.size());
  for (std::size_t s = 1; s < std::size(kSlots); ++s) {
    const std::size_t len = std::uniform_int_distribution<std::size_t>(0, kSlots[s].width)(rng);
    r[kSlots[s].at] = static_cast<char>(len);
    for (std::size_t i = 0; i < len; ++i)
      r[kSlots[s].at + 1 + i] = static_cast<char>(RandomByte(rng));
  }
  r[147] = static_cast<char>(RandomByte(rng));
  r[148] = static_cast<char>(RandomByte(rng));
  r[212] = static_cast<char>(RandomByte(rng) & 1);
  return r;
}

// A file built from a sound one by the kinds of damage disks and other programs do.
std::string RandomDatabase(std::mt19937& rng) {
  const int kind = std::uniform_int_distribution<>(0, 9)(rng);
  if (kind == 0) {  // nothing like a database
    std::string s(std::uniform_int_distribution<std::size_t>(0, 4000)(rng), '\0');
    for (char& c : s) c = static_cast<char>(RandomByte(rng));
    return s;
  }
  const int records = kind == 1 ? std::uniform_int_distribution<>(91, 130)(rng)
                                : std::uniform_int_distribution<>(0, 14)(rng);
  std::string s(kRecordBytes, '\0');
  s[0] = 1;
  s[1] = static_cast<char>(std::min(records, 255));
  for (int i = 0; i < records; ++i) s += RandomRecord(rng);
  const int damages = std::uniform_int_distribution<>(0, 4)(rng);
  for (int d = 0; d < damages; ++d) {
    switch (std::uniform_int_distribution<>(0, 5)(rng)) {
      case 0:  // cut short anywhere
        s.resize(std::uniform_int_distribution<std::size_t>(0, s.size())(rng));
        break;
      case 1:  // a count that lies, high byte and all
        if (s.size() >= 3) {
          s[1] = static_cast<char>(RandomByte(rng));
          s[2] = static_cast<char>(RandomByte(rng));
        }
        break;
      case 2: {  // a length byte past its slot
        const std::size_t whole = s.size() / kRecordBytes;
        if (whole < 2) break;
        const std::size_t rec = std::uniform_int_distribution<std::size_t>(1, whole - 1)(rng);
        const Slot slot =
            kSlots[std::uniform_int_distribution<std::size_t>(0, std::size(kSlots) - 1)(rng)];
        s[rec * kRecordBytes + slot.at] = static_cast<char>(
            std::uniform_int_distribution<int>(static_cast<int>(slot.width) + 1, 255)(rng));
        break;
      }
      case 3:  // stray bytes
        for (int i = 0; i < 20 && !s.empty(); ++i)
          s[std::uniform_int_distribution<std::size_t>(0, s.size() - 1)(rng)] =
              static_cast<char>(RandomByte(rng));
        break;
      case 4:  // junk after the last record
        for (int i = std::uniform_int_distribution<>(1, 400)(rng); i > 0; --i)
          s.push_back(static_cast<char>(RandomByte(rng)));
        break;
      case 5:  // a header mark of another kind
        if (!s.empty()) s[0] = static_cast<char>(RandomByte(rng));
        break;
    }
  }
  return s;
}

// The records a load must take: as many whole records as follow the header, no more than
// the low byte of the count says and never more than 90.
std::vector<DrawingRecord> ExpectedImage(const std::string& file) {
  std::vector<DrawingRecord> out;
  if (file.size() < kRecordBytes) return out;
  const std::size_t whole = file.size() / kRecordBytes - 1;
  const std::size_t count =
      std::min<std::size_t>({static_cast<unsigned char>(file[1]), whole, kMaxDrawings});
  for (std::size_t i = 1; i <= count; ++i) {
    RecordImage image{};
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(i * kRecordBytes), kRecordBytes,
                image.begin());
    out.push_back(DecodeRecord(image));
  }
  return out;
}

bool SameFields(const DrawingRecord& a, const DrawingRecord& b) {
  return EncodeRecord(a) == EncodeRecord(b);
}

class DatabaseFuzzTest : public DatabaseTest {
 protected:
  void putDatabase(const std::string& bytes) {
    std::error_code ec;
    std::filesystem::remove(host("DRAWINGS.DAT"), ec);  // read-only after a load
    writeHost("DRAWINGS.DAT", bytes);
  }
};

// What a save wrote is a file the program itself would write: a header with a true count of
// at most 90, then whole records with every spare byte zero and each name once.
void ExpectWellFormed(const std::string& saved, std::map<std::string, DrawingRecord>& byName) {
  ASSERT_GE(saved.size(), kRecordBytes);
  ASSERT_EQ(saved.size() % kRecordBytes, 0u);
  const std::size_t count = saved.size() / kRecordBytes - 1;
  ASSERT_LE(count, static_cast<std::size_t>(kMaxDrawings));
  EXPECT_EQ(saved[0], 1);
  EXPECT_EQ(static_cast<unsigned char>(saved[1]), count);
  for (std::size_t i = 2; i < kRecordBytes; ++i) ASSERT_EQ(saved[i], 0) << "header byte " << i;
  for (std::size_t r = 1; r <= count; ++r) {
    const std::string rec = saved.substr(r * kRecordBytes, kRecordBytes);
    ASSERT_EQ(rec[0], 0) << "record " << r;
    for (const Slot& slot : kSlots) {
      const auto len = static_cast<unsigned char>(rec[slot.at]);
      ASSERT_LE(len, slot.width) << "record " << r << " slot at " << slot.at;
      for (std::size_t i = slot.at + 1 + len; i <= slot.at + slot.width; ++i)
        ASSERT_EQ(rec[i], 0) << "record " << r << " spare byte " << i;
    }
    EXPECT_EQ(rec[212], 0) << "a loaded record is unmarked";
    RecordImage image{};
    std::copy(rec.begin(), rec.end(), image.begin());
    const DrawingRecord d = DecodeRecord(image);
    ASSERT_TRUE(byName.emplace(d.FileName.str(), d).second) << "twice: " << d.FileName.str();
  }
}

TEST_F(DatabaseFuzzTest, DamagedFilesLoadAtMost90RecordsAndSaveCleanWithoutLosingARecord) {
  for (const auto& n : kListed) files({n.c_str()});
  for (const auto& n : kOthers) files({n.c_str()});
  constexpr int kIterations = 300;
  std::mt19937 rng(4242);
  for (int it = 0; it < kIterations; ++it) {
    const std::string file = RandomDatabase(rng);
    SCOPED_TRACE("iteration " + std::to_string(it) + ", " + std::to_string(file.size()) + " bytes");
    putDatabase(file);
    load();

    const auto image = ExpectedImage(file);
    ASSERT_EQ(state.ListedCount, kListed.size());
    ASSERT_EQ(state.DrawingCount, static_cast<int>(kListed.size()));
    ASSERT_EQ(db.FileImageCount, static_cast<int>(image.size()));
    // The first record of each name, and only those of present files, must survive the save.
    std::map<std::string, DrawingRecord> first;
    for (const auto& r : image) first.emplace(r.FileName.str(), r);
    for (int i = 1; i <= state.DrawingCount; ++i) {
      const DrawingRecord& entry = db.DrawingTable[static_cast<std::size_t>(i)];
      ASSERT_EQ(entry.FileName, db.ListedNames[static_cast<std::size_t>(i)]);
      EXPECT_EQ(entry.Marked, 0);
      auto f = first.find(entry.FileName.str());
      DrawingRecord want = f != first.end() ? f->second : EmptyRecord(entry.FileName);
      want.FileName = entry.FileName;
      ASSERT_TRUE(SameFields(entry, want)) << entry.FileName.str();
    }

    SaveDrawingDatabase(state, db, "C:");
    EXPECT_TRUE(unseenByDos().empty());
    EXPECT_EQ(attributes("C:\\DRAWINGS.DAT"), 0x03);
    std::map<std::string, DrawingRecord> saved;
    ExpectWellFormed(readHost("DRAWINGS.DAT"), saved);
    if (HasFailure()) return;
    for (const auto& n : kListed) ASSERT_TRUE(saved.contains(n)) << n;
    for (const auto& [name, rec] : first) {
      const bool present = std::find(kListed.begin(), kListed.end(), name) != kListed.end() ||
                           std::find(kOthers.begin(), kOthers.end(), name) != kOthers.end();
      if (!present) continue;
      ASSERT_TRUE(saved.contains(name)) << "lost the record of " << name;
      DrawingRecord want = rec;
      want.Marked = 0;
      ASSERT_TRUE(SameFields(saved[name], want)) << name;
    }

    // Loading what was saved gives the same table.
    const auto before = db.DrawingTable;
    load();
    for (int i = 1; i <= state.DrawingCount; ++i)
      ASSERT_TRUE(SameFields(db.DrawingTable[static_cast<std::size_t>(i)],
                             before[static_cast<std::size_t>(i)]));
  }
}

}  // namespace
}  // namespace brixel::drawingdb

namespace brixel::drawingdb {
namespace {

// A directory that happens to bear the database's name is the user's: a save cannot put a
// file in its place (DOS refuses, and the program ends with the run-time error) and leaves it
// where it is, with what it holds.
TEST_F(DatabaseFuzzTest, ASaveLeavesADirectoryOfTheDatabasesNameInPlace) {
  files({"A.DWG"});
  std::filesystem::create_directories(host("DRAWINGS.DAT"));
  writeHost("DRAWINGS.DAT/KEEP.TXT", "the user's");
  load();
  ASSERT_EQ(state.DrawingCount, 1);
  EXPECT_EQ(db.FileImageCount, 0);
  // The failure screen takes its key and the run goes on.
  brixel::testing::QueueKey(*backend, "Space");
  EXPECT_FALSE(SaveDrawingDatabase(state, db, "C:"));
  EXPECT_TRUE(backend->events.empty());
  EXPECT_EQ(readHost("DRAWINGS.DAT/KEEP.TXT"), "the user's");
  EXPECT_FALSE(std::filesystem::exists(host("DRAWINGS.$$O")));
  EXPECT_FALSE(std::filesystem::exists(host("DRAWINGS.$$$")));
}

}  // namespace
}  // namespace brixel::drawingdb
