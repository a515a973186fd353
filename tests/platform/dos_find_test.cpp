// Find-first/next: which host entries DOS sees, the search-attribute rules, DOS order,
// errors, sizes and packed times.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_internal.h"
#include "platform/dos_test_folder.h"

namespace brixel::platform {
namespace {

class DosFind : public testing::DosFolderTest {
 protected:
  SearchRec one(const std::string& spec) {
    SearchRec rec;
    FindSearch state;
    EXPECT_EQ(dos.findFirst(spec, dosattr::AnyFile, rec, state), doserr::Ok) << spec;
    return rec;
  }
};

using Names = std::vector<std::string>;

TEST_F(DosFind, VisibilityAndCase) {
  hostFile("c/part1.dwg");
  hostFile("c/Mixed.Txt");
  hostFile("c/TWIN.TXT");
  hostFile("c/twin.txt");
  hostFile("c/.profile");
  hostFile("c/Long file name.dwg");
  hostFile("c/toolongname.txt");
  hostFile("c/a.b.c");
  hostFile("c/ext.toolong");
  hostDir("c/Sub");
  ASSERT_EQ(mkfifo(host("c/pipe").c_str(), 0644), 0);
  ASSERT_EQ(symlink("part1.dwg", host("c/link.dwg").c_str()), 0);
  ASSERT_EQ(symlink("nowhere", host("c/dead.lnk").c_str()), 0);
  ASSERT_EQ(symlink("Sub", host("c/subl").c_str()), 0);

  Names found = find("C:\\*.*", dosattr::AnyFile);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (Names{"LINK.DWG", "MIXED.TXT", "PART1.DWG", "SUB", "SUBL"}));
  EXPECT_EQ(one("C:\\SUBL").attr, dosattr::Directory);  // links are followed

  // Lookups ignore case; the host's spelling is kept for existing entries.
  DosFile f;
  EXPECT_EQ(dos.open("c:\\mixed.TXT", OpenMode::Read, f), doserr::Ok);
  EXPECT_EQ(dos.open("C:\\SUB\\..\\MIXED.TXT", OpenMode::Read, f), doserr::Ok);
  EXPECT_EQ(dos.open("C:\\TWIN.TXT", OpenMode::Read, f), doserr::FileNotFound);
  EXPECT_EQ(dos.open("C:\\PIPE", OpenMode::Read, f), doserr::FileNotFound);
  // A name the host already uses in a way DOS cannot see is not made a second time.
  EXPECT_EQ(dos.create("C:\\TWIN.TXT", f), doserr::AccessDenied);
  EXPECT_EQ(dos.create("C:\\Pipe", f), doserr::AccessDenied);
  EXPECT_EQ(dos.createNew("C:\\DEAD.LNK", f), doserr::FileExists);
  // New entries are spelt as DOS spells them, long parts cut to 8.3.
  ASSERT_EQ(dos.create("c:\\new.dwg", f), doserr::Ok);
  ASSERT_EQ(dos.create("c:\\sub\\verylongname.text", f), doserr::Ok);
  EXPECT_TRUE(hostExists("c/NEW.DWG"));
  EXPECT_TRUE(hostExists("c/Sub/VERYLONG.TEX"));
  EXPECT_EQ(dos.makeDirectory("c:\\newdir"), doserr::Ok);
  EXPECT_TRUE(hostExists("c/NEWDIR"));
}

TEST_F(DosFind, SearchAttributeRules) {
  hostDir("c/dir");
  hostDir("c/hdir");
  for (const char* name : {"normal", "ro", "hid", "sys", "hidsys"})
    hostFile(std::string("c/") + name);
  ASSERT_EQ(dos.setAttributes("C:\\RO", dosattr::ReadOnly), doserr::Ok);
  ASSERT_EQ(dos.setAttributes("C:\\HID", dosattr::Hidden | dosattr::Archive), doserr::Ok);
  ASSERT_EQ(dos.setAttributes("C:\\SYS", dosattr::System), doserr::Ok);
  ASSERT_EQ(dos.setAttributes("C:\\HIDSYS", dosattr::Hidden | dosattr::System), doserr::Ok);
  ASSERT_EQ(dos.setAttributes("C:\\HDIR", dosattr::Hidden), doserr::Ok);

  struct Case {
    std::uint8_t attr;
    Names names;
  };
  const Case cases[] = {
      {0x00, {"NORMAL", "RO"}},
      {0x01, {"NORMAL", "RO"}},  // read-only and archive never hide an entry
      {0x20, {"NORMAL", "RO"}},
      {0x02, {"HID", "NORMAL", "RO"}},
      {0x04, {"NORMAL", "RO", "SYS"}},
      {0x06, {"HID", "HIDSYS", "NORMAL", "RO", "SYS"}},
      {0x10, {"DIR", "NORMAL", "RO"}},
      {0x12, {"DIR", "HDIR", "HID", "NORMAL", "RO"}},
      {0x27, {"HID", "HIDSYS", "NORMAL", "RO", "SYS"}},
      {0x3F, {"DIR", "HDIR", "HID", "HIDSYS", "NORMAL", "RO", "SYS"}},
      {0x08, {}},  // the volume label alone, and there is none
  };
  for (const Case& c : cases) {
    Names found = find("C:\\*.*", c.attr);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, c.names) << "attribute " << int(c.attr);
  }
  EXPECT_EQ(one("C:\\HDIR").attr, dosattr::Directory | dosattr::Hidden);
  EXPECT_EQ(one("C:\\DIR").attr, dosattr::Directory);
  EXPECT_EQ(one("C:\\HIDSYS").attr, dosattr::Hidden | dosattr::System);

  // "." and ".." come first in a subdirectory, only with the directory bit, never in a root.
  hostFile("c/dir/f.txt");
  EXPECT_EQ(find("C:\\DIR\\*.*", 0x10), (Names{".", "..", "F.TXT"}));
  EXPECT_EQ(find("C:\\DIR\\*.*", 0x00), (Names{"F.TXT"}));
  EXPECT_EQ(find("C:\\DIR\\*.", 0x10), (Names{".", ".."}));
  EXPECT_EQ(one("C:\\DIR\\..").attr, dosattr::Directory);
  EXPECT_EQ(find("C:\\*.", 0x10), (Names{"DIR", "NORMAL", "RO"}));
}

TEST_F(DosFind, DosOrderIsCreationOrder) {
  // Made out of name order; readdir order on ext4 is neither.
  for (const char* name : {"ZED.DWG", "ALPHA.DWG", "MID.DWG", "B.DWG", "YAK.DWG"}) {
    hostFile(std::string("c/") + name);
    nextTick();
  }
  hostDir("c/d2");
  nextTick();
  hostDir("c/d1");
  EXPECT_EQ(find("C:\\*.*", 0x10),
            (Names{"ZED.DWG", "ALPHA.DWG", "MID.DWG", "B.DWG", "YAK.DWG", "D2", "D1"}));
  // A renamed entry keeps its place, as in a FAT directory.
  ASSERT_EQ(dos.rename("C:\\MID.DWG", "C:\\AAA.DWG"), doserr::Ok);
  EXPECT_EQ(find("C:\\*.DWG", 0), (Names{"ZED.DWG", "ALPHA.DWG", "AAA.DWG", "B.DWG", "YAK.DWG"}));

  // Entries made through DOS in one directory tree keep the order too.
  ASSERT_EQ(dos.makeDirectory("C:\\D1\\Z"), doserr::Ok);
  nextTick();
  ASSERT_EQ(dos.makeDirectory("C:\\D1\\A"), doserr::Ok);
  EXPECT_EQ(find("C:\\D1\\*.*", 0x10), (Names{".", "..", "Z", "A"}));
}

TEST_F(DosFind, ErrorsAndEmptyMask) {
  hostFile("c/a.txt");
  hostDir("c/empty");
  int err = 0;
  EXPECT_TRUE(find("C:\\*.DWG", 0x3F, &err).empty());
  EXPECT_EQ(err, doserr::NoMoreFiles);
  find("C:\\MISSING\\*.*", 0x3F, &err);
  EXPECT_EQ(err, doserr::PathNotFound);
  find("C:\\A.TXT\\*.*", 0x3F, &err);  // a file is no directory
  EXPECT_EQ(err, doserr::PathNotFound);
  find("Q:\\*.*", 0x3F, &err);
  EXPECT_EQ(err, doserr::PathNotFound);
  find("C:", 0x3F, &err);  // the drive alone is an empty mask
  EXPECT_EQ(err, doserr::NoMoreFiles);
  find("C:\\EMPTY\\", 0x3F, &err);
  EXPECT_EQ(err, doserr::NoMoreFiles);
  find("C:\\A+B", 0x3F, &err);
  EXPECT_EQ(err, doserr::FileNotFound);

  // A relative mask, a drive with its current directory, and a new search after the end.
  ASSERT_EQ(dos.changeDirectory("C:\\EMPTY"), doserr::Ok);
  EXPECT_EQ(find("..\\*.TXT", 0), (Names{"A.TXT"}));
  EXPECT_EQ(find("C:*.*", 0x10), (Names{".", ".."}));
  SearchRec rec;
  FindSearch state;
  ASSERT_EQ(dos.findFirst("\\A.TXT", 0, rec, state), doserr::Ok);
  EXPECT_EQ(dos.findNext(state, rec), doserr::NoMoreFiles);
  EXPECT_EQ(dos.findNext(state, rec), doserr::NoMoreFiles);
}

TEST_F(DosFind, SizesNeverWrap) {
  struct Case {
    std::int64_t hostSize;
    std::int32_t dosSize;
  };
  const Case cases[] = {{0, 0},
                        {1234, 1234},
                        {2147483647LL, 2147483647},
                        {2147483648LL, 2147483647},
                        {5000000000LL, 2147483647}};
  int i = 0;
  for (const Case& c : cases) {
    std::string name = "c/f" + std::to_string(i++);
    hostFile(name, "");
    ASSERT_EQ(truncate(host(name).c_str(), c.hostSize), 0);  // sparse: takes no room
    SearchRec rec = one("C:\\" + name.substr(2));
    EXPECT_EQ(rec.size, c.dosSize) << c.hostSize;
  }
}

TEST_F(DosFind, PackedDateAndTime) {
  setenv("TZ", "UTC", 1);
  tzset();
  struct Case {
    std::int64_t unix;
    std::uint32_t packed;
  };
  const Case cases[] = {
      // 2024-03-15 13:45:30: year 44, month 3, day 15, 13:45, 15 two-second units.
      {1710510330, (44u << 25) | (3u << 21) | (15u << 16) | (13u << 11) | (45u << 5) | 15u},
      {315532800, (1u << 21) | (1u << 16)},  // 1980-01-01 00:00:00
      {315532799, (1u << 21) | (1u << 16)},  // before 1980
      {0, (1u << 21) | (1u << 16)},
      {4354819199LL, (127u << 25) | (12u << 21) | (31u << 16) | (23u << 11) | (59u << 5) | 29u},
      {4354819200LL, (127u << 25) | (12u << 21) | (31u << 16) | (23u << 11) | (59u << 5) | 29u},
  };
  for (const Case& c : cases) EXPECT_EQ(Dos::PackTime(c.unix), c.packed) << c.unix;

  // setFileTime writes the modification time that find-first reads back.
  hostFile("c/copy.dwg");
  std::uint32_t packed = cases[0].packed;
  ASSERT_EQ(dos.setFileTime("C:\\COPY.DWG", packed), doserr::Ok);
  EXPECT_EQ(one("C:\\COPY.DWG").time, packed);
  struct stat st {};
  ASSERT_EQ(stat(host("c/copy.dwg").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, 1710510330);
  EXPECT_EQ(dos.setFileTime("C:\\NONE.DWG", packed), doserr::FileNotFound);
}

// What a search asks of the host, counted through the layer: a name the mask or DOS's name
// rules leave out costs only its directory entry.
TEST_F(DosFind, OnlyMatchesCostMoreThanTheirDirectoryEntry) {
  char name[32];
  for (int i = 0; i < 60; ++i) {
    std::snprintf(name, sizeof name, "c/D%03d.DWG", i);
    hostFile(name);
  }
  for (int i = 0; i < 300; ++i) {
    std::snprintf(name, sizeof name, "c/X%03d.TXT", i);
    hostFile(name);
  }
  hostFile("c/a long name.dwg");  // no DOS name
  hostFile("c/twin.dwg");         // case twins: neither is seen
  hostFile("c/TWIN.DWG");
  hostDir("c/SUB1");
  hostDir("c/SUB2.DWG");

  struct Case {
    const char* what;
    bool directories;
    const char* spec;
    std::size_t found;
  };
  const Case kCases[] = {
      {"few matches", false, "C:\\*.DWG", 60},
      {"directories among files", true, "C:\\*.*", 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    dosimpl::HostCalls() = {};
    SearchRec rec;
    FindSearch state;
    int err = c.directories ? dos.findDirectories(c.spec, dosattr::Directory, rec, state)
                            : dos.findFirst(c.spec, dosattr::Directory, rec, state);
    std::size_t found = 0;
    for (; err == doserr::Ok; err = dos.findNext(state, rec)) ++found;
    EXPECT_EQ(found, c.found + (c.directories ? 0 : 1));  // *.DWG also finds SUB2.DWG
    const dosimpl::HostCallCounts calls = dosimpl::HostCalls();
    // One statx and one attribute read per entry found; the drive's root and the folder's
    // stamps besides.
    EXPECT_LE(calls.stats, found + 3) << calls.stats;
    EXPECT_EQ(calls.attrReads, found);
    EXPECT_LE(calls.folderReads, 1u);
  }
  // The same entries as a search that reads everything.
  EXPECT_EQ(find("C:\\*.*", dosattr::Directory).size(), 60u + 300u + 2u);
}

// A lookup of one name reads its folder again only when the folder changed; whatever changes
// on the host between two lookups shows in the second.
TEST_F(DosFind, LookupsReadAFolderOnlyWhenItChanged) {
  for (const char* n : {"c/A.DWG", "c/B.DWG", "c/C.DWG"}) hostFile(n);
  // Stamps of a folder changed a moment ago cannot yet prove it unchanged: wait that out.
  struct timespec settle {
    0, 200'000'000
  };
  nanosleep(&settle, nullptr);
  std::uint8_t attr = 0;
  ASSERT_EQ(dos.getAttributes("C:\\A.DWG", attr), doserr::Ok);
  dosimpl::HostCalls() = {};
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(dos.getAttributes(i % 2 ? "C:\\b.dwg" : "C:\\C.DWG", attr), doserr::Ok);
  }
  EXPECT_EQ(dosimpl::HostCalls().folderReads, 0u);

  struct Step {
    const char* what;
    std::function<void()> change;
    const char* path;
    int expected;
  };
  const Step kSteps[] = {
      {"a file made on the host", [&] { hostFile("c/new.dwg"); }, "C:\\NEW.DWG", doserr::Ok},
      {"a case twin hides both", [&] { hostFile("c/a.dwg"); }, "C:\\A.DWG", doserr::FileNotFound},
      {"a file removed on the host", [&] { std::filesystem::remove(host("c/B.DWG")); }, "C:\\B.DWG",
       doserr::FileNotFound},
      {"a file renamed on the host",
       [&] { std::filesystem::rename(host("c/C.DWG"), host("c/D.DWG")); }, "C:\\D.DWG", doserr::Ok},
  };
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.what);
    step.change();
    EXPECT_EQ(dos.getAttributes(step.path, attr), step.expected);
  }
}

}  // namespace
}  // namespace brixel::platform
