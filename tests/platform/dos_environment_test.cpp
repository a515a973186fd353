// The environment block: host variables with PATH and COMSPEC in DOS form, and the lookup
// by upper-cased name and "=".
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <string>

#include "platform/dos.h"

namespace brixel::platform {
namespace {

TEST(DosEnvironment, BlockFromTheHostWithDosPathAndComspec) {
  setenv("PATH", "/usr/bin:/bin", 1);
  setenv("COMSPEC", "/bin/sh", 1);
  setenv("lower", "kept", 1);
  setenv("BRIXEL_TEST_LONG", std::string(300, 'v').c_str(), 1);
  unsetenv("BRIXEL_PATH");
  unsetenv("BRIXEL_DRIVES");
  unsetenv("BRIXEL_DOS_STATE");
  Dos dos;
  dos.configure("/tmp", "");
  const auto& env = dos.environment();
  EXPECT_EQ(std::count(env.begin(), env.end(), "PATH=Z:\\"), 1);
  EXPECT_EQ(std::count(env.begin(), env.end(), "COMSPEC=Z:\\COMMAND.COM"), 1);
  EXPECT_EQ(std::count(env.begin(), env.end(), "lower=kept"), 1);  // entries keep their case
  EXPECT_EQ(dos.getEnv("path"), "Z:\\");
  EXPECT_EQ(dos.getEnv("ComSpec"), "Z:\\COMMAND.COM");
  // The key is upper-cased, the entries are not: "lower" is never found.
  EXPECT_EQ(dos.getEnv("lower"), "");
  EXPECT_EQ(dos.getEnv("BRIXEL_TEST_LONG").size(), 300u);
  EXPECT_EQ(dos.version(), 330);

  setenv("BRIXEL_PATH", "C:\\BIN;Z:\\", 1);
  unsetenv("COMSPEC");
  Dos other;
  other.configure("/tmp", "");
  EXPECT_EQ(other.getEnv("PATH"), "C:\\BIN;Z:\\");
  EXPECT_EQ(other.getEnv("COMSPEC"), "Z:\\COMMAND.COM");  // present even when the host has none
  unsetenv("BRIXEL_PATH");
  unsetenv("lower");
  unsetenv("BRIXEL_TEST_LONG");
}

TEST(DosEnvironment, LookupMatchesWholeKeysInBlockOrder) {
  Dos dos;
  dos.setEnvironment({"PATHS=no", "PATH=C:\\;D:\\", "PATH=second", "EMPTY=", "ACAD"});
  EXPECT_EQ(dos.getEnv("PATH"), "C:\\;D:\\");
  EXPECT_EQ(dos.getEnv("PATHS"), "no");
  EXPECT_EQ(dos.getEnv("PAT"), "");
  EXPECT_EQ(dos.getEnv("EMPTY"), "");
  EXPECT_EQ(dos.getEnv("ACAD"), "");  // an entry without "=" is no variable
  dos.setOwnPath("Z:\\KORVEN.EXE");
  EXPECT_EQ(dos.ownPath(), "Z:\\KORVEN.EXE");
}

}  // namespace
}  // namespace brixel::platform
