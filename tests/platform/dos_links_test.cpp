// Links on a drive: one that leads to a place inside the drive's folder works as its target;
// one that leads outside is not seen by DOS, so nothing outside the drive is read, written or
// changed through it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_test_folder.h"

namespace brixel::platform {
namespace {

namespace fs = std::filesystem;

class DosLinks : public testing::DosFolderTest {
 protected:
  void SetUp() override {
    DosFolderTest::SetUp();
    hostFile("outside/DATA.DAT", "outside bytes");
    hostDir("outside/DIR");
    hostFile("outside/DIR/X.DWG", "x");
    hostFile("c/SUB/REAL.DWG", "inside bytes");
    fs::create_symlink(host("outside/DATA.DAT"), host("c/DRAWINGS.DAT"));
    // The text is relative to the link's own folder: from c it climbs to the scratch root and
    // comes down in outside.
    fs::create_symlink("../outside/DATA.DAT", host("c/REL.DWG"));
    fs::create_symlink(host("outside/DIR"), host("c/OUTDIR"));
    fs::create_symlink("SUB/REAL.DWG", host("c/IN.DWG"));
    fs::create_symlink(host("c/SUB"), host("c/INDIR"));
    // A link inside the drive to a link that leads out.
    fs::create_symlink(host("c/DRAWINGS.DAT"), host("c/SUB/HOP.DWG"));
    // user.DOSATTRIB on the target, where the filesystem keeps it, to see it unchanged.
    unsigned char hidden = dosattr::Hidden;
    // Setting the attribute fails where the filesystem takes no user attributes, and the flag then
    // skips the later check. The byte starts as Hidden, so a stray write of ReadOnly and Archive
    // would show.
    hasXattr = setxattr(host("outside/DATA.DAT").c_str(), "user.DOSATTRIB", &hidden, 1, 0) == 0;
    targetMode = Mode("outside/DATA.DAT");
  }

  mode_t Mode(const std::string& rel) const {
    struct stat st {};
    // stat follows links, and st starts zeroed, so a failed call gives mode 0.
    stat(host(rel).c_str(), &st);
    return st.st_mode;
  }

  bool hasXattr = false;
  mode_t targetMode = 0;
};

TEST_F(DosLinks, OnlyLinksInsideTheDriveAreSeen) {
  std::vector<std::string> root = find("C:\\*.*");
  std::sort(root.begin(), root.end());
  EXPECT_EQ(root, (std::vector<std::string>{"IN.DWG", "INDIR", "SUB"}));
  EXPECT_EQ(find("C:\\SUB\\*.DWG"), (std::vector<std::string>{"REAL.DWG"}));
  EXPECT_EQ(find("C:\\INDIR\\*.DWG"), (std::vector<std::string>{"REAL.DWG"}));

  DosFile f;
  ASSERT_EQ(dos.open("C:\\IN.DWG", OpenMode::Read, f), doserr::Ok);
  char buf[32];
  std::size_t got = 0;
  ASSERT_EQ(f.read(buf, sizeof buf, got), doserr::Ok);
  EXPECT_EQ(std::string(buf, got), "inside bytes");
  f.close();
  std::uint8_t attr = 0;
  EXPECT_EQ(dos.getAttributes("C:\\INDIR\\REAL.DWG", attr), doserr::Ok);
  // A host folder reached through a link names no DOS path when it lies outside.
  EXPECT_EQ(dos.dosPathOf(host("c/INDIR")), "C:\\SUB");
  EXPECT_EQ(dos.dosPathOf(host("c/OUTDIR")), "");
}

TEST_F(DosLinks, NothingOutsideIsReadWrittenOrChangedThroughALink) {
  struct Case {
    const char* path;
    int open, create, attributes, erase, rename;
  };
  // In the first three rows the link itself is the last part: it cannot be found, yet its name is
  // taken on the host, so create gives AccessDenied. In the last row the directory part already
  // fails, so the five calls agree on PathNotFound.
  const Case kCases[] = {
      {"C:\\DRAWINGS.DAT", doserr::FileNotFound, doserr::AccessDenied, doserr::FileNotFound,
       doserr::FileNotFound, doserr::FileNotFound},
      {"C:\\REL.DWG", doserr::FileNotFound, doserr::AccessDenied, doserr::FileNotFound,
       doserr::FileNotFound, doserr::FileNotFound},
      {"C:\\SUB\\HOP.DWG", doserr::FileNotFound, doserr::AccessDenied, doserr::FileNotFound,
       doserr::FileNotFound, doserr::FileNotFound},
      {"C:\\OUTDIR\\X.DWG", doserr::PathNotFound, doserr::PathNotFound, doserr::PathNotFound,
       doserr::PathNotFound, doserr::PathNotFound},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.path);
    DosFile f;
    EXPECT_EQ(dos.open(c.path, OpenMode::ReadWrite, f), c.open);
    EXPECT_EQ(dos.create(c.path, f), c.create);
    EXPECT_EQ(dos.setAttributes(c.path, dosattr::ReadOnly | dosattr::Archive), c.attributes);
    EXPECT_EQ(dos.erase(c.path), c.erase);
    EXPECT_EQ(dos.rename(c.path, "C:\\MOVED.DWG"), c.rename);
  }
  EXPECT_EQ(dos.makeDirectory("C:\\OUTDIR\\NEW"), doserr::PathNotFound);
  EXPECT_EQ(dos.changeDirectory("C:\\OUTDIR"), doserr::PathNotFound);

  EXPECT_EQ(hostText("outside/DATA.DAT"), "outside bytes");
  EXPECT_EQ(Mode("outside/DATA.DAT"), targetMode);
  if (hasXattr) {
    unsigned char b = 0;
    EXPECT_EQ(getxattr(host("outside/DATA.DAT").c_str(), "user.DOSATTRIB", &b, 1), 1);
    EXPECT_EQ(b, dosattr::Hidden);
  }
  EXPECT_EQ(hostText("outside/DIR/X.DWG"), "x");
  EXPECT_FALSE(hostExists("outside/DIR/NEW"));
  EXPECT_FALSE(hostExists("c/MOVED.DWG"));
  // is_symlink examines the link and not its target, so this shows that erase and rename left the
  // link in place.
  EXPECT_TRUE(fs::is_symlink(host("c/DRAWINGS.DAT")));
}

}  // namespace
}  // namespace brixel::platform
