// The fault plan of the DOS layer: the Nth host call of a kind fails in the way a full or
// failing disk would, and nothing else does.
#include <gtest/gtest.h>

#include <string>

#include "platform/dos.h"
#include "platform/dos_test_folder.h"

namespace brixel::platform {
namespace {

using DosFaults = testing::DosFolderTest;

TEST_F(DosFaults, TheNthWriteWritesHalfAndReportsNoErrorLikeAFullDisk) {
  DosFile f;
  ASSERT_EQ(dos.create("C:\\A.TXT", f), doserr::Ok);
  dos.faults.reset(HostCall::Write, 2);
  std::size_t n = 0;
  EXPECT_EQ(f.write("abcd", 4, n), doserr::Ok);
  EXPECT_EQ(n, 4u);
  EXPECT_EQ(f.write("efgh", 4, n), doserr::Ok);
  EXPECT_EQ(n, 2u);
  EXPECT_EQ(f.write("ijkl", 4, n), doserr::Ok);
  EXPECT_EQ(n, 4u) << "only the second write fails";
  EXPECT_EQ(f.close(), doserr::Ok);
  EXPECT_EQ(hostText("c/A.TXT"), "abcdefijkl");
  EXPECT_EQ(dos.faults.count(HostCall::Write), 3);
  EXPECT_EQ(dos.faults.count(HostCall::Close), 1);
}

TEST_F(DosFaults, AStickyFaultStaysLikeADiskThatStaysFull) {
  DosFile f;
  ASSERT_EQ(dos.create("C:\\A.TXT", f), doserr::Ok);
  dos.faults.reset(HostCall::Write, 1, true);
  std::size_t n = 0;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(f.write("ab", 2, n), doserr::Ok);
    EXPECT_EQ(n, 1u);
  }
}

TEST_F(DosFaults, CloseRenameAndEraseFailWithoutChangingAnything) {
  hostFile("c/OLD.TXT", "old");
  DosFile f;
  ASSERT_EQ(dos.create("C:\\NEW.TXT", f), doserr::Ok);
  dos.faults.reset(HostCall::Close, 1);
  EXPECT_EQ(f.close(), doserr::WriteFault);
  EXPECT_FALSE(f.isOpen()) << "the handle is released all the same";

  dos.faults.reset(HostCall::Rename, 1);
  EXPECT_EQ(dos.rename("C:\\OLD.TXT", "C:\\MOVED.TXT"), doserr::AccessDenied);
  EXPECT_EQ(dos.rename("C:\\OLD.TXT", "C:\\MOVED.TXT"), doserr::Ok);
  EXPECT_EQ(hostText("c/MOVED.TXT"), "old");

  dos.faults.reset(HostCall::Erase, 1);
  EXPECT_EQ(dos.erase("C:\\MOVED.TXT"), doserr::AccessDenied);
  EXPECT_TRUE(hostExists("c/MOVED.TXT"));
  // A call DOS refuses by itself never reaches the host and is not counted.
  EXPECT_EQ(dos.erase("C:\\NONE.TXT"), doserr::FileNotFound);
  EXPECT_EQ(dos.faults.count(HostCall::Erase), 1);
  EXPECT_EQ(dos.erase("C:\\MOVED.TXT"), doserr::Ok);
  EXPECT_FALSE(hostExists("c/MOVED.TXT"));
}

}  // namespace
}  // namespace brixel::platform
