// Files and directories through the emulated DOS: open modes, DOS error numbers, read-only
// enforced by the layer (also for root), rename that never replaces or crosses drives,
// make/remove directory, erase, short writes, free space.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_test_folder.h"

namespace brixel::platform {
namespace {

using DosFiles = testing::DosFolderTest;

// Runs path calls and open handles through the emulated DOS, compares the returned error numbers,
// then looks at the host folder directly, so that a result is not confirmed only by the layer that
// produced it. One DosFile is often reused: open and create fill it, and later reads and writes
// continue from its position. Steps within a test build on the files, attributes and current
// directory left by earlier ones, so their order matters. The write helper hands out the byte
// count apart from the error, because a short write still returns Ok.
int WriteText(DosFile& f, const std::string& text, std::size_t* written = nullptr) {
  std::size_t n = 0;
  int err = f.write(text.data(), text.size(), n);
  if (written != nullptr) *written = n;
  return err;
}

// Makes a single read from the current position, so a caller that has just written must seek back
// first. Content beyond 256 bytes would be cut off; the string is shrunk to the bytes that
// arrived.
std::string ReadAll(DosFile& f) {
  std::string out(256, '\0');
  std::size_t got = 0;
  EXPECT_EQ(f.read(out.data(), out.size(), got), doserr::Ok);
  out.resize(got);
  return out;
}

TEST_F(DosFiles, OpenModesAndErrorNumbers) {
  hostFile("c/data.bin", "hello");
  hostDir("c/sub");
  DosFile f;
  // "Open" of an existing file for reading and writing.
  ASSERT_EQ(dos.open("DATA.BIN", OpenMode::ReadWrite, f), doserr::Ok);
  // Offset 5 is the end of "hello", so the six bytes of " world" extend the file to 11.
  ASSERT_EQ(f.seek(5), doserr::Ok);
  ASSERT_EQ(WriteText(f, " world"), doserr::Ok);
  ASSERT_EQ(f.seek(0), doserr::Ok);
  EXPECT_EQ(ReadAll(f), "hello world");
  std::int64_t size = 0;
  ASSERT_EQ(f.size(size), doserr::Ok);
  EXPECT_EQ(size, 11);
  ASSERT_EQ(f.seek(5), doserr::Ok);
  // Cuts the file at the current position, here 5, which drops " world" again.
  ASSERT_EQ(f.truncateHere(), doserr::Ok);
  ASSERT_EQ(f.close(), doserr::Ok);
  EXPECT_EQ(hostText("c/data.bin"), "hello");
  EXPECT_EQ(f.close(), doserr::InvalidHandle);
  std::size_t n = 0;
  // The handle is checked even when nothing is to be read, so a null buffer with length 0 still
  // reports the closed handle.
  EXPECT_EQ(f.read(nullptr, 0, n), doserr::InvalidHandle);

  // A handle does only what it was opened for.
  ASSERT_EQ(dos.open("DATA.BIN", OpenMode::Read, f), doserr::Ok);
  EXPECT_EQ(WriteText(f, "x"), doserr::AccessDenied);
  // The variable still holds the handle opened for reading; open replaces it without a close in
  // between.
  ASSERT_EQ(dos.open("DATA.BIN", OpenMode::Write, f), doserr::Ok);
  char c = 0;
  EXPECT_EQ(f.read(&c, 1, n), doserr::AccessDenied);
  // Opening for writing does not truncate and starts at offset 0, so one byte turns "hello" into
  // "Jello".
  ASSERT_EQ(WriteText(f, "J"), doserr::Ok);
  f.close();
  EXPECT_EQ(hostText("c/data.bin"), "Jello");

  struct Case {
    const char* path;
    int err;
  };
  // The error tells which part of the path failed: a missing last name is FileNotFound, while a
  // missing folder, a file used as a folder or a wildcard is PathNotFound. An existing directory
  // is there but cannot be opened, hence AccessDenied.
  const Case cases[] = {
      {"NONE.BIN", doserr::FileNotFound},    {"NODIR\\NONE.BIN", doserr::PathNotFound},
      {"DATA.BIN\\X", doserr::PathNotFound}, {"SUB", doserr::AccessDenied},
      {"\\", doserr::AccessDenied},          {"Q:\\DATA.BIN", doserr::InvalidDrive},
      {"*.BIN", doserr::PathNotFound},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(dos.open(k.path, OpenMode::Read, f), k.err) << k.path;
    EXPECT_FALSE(f.isOpen());
  }

  // create truncates; createNew refuses an existing name.
  ASSERT_EQ(dos.create("DATA.BIN", f), doserr::Ok);
  f.close();
  EXPECT_EQ(hostText("c/data.bin"), "");
  EXPECT_EQ(dos.createNew("data.bin", f), doserr::FileExists);
  // A directory also takes up the name, so createNew reports it as existing, while create on the
  // same name is denied.
  EXPECT_EQ(dos.createNew("SUB", f), doserr::FileExists);
  EXPECT_EQ(dos.create("SUB", f), doserr::AccessDenied);
  EXPECT_EQ(dos.create("NODIR\\X", f), doserr::PathNotFound);
  ASSERT_EQ(dos.createNew("FRESH.BIN", f), doserr::Ok);
  ASSERT_EQ(WriteText(f, "abc"), doserr::Ok);
  f.close();
  EXPECT_EQ(hostText("c/FRESH.BIN"), "abc");
}

TEST_F(DosFiles, ReadOnlyRefusedEvenForRoot) {
  // The layer checks the attribute itself: as root the host would allow all of this.
  hostFile("c/byattr.dat", "keep");
  hostFile("c/bymode.dat", "keep");
  // This must come before the chmod: setting read-only also clears the host's write bits, and the
  // chmod then puts them back.
  ASSERT_EQ(dos.setAttributes("BYATTR.DAT", dosattr::ReadOnly | dosattr::Hidden), doserr::Ok);
  ASSERT_EQ(chmod(host("c/byattr.dat").c_str(), 0644), 0);  // only the stored byte says R
  ASSERT_EQ(chmod(host("c/bymode.dat").c_str(), 0444), 0);
  hostDir("c/dest");
  // The stored byte and the host's mode are two separate sources of read-only, and either one
  // alone must lead to the same refusals. Erase and rename matter most here, since a POSIX host
  // decides those by the folder's permissions and not by the file's.
  for (const char* name : {"BYATTR.DAT", "BYMODE.DAT"}) {
    std::string p = name;
    DosFile f;
    EXPECT_EQ(dos.open(p, OpenMode::Write, f), doserr::AccessDenied) << p;
    EXPECT_EQ(dos.open(p, OpenMode::ReadWrite, f), doserr::AccessDenied) << p;
    EXPECT_EQ(dos.create(p, f), doserr::AccessDenied) << p;
    EXPECT_EQ(dos.erase(p), doserr::AccessDenied) << p;
    EXPECT_EQ(dos.rename(p, "OTHER.DAT"), doserr::AccessDenied) << p;
    EXPECT_EQ(dos.rename(p, "DEST\\" + p), doserr::AccessDenied) << p;
    ASSERT_EQ(dos.open(p, OpenMode::Read, f), doserr::Ok) << p;
    EXPECT_EQ(ReadAll(f), "keep");
  }
  EXPECT_EQ(hostText("c/byattr.dat"), "keep");
  EXPECT_EQ(hostText("c/bymode.dat"), "keep");
  EXPECT_FALSE(hostExists("c/OTHER.DAT"));
  if (geteuid() == 0) {
    // Proof that the host alone would not have refused.
    EXPECT_EQ(access(host("c/bymode.dat").c_str(), W_OK), 0);
  }

  // Clearing the attribute gives the file back.
  ASSERT_EQ(dos.setAttributes("BYMODE.DAT", dosattr::Archive), doserr::Ok);
  DosFile f;
  EXPECT_EQ(dos.open("BYMODE.DAT", OpenMode::ReadWrite, f), doserr::Ok);
  f.close();
  EXPECT_EQ(dos.erase("BYMODE.DAT"), doserr::Ok);
  EXPECT_FALSE(hostExists("c/bymode.dat"));

  // A read-only drive (Z:, the programs) refuses every change.
  hostFile("z/PROG.EXE", "mz");
  // Only the drive's flag protects this file: it has no read-only attribute of its own.
  dos.mapDrive(DriveMapping{'Z', host("z"), std::nullopt, true});
  DosFile z;
  EXPECT_EQ(dos.open("Z:\\PROG.EXE", OpenMode::Read, z), doserr::Ok);
  EXPECT_EQ(dos.open("Z:\\PROG.EXE", OpenMode::ReadWrite, z), doserr::AccessDenied);
  EXPECT_EQ(dos.create("Z:\\NEW.TXT", z), doserr::AccessDenied);
  EXPECT_EQ(dos.createNew("Z:\\NEW.TXT", z), doserr::AccessDenied);
  EXPECT_EQ(dos.erase("Z:\\PROG.EXE"), doserr::AccessDenied);
  EXPECT_EQ(dos.rename("Z:\\PROG.EXE", "Z:\\P.EXE"), doserr::AccessDenied);
  EXPECT_EQ(dos.makeDirectory("Z:\\D"), doserr::AccessDenied);
  EXPECT_EQ(dos.setAttributes("Z:\\PROG.EXE", 0), doserr::AccessDenied);
  EXPECT_FALSE(hostExists("z/NEW.TXT"));
}

TEST_F(DosFiles, RenameNeverReplacesNorCrossesDrives) {
  hostFile("c/a.txt", "A");
  hostFile("c/b.txt", "B");
  // Two host names that differ only in case are both hidden from DOS, yet the name must still
  // count as taken, or a rename could overwrite one of them.
  hostFile("c/Twin.dat", "1");
  hostFile("c/TWIN.DAT", "2");
  hostDir("c/sub");
  hostDir("c/sub2");
  // D: is the very same host folder: still another drive to DOS.
  dos.mapDrive(DriveMapping{'D', host("c"), std::nullopt, false});
  struct Case {
    const char* from;
    const char* to;
    int err;
  };
  // E: is not mapped, yet the answer is NotSameDevice and not InvalidDrive: differing drive
  // letters settle the result first. No row succeeds, so A.TXT is still in place for each of them.
  const Case cases[] = {
      {"A.TXT", "B.TXT", doserr::AccessDenied},
      {"A.TXT", "b.txt", doserr::AccessDenied},
      {"A.TXT", "a.TXT", doserr::AccessDenied},  // its own name in another spelling
      {"A.TXT", "SUB", doserr::AccessDenied},
      {"A.TXT", "TWIN.DAT", doserr::AccessDenied},  // taken on the host, if unseen by DOS
      {"A.TXT", "D:\\NEW.TXT", doserr::NotSameDevice},
      {"A.TXT", "E:\\NEW.TXT", doserr::NotSameDevice},
      {"C:\\A.TXT", "D:\\A.TXT", doserr::NotSameDevice},
      {"NONE.TXT", "NEW.TXT", doserr::FileNotFound},
      {"NODIR\\A.TXT", "NEW.TXT", doserr::PathNotFound},
      {"A.TXT", "NODIR\\A.TXT", doserr::PathNotFound},
      {"A.TXT", "BAD+NAME", doserr::PathNotFound},
      {"SUB", "SUB2\\SUB", doserr::AccessDenied},  // directories are renamed in place only
  };
  for (const Case& c : cases)
    EXPECT_EQ(dos.rename(c.from, c.to), c.err) << c.from << " -> " << c.to;
  EXPECT_EQ(hostText("c/a.txt"), "A");
  EXPECT_EQ(hostText("c/b.txt"), "B");

  // Within a drive, rename moves the file to another directory, spelt as DOS spells it.
  ASSERT_EQ(dos.rename("a.txt", "sub\\moved.txt"), doserr::Ok);
  EXPECT_FALSE(hostExists("c/a.txt"));
  EXPECT_EQ(hostText("c/sub/MOVED.TXT"), "A");
  // Both names are on D:, so this is allowed, and the result shows under c/ because the two drives
  // share that folder.
  ASSERT_EQ(dos.rename("D:\\SUB\\MOVED.TXT", "D:\\BACK.TXT"), doserr::Ok);
  EXPECT_EQ(hostText("c/BACK.TXT"), "A");
  ASSERT_EQ(dos.rename("SUB2", "NEWDIR"), doserr::Ok);
  EXPECT_TRUE(hostExists("c/NEWDIR"));
  ASSERT_EQ(dos.changeDirectory("C:\\NEWDIR"), doserr::Ok);
  EXPECT_EQ(dos.rename("C:\\NEWDIR", "C:\\OTHER"), doserr::AccessDenied);  // holds the current one
}

TEST_F(DosFiles, MakeRemoveDirectoryAndErase) {
  hostFile("c/file.txt");
  hostDir("c/full");
  hostFile("c/full/.hidden");  // invisible to DOS, still there
  struct Case {
    const char* path;
    int err;
  };
  // Order counts: NEW has to be made before NEW\INNER, and "new" is refused only because NEW
  // exists by then.
  const Case makeCases[] = {
      {"", doserr::PathNotFound},         {"C:\\", doserr::AccessDenied},
      {"FULL", doserr::AccessDenied},     {"file.txt", doserr::AccessDenied},
      {"BAD+NAME", doserr::PathNotFound}, {"NODIR\\NEW", doserr::PathNotFound},
      {"Q:\\NEW", doserr::InvalidDrive},  {"NEW", doserr::Ok},
      {"NEW\\INNER", doserr::Ok},         {"new", doserr::AccessDenied},
  };
  for (const Case& c : makeCases) EXPECT_EQ(dos.makeDirectory(c.path), c.err) << c.path;

  // Standing in INNER protects both it and its parent NEW, so both report CurrentDirectory below.
  ASSERT_EQ(dos.changeDirectory("C:\\NEW\\INNER"), doserr::Ok);
  // FULL looks empty to DOS, but its hidden host file must block the removal and not be deleted
  // with it.
  const Case removeCases[] = {
      {"C:\\NEW\\INNER", doserr::CurrentDirectory}, {"C:\\NEW", doserr::CurrentDirectory},
      {"C:\\FULL", doserr::AccessDenied},           {"C:\\NONE", doserr::PathNotFound},
      {"C:\\FILE.TXT", doserr::PathNotFound},       {"C:\\", doserr::AccessDenied},
  };
  for (const Case& c : removeCases) EXPECT_EQ(dos.removeDirectory(c.path), c.err) << c.path;
  // Leaves the tree so that it can be removed, the inner directory first because a directory must
  // be empty.
  ASSERT_EQ(dos.changeDirectory("\\"), doserr::Ok);
  EXPECT_EQ(dos.removeDirectory("NEW\\INNER"), doserr::Ok);
  ASSERT_EQ(dos.setAttributes("NEW", dosattr::ReadOnly), doserr::Ok);
  EXPECT_EQ(dos.removeDirectory("NEW"), doserr::AccessDenied);
  ASSERT_EQ(dos.setAttributes("NEW", 0), doserr::Ok);
  EXPECT_EQ(dos.removeDirectory("NEW"), doserr::Ok);
  EXPECT_FALSE(hostExists("c/NEW"));
  EXPECT_TRUE(hostExists("c/full/.hidden"));

  EXPECT_EQ(dos.erase("FULL"), doserr::AccessDenied);
  EXPECT_EQ(dos.erase("NONE.TXT"), doserr::FileNotFound);
  EXPECT_EQ(dos.erase("NODIR\\F"), doserr::PathNotFound);
  // Erase does not expand wildcards: the mask is refused as a path, and FILE.TXT survives for the
  // next call.
  EXPECT_EQ(dos.erase("*.TXT"), doserr::PathNotFound);
  EXPECT_EQ(dos.erase("File.Txt"), doserr::Ok);
  EXPECT_FALSE(hostExists("c/file.txt"));
}

TEST_F(DosFiles, FullDiskIsAShortWriteWithoutError) {
  // A file-size limit makes the host stop the write part way, as a full disk does.
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  DosFile f;
  ASSERT_EQ(dos.create("BIG.DAT", f), doserr::Ok);
  struct rlimit small = old;
  // Only the soft limit is lowered, so the old value can be restored without privileges.
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string block(600, 'x');
  std::size_t written = 0;
  int first = WriteText(f, block, &written);
  int second = WriteText(f, block, &written);
  // With a limit of 1000 bytes the three writes of 600 store 600, 400 and 0. The second count is
  // saved here because the third call overwrites it.
  std::size_t secondWritten = written;
  int third = WriteText(f, block, &written);
  // The limit comes off before the checks, since it applies to every file the process writes,
  // including a log of the test's own output.
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(first, doserr::Ok);
  EXPECT_EQ(second, doserr::Ok);
  EXPECT_EQ(secondWritten, 400u);
  EXPECT_EQ(third, doserr::Ok);
  EXPECT_EQ(written, 0u);
}

TEST_F(DosFiles, TooManyOpenFiles) {
  hostFile("c/f.txt");
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
  struct rlimit small = old;
  small.rlim_cur = 24;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &small), 0);
  // Keeps each opened handle alive beyond its loop pass; otherwise the descriptors would not add
  // up to the limit.
  std::vector<DosFile> files;
  int err = doserr::Ok;
  // 40 attempts exceed the limit of 24, and descriptors already open only make the failure come
  // sooner. The loop stops at the first error, which is the one checked.
  for (int i = 0; i < 40 && err == doserr::Ok; ++i) {
    DosFile f;
    err = dos.open("F.TXT", OpenMode::Read, f);
    if (err == doserr::Ok) files.push_back(std::move(f));
  }
  // Gives the descriptors back before the check, so that a failing test can still open files.
  files.clear();
  setrlimit(RLIMIT_NOFILE, &old);
  EXPECT_EQ(err, doserr::TooManyOpenFiles);
}

TEST_F(DosFiles, FreeSpaceCaps) {
  hostFile("a/one.dat", std::string(100 * 1024, 'x'));
  hostFile("a/sub/two.dat", std::string(40 * 1024, 'x'));
  dos.mapDrive(DriveMapping{'A', host("a"), 1474560, false});
  dos.mapDrive(DriveMapping{'B', host("b"), 64 * 1024, false});
  hostFile("b/big.dat", std::string(100 * 1024, 'x'));
  // DOS shows at most 2,147,483,647 however large the disk.
  struct statvfs vfs {};
  ASSERT_EQ(statvfs(root.c_str(), &vfs), 0);
  // Widened before multiplying, so that a large disk's block count times its block size is
  // computed in 64 bits.
  std::int64_t hostFree = static_cast<std::int64_t>(vfs.f_bavail) * vfs.f_frsize;
  EXPECT_EQ(dos.freeSpace('C'), std::min<std::int64_t>(hostFree, 2147483647));
  if (hostFree > 2147483647) {
    EXPECT_EQ(dos.freeSpace('C'), 2147483647);
  }
  EXPECT_EQ(dos.freeSpace(0), dos.freeSpace('C'));  // the current drive
  // An emulated floppy: its capacity less what its files take.
  EXPECT_EQ(dos.freeSpace('A'), 1474560 - 140 * 1024);
  // 100 KB of files on a 64 KB drive would give a negative number; the result stops at 0, which
  // keeps it apart from the -1 for an unmapped drive.
  EXPECT_EQ(dos.freeSpace('B'), 0);
  EXPECT_EQ(dos.freeSpace('Q'), -1);
  ASSERT_EQ(dos.erase("A:\\ONE.DAT"), doserr::Ok);
  // Usage is counted afresh after the erase: only the 40 KB file in the subfolder remains, so
  // 1474560 - 40960 = 1433600 bytes are free.
  EXPECT_EQ(dos.freeSpace('A'), 1474560 - 40 * 1024);
}

}  // namespace
}  // namespace brixel::platform
