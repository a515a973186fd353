// Format Disk in the disk-full dialog of a copy onto a full floppy, run headless: the
// formatter is located off the floppy, runs with the key script handed over, and the copy
// goes on on the emptied disk; a no keeps every file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <string>

#include "e2e/fileops_fixture.h"

namespace brixel::e2e {
namespace {

std::set<std::string> FilesUnder(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    names.insert(fs::relative(e.path(), folder).string());
  }
  return names;
}

TEST(FormatDisk, RunsZsFormatterNeverTheFloppysAndTheCopyGoesOn) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "Y" : "N");
    Scratch s(std::string("format-disk-") + (yes ? "y" : "n"));
    Drawings(s);
    const fs::path floppy = s.root() / "a";
    // 25000 bytes: one file in a subdirectory, one under a name DOS cannot see, and a
    // FORMAT.COM of the floppy's own that would leave a mark.
    const std::string own =
        "#!/bin/sh\ntouch '" + (s.root() / "floppy-format-ran").string() + "'\n";
    WriteAll(floppy / "FORMAT.COM", own);
    chmod((floppy / "FORMAT.COM").c_str(), 0755);
    WriteAll(floppy / "SUB/OLD.DWG", std::string(15000, 'o'));
    WriteAll(floppy / "long name.txt", std::string(10000 - own.size(), 'l'));
    const std::set<std::string> before = FilesUnder(floppy);
    RunOptions opt;
    opt.env["BRIXEL_DRIVES"] = "C=" + s.drive().string() + ";A=" + floppy.string() + ",30K";
    // The floppy's own directory comes first in PATH: it is passed over all the same.
    opt.env["BRIXEL_PATH"] = "A:\\;Z:\\";

    // F4 of A.DWG to A:\; Format Disk; the formatter's question, then its closing key.
    const std::string answer = yes ? "\"Y\" snap Enter" : "\"N\" snap";
    const RunResult r = Selector(
        s, "korven", "F4 \"a\" Enter Down Enter " + answer + (yes ? "" : " Down Down Enter"), opt);
    ASSERT_FALSE(r.screens.empty()) << r.err;
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(fs::exists(s.root() / "floppy-format-ran"));
    const Screen& formatter = r.screens[0];
    EXPECT_TRUE(
        formatter.contains("Format the disk in drive A:? All its files will be lost (Y/N)"));
    if (yes) {
      EXPECT_TRUE(formatter.contains("Format complete: 30720 bytes free on drive A:"));
      EXPECT_TRUE(formatter.contains("Press any key."));
      EXPECT_EQ(FilesUnder(floppy), (std::set<std::string>{"A.DAT", "A.DWG", "DRAWINGS.DAT"}));
      EXPECT_EQ(ReadAll(floppy / "A.DWG"), s.read("A.DWG"));
      const std::string dat = ReadAll(floppy / "DRAWINGS.DAT");
      EXPECT_EQ(dat.size() % 213, 0u);
      EXPECT_EQ(dat.size(), 2u * 213) << "the header and one record";
    } else {
      EXPECT_EQ(FilesUnder(floppy), before) << "no keeps every file";
      EXPECT_FALSE(fs::exists(floppy / "A.DWG"));
    }
    EXPECT_TRUE(s.exists("A.DWG"));
  }
}

}  // namespace
}  // namespace brixel::e2e
