// The install as the README gives it (stripped) puts the programs where a shell finds them
// (PREFIX/bin), their Z: folder in PREFIX/lib/brixel, the manual and the manual pages; it is
// small, an installed KORVEN works from there with a Z: of that folder alone, and the README's
// removal takes every file it made.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "e2e/e2e_support.h"

namespace brixel::e2e {
namespace {

constexpr const char* kPrograms[] = {"korven",   "mastil",  "prendak",
                                     "tolbrask", "gospare", "fennquil"};

// Runs command in sh, as the README's reader would type it; what it says on standard error
// shows in the test's log.
int Shell(const std::string& command) {
  const testing::ChildResult r = testing::RunChild({.program = "sh", .args = {"-c", command}});
  std::cerr << r.err;
  return r.exitCode;
}

std::string Quoted(const fs::path& p) {
  return "'" + p.string() + "'";
}

// A sanitizer's instrumentation is no user's install: its size says nothing.
#ifdef BRIXEL_SANITIZED
constexpr bool kUsersBuild = false;
#else
constexpr bool kUsersBuild = true;
#endif

// Bytes of the regular files under root (links count nothing).
std::uintmax_t InstalledBytes(const fs::path& root) {
  std::uintmax_t bytes = 0;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (e.is_regular_file() && !e.is_symlink()) bytes += e.file_size();
  }
  return bytes;
}

// Z: of the installed KORVEN is its own folder: the programs under their DOS names, and
// nothing else of PREFIX/bin.
void CheckInstalledKorven(const Scratch& s, const fs::path& prefix) {
  for (const char* program : kPrograms)
    EXPECT_TRUE(fs::exists(prefix / "bin" / program)) << program;
  for (const char* dosName :
       {"KORVEN.EXE", "MASTIL.EXE", "FENNQUIL.EXE", "COMMAND.COM", "FORMAT.COM"})
    EXPECT_TRUE(fs::exists(prefix / "lib/brixel" / dosName)) << dosName;
  WriteAll(prefix / "bin/OTHER.EXE", "not ours");

  const std::string installed = fs::relative(prefix / "bin/korven", BRIXEL_BIN_DIR).string();
  const RunResult r = RunBrixel(s, installed, "Enter Alt-F2 \"Z:\\*.*\" Enter snap Esc");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(s.read("MASTIL.SCR"), "GRAPHSCR\r\n");
  ASSERT_FALSE(r.screens.empty());
  const Screen& z = r.screens.front();
  EXPECT_TRUE(z.contains("Z:\\*.*")) << z.lines[2];
  EXPECT_TRUE(z.contains("KORVEN.EXE"));
  EXPECT_TRUE(z.contains("FORMAT.COM"));
  EXPECT_FALSE(z.contains("OTHER.EXE"));
  fs::remove(prefix / "bin/OTHER.EXE");
}

// The manual as in the source, plain text for an 80-column screen.
void CheckManual(const fs::path& prefix) {
  const std::string manual = ReadAll(prefix / "share/doc/brixel/BRIXEL.DOC");
  EXPECT_EQ(manual, ReadAll(fs::path(BRIXEL_SOURCE_DIR) / "BRIXEL.DOC"));
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i <= manual.size(); ++i) {
    if (i < manual.size() && manual[i] != '\n') {
      EXPECT_TRUE(manual[i] >= ' ' && manual[i] < 127) << "byte " << i;
      continue;
    }
    EXPECT_LE(i - lineStart, 80u) << manual.substr(lineStart, i - lineStart);
    lineStart = i + 1;
  }
}

// Every program's page renders without a warning, as a file (man -l) and by its name.
void CheckManualPages(const Scratch& s, const fs::path& prefix) {
  const fs::path out = s.root() / "man.out";
  const fs::path err = s.root() / "man.err";
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    const fs::path page = prefix / "share/man/man1" / (std::string(program) + ".1");
    ASSERT_TRUE(fs::exists(page));
    for (const std::string& command :
         {"man --warnings -l " + Quoted(page),
          "MANPATH=" + Quoted(prefix / "share/man") + " man --warnings " + program}) {
      SCOPED_TRACE(command);
      ASSERT_EQ(
          Shell("LC_ALL=C.UTF-8 MANWIDTH=80 " + command + " >" + Quoted(out) + " 2>" + Quoted(err)),
          0);
      EXPECT_EQ(ReadAll(err), "");
      const std::string shown = ReadAll(out);
      EXPECT_NE(shown.find(program), std::string::npos);
      EXPECT_NE(shown.find("EXIT STATUS"), std::string::npos);
    }
  }
}

// One test: every install writes the build's install_manifest.txt, which the removal reads.
TEST(Install, TheReadmesInstallIsSmallWorksAndIsRemovedWhole) {
  Scratch s("install");
  const fs::path prefix = s.root() / "prefix";
  const fs::path build = fs::path(BRIXEL_BIN_DIR).parent_path();
  ASSERT_EQ(Shell("cmake --install " + Quoted(build) + " --strip --prefix " + Quoted(prefix) +
                  " >/dev/null"),
            0);
  if (kUsersBuild) {
    EXPECT_LE(InstalledBytes(prefix), 10u * 1000 * 1000);
  }
  CheckInstalledKorven(s, prefix);
  CheckManual(prefix);
  CheckManualPages(s, prefix);

  // The README's removal.
  ASSERT_EQ(Shell("xargs rm -f < " + Quoted(build / "install_manifest.txt")), 0);
  ASSERT_EQ(
      Shell("rmdir " + Quoted(prefix / "lib/brixel") + " " + Quoted(prefix / "share/doc/brixel")),
      0);
  for (const auto& e : fs::recursive_directory_iterator(prefix)) {
    EXPECT_TRUE(e.is_directory() && !e.is_symlink()) << e.path();
  }
}

}  // namespace
}  // namespace brixel::e2e
