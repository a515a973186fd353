// Attributes: defaults, the byte kept in user.DOSATTRIB across runs, read-only from the
// owner's write bit, directories, and the archive bit of files written through DOS.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <string>

#include "platform/dos.h"
#include "platform/dos_test_folder.h"

namespace brixel::platform {
namespace {

using DosAttributes = testing::DosFolderTest;

TEST_F(DosAttributes, DefaultsAndTheHostWriteBit) {
  hostFile("c/plain.txt");
  hostFile("c/locked.txt");
  hostDir("c/dir");
  hostDir("c/lockdir");
  ASSERT_EQ(chmod(host("c/locked.txt").c_str(), 0444), 0);
  ASSERT_EQ(chmod(host("c/lockdir").c_str(), 0555), 0);
  struct Case {
    const char* path;
    std::uint8_t attr;
  };
  const Case cases[] = {
      {"PLAIN.TXT", dosattr::Archive},
      {"LOCKED.TXT", dosattr::Archive | dosattr::ReadOnly},
      {"DIR", dosattr::Directory},
      {"LOCKDIR", dosattr::Directory},  // a directory is 10h unless the byte says more
  };
  for (const Case& c : cases) {
    std::uint8_t a = 0xFF;
    ASSERT_EQ(dos.getAttributes(c.path, a), doserr::Ok) << c.path;
    EXPECT_EQ(a, c.attr) << c.path;
  }
  std::uint8_t a = 0;
  EXPECT_EQ(dos.getAttributes("NONE.TXT", a), doserr::FileNotFound);
  EXPECT_EQ(dos.getAttributes("NODIR\\X", a), doserr::PathNotFound);
}

TEST_F(DosAttributes, StoredByteOutlivesTheRun) {
  hostFile("c/drawings.dat");
  hostDir("c/hidden");
  ASSERT_EQ(dos.setAttributes("DRAWINGS.DAT", dosattr::ReadOnly | dosattr::Hidden), doserr::Ok);
  ASSERT_EQ(dos.setAttributes("HIDDEN", dosattr::Hidden | dosattr::Directory), doserr::Ok);
  unsigned char byte = 0;
  ASSERT_EQ(getxattr(host("c/drawings.dat").c_str(), "user.DOSATTRIB", &byte, 1), 1);
  EXPECT_EQ(byte, 0x03);
  // Read-only also clears the host's write bits, so the host agrees.
  struct stat st {};
  ASSERT_EQ(stat(host("c/drawings.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0222, 0u);

  // Another run over the same folder sees the same attributes.
  Dos next;
  next.mapDrive(DriveMapping{'C', host("c"), std::nullopt, false});
  std::uint8_t a = 0;
  ASSERT_EQ(next.getAttributes("DRAWINGS.DAT", a), doserr::Ok);
  EXPECT_EQ(a, dosattr::ReadOnly | dosattr::Hidden);
  ASSERT_EQ(next.getAttributes("HIDDEN", a), doserr::Ok);
  EXPECT_EQ(a, dosattr::Directory | dosattr::Hidden);

  // Set to 20h before every open, as the database does: writable again.
  ASSERT_EQ(next.setAttributes("DRAWINGS.DAT", dosattr::Archive), doserr::Ok);
  ASSERT_EQ(next.getAttributes("DRAWINGS.DAT", a), doserr::Ok);
  EXPECT_EQ(a, dosattr::Archive);
  ASSERT_EQ(stat(host("c/drawings.dat").c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IWUSR, 0u);

  // The volume bit and a directory bit on a file cannot be set.
  EXPECT_EQ(next.setAttributes("DRAWINGS.DAT", dosattr::Volume), doserr::AccessDenied);
  EXPECT_EQ(next.setAttributes("DRAWINGS.DAT", dosattr::Directory), doserr::AccessDenied);
  EXPECT_EQ(next.setAttributes("NONE.DAT", 0), doserr::FileNotFound);
}

TEST_F(DosAttributes, WritingThroughDosSetsArchive) {
  hostFile("c/old.txt", "old");
  ASSERT_EQ(dos.setAttributes("OLD.TXT", dosattr::Hidden), doserr::Ok);
  std::uint8_t a = 0;
  DosFile f;
  // Opening alone changes nothing; the first write marks the file.
  ASSERT_EQ(dos.open("OLD.TXT", OpenMode::ReadWrite, f), doserr::Ok);
  ASSERT_EQ(dos.getAttributes("OLD.TXT", a), doserr::Ok);
  EXPECT_EQ(a, dosattr::Hidden);
  std::size_t n = 0;
  ASSERT_EQ(f.write("new", 3, n), doserr::Ok);
  f.close();
  ASSERT_EQ(dos.getAttributes("OLD.TXT", a), doserr::Ok);
  EXPECT_EQ(a, dosattr::Hidden | dosattr::Archive);

  // A file made (or made again) through DOS is 20h.
  ASSERT_EQ(dos.setAttributes("OLD.TXT", dosattr::System), doserr::Ok);
  ASSERT_EQ(dos.create("OLD.TXT", f), doserr::Ok);
  f.close();
  ASSERT_EQ(dos.getAttributes("OLD.TXT", a), doserr::Ok);
  EXPECT_EQ(a, dosattr::Archive);
  ASSERT_EQ(dos.create("NEW.TXT", f), doserr::Ok);
  f.close();
  ASSERT_EQ(dos.getAttributes("NEW.TXT", a), doserr::Ok);
  EXPECT_EQ(a, dosattr::Archive);
}

}  // namespace
}  // namespace brixel::platform
