// Writing a file in place of another: the old file stands byte for byte until the new one is
// whole and committed, nothing DOS can list (and, once it is over, nothing on the host) is
// left beside it, a directory of the name is never entered, a link is replaced where it
// points, and what a killed process left is swept at the folder's next use.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "platform/devices.h"
#include "platform/dos.h"
#include "platform/dos_test_folder.h"

namespace brixel::platform {
namespace {

namespace fs = std::filesystem;

class DosReplace : public testing::DosFolderTest {
 protected:
  // Host names in a folder below the scratch folder.
  std::set<std::string> hostNames(const std::string& rel = "c") const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(host(rel))) names.insert(e.path().filename());
    return names;
  }
  std::set<std::string> dosNames(const std::string& spec = "C:\\*.*") {
    const std::vector<std::string> found = find(spec);
    return {found.begin(), found.end()};
  }
  static bool WriteAll(FileReplacement& r, const std::string& bytes) {
    std::size_t written = 0;
    return r.file().write(bytes.data(), bytes.size(), written) == doserr::Ok &&
           written == bytes.size();
  }
};

TEST_F(DosReplace, TheOldFileStandsUntilTheCommitAndKeepsItsPermissions) {
  hostFile("c/A.DWG", "old");
  chmod(host("c/A.DWG").c_str(), 0640);
  FileReplacement r;
  ASSERT_EQ(dos.replace("C:\\A.DWG", r), doserr::Ok);
  ASSERT_TRUE(WriteAll(r, "new bytes"));
  EXPECT_EQ(hostText("c/A.DWG"), "old");
  EXPECT_EQ(dosNames(), (std::set<std::string>{"A.DWG"})) << "the temporary is not listed";
  EXPECT_EQ(hostNames().size(), 2u);
  ASSERT_EQ(r.commit(), doserr::Ok);
  EXPECT_FALSE(r.pending());
  EXPECT_EQ(hostText("c/A.DWG"), "new bytes");
  EXPECT_EQ(hostNames(), (std::set<std::string>{"A.DWG"}));
  struct stat st {};
  ASSERT_EQ(stat(host("c/A.DWG").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // A new file is made under the name as DOS spells it.
  FileReplacement fresh;
  ASSERT_EQ(dos.replace("C:\\new.dat", fresh), doserr::Ok);
  ASSERT_TRUE(WriteAll(fresh, "made"));
  ASSERT_EQ(fresh.commit(), doserr::Ok);
  EXPECT_EQ(hostText("c/NEW.DAT"), "made");
}

TEST_F(DosReplace, EveryFailureLeavesTheOldFileByteForByteAndNoHostFile) {
  struct Case {
    const char* what;
    std::function<int(FileReplacement&)> run;  // the result of the commit, if it came to one
  };
  const Case cases[] = {
      {"abandoned",
       [](FileReplacement& r) {
         r.abandon();
         return r.commit();
       }},
      {"given up by its destructor",
       [](FileReplacement& r) {
         FileReplacement gone = std::move(r);
         return doserr::InvalidHandle;
       }},
      {"the close fails",
       [this](FileReplacement& r) {
         dos.faults.reset(HostCall::Close, 1);
         return r.commit();
       }},
      {"the step into place fails",
       [this](FileReplacement& r) {
         dos.faults.reset(HostCall::Rename, 1);
         return r.commit();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hostFile("c/A.DWG", "old bytes");
    FileReplacement r;
    ASSERT_EQ(dos.replace("C:\\A.DWG", r), doserr::Ok);
    ASSERT_TRUE(WriteAll(r, "new"));
    EXPECT_NE(c.run(r), doserr::Ok);
    dos.faults.reset();
    EXPECT_FALSE(r.pending());
    EXPECT_EQ(hostText("c/A.DWG"), "old bytes");
    EXPECT_EQ(hostNames(), (std::set<std::string>{"A.DWG"}));
  }

  // A floppy too full for the new bytes: the write is short, as on DOS.
  hostFile("a/A.DAT", std::string(600, 'o'));
  dos.mapDrive(DriveMapping{'A', host("a"), 1000, false});
  FileReplacement r;
  ASSERT_EQ(dos.replace("A:\\A.DAT", r), doserr::Ok);
  EXPECT_FALSE(WriteAll(r, std::string(500, 'n')));
  r.abandon();
  EXPECT_EQ(hostText("a/A.DAT"), std::string(600, 'o'));
  EXPECT_EQ(hostNames("a"), (std::set<std::string>{"A.DAT"}));
}

TEST_F(DosReplace, ADirectoryOfTheNameIsNeverEnteredNorMoved) {
  hostFile("c/DWG/NEW.DAT/INSIDE.TXT", "the user's");
  FileReplacement r;
  EXPECT_EQ(dos.replace("C:\\DWG\\NEW.DAT", r), doserr::AccessDenied);
  EXPECT_FALSE(r.pending());
  EXPECT_EQ(hostText("c/DWG/NEW.DAT/INSIDE.TXT"), "the user's");
  EXPECT_EQ(hostNames("c/DWG"), (std::set<std::string>{"NEW.DAT"}));
  EXPECT_EQ(hostNames("c/DWG/NEW.DAT"), (std::set<std::string>{"INSIDE.TXT"}));
}

TEST_F(DosReplace, ALinkInsideTheDriveIsReplacedWhereItPoints) {
  hostFile("c/SUB/REAL.DWG", "old");
  fs::create_symlink("SUB/REAL.DWG", host("c/IN.DWG"));
  FileReplacement r;
  ASSERT_EQ(dos.replace("C:\\IN.DWG", r), doserr::Ok);
  ASSERT_TRUE(WriteAll(r, "through the link"));
  ASSERT_EQ(r.commit(), doserr::Ok);
  EXPECT_TRUE(fs::is_symlink(host("c/IN.DWG")));
  EXPECT_EQ(fs::read_symlink(host("c/IN.DWG")), "SUB/REAL.DWG");
  EXPECT_EQ(hostText("c/SUB/REAL.DWG"), "through the link");
  EXPECT_EQ(hostNames("c/SUB"), (std::set<std::string>{"REAL.DWG"}));
}

TEST_F(DosReplace, WhatAKilledProcessLeftIsUnseenAndSweptAtTheFoldersNextUse) {
  hostFile("c/A.DWG", "old bytes");
  // One of this process, under way: it stays.
  FileReplacement mine;
  ASSERT_EQ(dos.replace("C:\\B.DWG", mine), doserr::Ok);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileReplacement r;
    if (dos.replace("C:\\A.DWG", r) != doserr::Ok) _exit(1);
    std::size_t written = 0;
    (void)r.file().write("half a dra", 10, written);
    raise(SIGKILL);
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(hostText("c/A.DWG"), "old bytes");
  EXPECT_EQ(hostNames().size(), 3u) << "the killed one's temporary and this one's";
  EXPECT_EQ(dosNames(), (std::set<std::string>{"A.DWG"}));
  // The listing above was a use of the folder: the stale one went, this one's stays.
  EXPECT_EQ(hostNames().size(), 2u);
  ASSERT_TRUE(WriteAll(mine, "b"));
  ASSERT_EQ(mine.commit(), doserr::Ok);
  EXPECT_EQ(hostNames(), (std::set<std::string>{"A.DWG", "B.DWG"}));
}

TEST_F(DosReplace, TheBackupTakesTheFileReplacedOrBothStayAsTheyWere) {
  const auto prepare = [&] {
    fs::remove_all(host("c"));
    hostFile("c/NOTE.TXT", "old text");
    hostFile("c/NOTE.BAK", "older backup");
  };
  prepare();
  FileReplacement r;
  ASSERT_EQ(dos.replace("C:\\NOTE.TXT", r), doserr::Ok);
  ASSERT_TRUE(WriteAll(r, "new text"));
  dos.faults.reset();
  ASSERT_EQ(r.commit("C:\\NOTE.BAK"), doserr::Ok);
  EXPECT_EQ(hostText("c/NOTE.TXT"), "new text");
  EXPECT_EQ(hostText("c/NOTE.BAK"), "old text");
  EXPECT_EQ(hostNames().size(), 2u);
  const int steps = dos.faults.count(HostCall::Rename);
  EXPECT_GE(steps, 3);
  for (int nth = 1; nth <= steps; ++nth) {
    SCOPED_TRACE("step " + std::to_string(nth));
    prepare();
    ASSERT_EQ(dos.replace("C:\\NOTE.TXT", r), doserr::Ok);
    ASSERT_TRUE(WriteAll(r, "new text"));
    dos.faults.reset(HostCall::Rename, nth);
    EXPECT_NE(r.commit("C:\\NOTE.BAK"), doserr::Ok);
    dos.faults.reset();
    EXPECT_EQ(hostText("c/NOTE.TXT"), "old text");
    EXPECT_EQ(hostText("c/NOTE.BAK"), "older backup");
    EXPECT_EQ(hostNames(), (std::set<std::string>{"NOTE.TXT", "NOTE.BAK"}));
  }
}

TEST_F(DosReplace, FilesMadeOrWrittenGetTheDosClocksTime) {
  Clock clock;
  clock.fix(*Clock::Parse("2001-02-03T04:05:06"));
  dos.useClock(&clock);
  const std::uint32_t when = (21u << 25) | (2u << 21) | (3u << 16) | (4u << 11) | (5u << 5) | 3u;
  hostFile("c/OLD.DWG", "old");
  const auto timeOf = [&](const char* path) {
    SearchRec rec;
    FindSearch state;
    EXPECT_EQ(dos.findFirst(path, dosattr::AnyFile, rec, state), doserr::Ok) << path;
    return rec.time;
  };
  // Made, replaced, written through an open file, and made without a byte written.
  FileReplacement r;
  ASSERT_EQ(dos.replace("C:\\OLD.DWG", r), doserr::Ok);
  ASSERT_TRUE(WriteAll(r, "new"));
  ASSERT_EQ(r.commit(), doserr::Ok);
  DosFile f;
  ASSERT_EQ(dos.create("C:\\EMPTY.SCR", f), doserr::Ok);
  ASSERT_EQ(f.close(), doserr::Ok);
  hostFile("c/OPENED.TXT", "x");
  ASSERT_EQ(dos.open("C:\\OPENED.TXT", OpenMode::Write, f), doserr::Ok);
  std::size_t written = 0;
  ASSERT_EQ(f.write("y", 1, written), doserr::Ok);
  ASSERT_EQ(f.close(), doserr::Ok);
  for (const char* path : {"C:\\OLD.DWG", "C:\\EMPTY.SCR", "C:\\OPENED.TXT"}) {
    EXPECT_EQ(timeOf(path), when) << path;
  }
  // A file only read keeps its time.
  hostFile("c/READ.TXT", "x");
  const std::uint32_t before = timeOf("C:\\READ.TXT");
  ASSERT_EQ(dos.open("C:\\READ.TXT", OpenMode::ReadWrite, f), doserr::Ok);
  ASSERT_EQ(f.close(), doserr::Ok);
  EXPECT_EQ(timeOf("C:\\READ.TXT"), before);
}

}  // namespace
}  // namespace brixel::platform
