// KORVEN's and MASTIL's file-descriptions report run headless: DRAWINGS.PRN byte for byte,
// the printer (a file) with its pages, the dialog, and every way the report can fail.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace brixel::e2e {
namespace {

const std::string kHeading = "     FILE NAME      SIZE     DATE           DESCRIPTION\r\n";
const std::string kRule = std::string(73, '=') + "\r\n";

RunOptions InDwg(const Scratch& s, std::vector<std::string> args = {}) {
  RunOptions o;
  o.args = std::move(args);
  o.cwd = s.path("DWG");
  o.env["TZ"] = "UTC0";
  o.env["BRIXEL_NOW"] = "2026-12-26T10:00:00";
  return o;
}

// C:\DWG: A.DWG (2000 bytes, 3 Feb 2001, "Site plan"), B.DWG (123456789 bytes, 4 Mar 2002,
// no record) and a subdirectory.
void DwgFolder(const Scratch& s) {
  s.write("DWG/A.DWG", std::string(2000, 'a'));
  s.write("DWG/B.DWG", "");
  fs::resize_file(s.path("DWG/B.DWG"), 123456789);
  fs::create_directories(s.path("DWG/SUB"));
  s.write(
      "DWG/DRAWINGS.DAT",
      DatBytes(
          {DatHeader(1),
           DatSlot{}.text(datfield::FileName, "A.DWG").text(datfield::Description, "Site plan")}));
  SetFileDay(s.path("DWG/A.DWG"), 2001, 2, 3);
  SetFileDay(s.path("DWG/B.DWG"), 2002, 3, 4);
}

const std::string kDwgReport = "     FILE PATH: C:\\DWG\\\r\n\r\n" + kHeading + kRule +
                               "     A.DWG           2000    Feb 03,2001    Site plan\r\n"
                               "     B.DWG       12345678    Mar 04,2002    \r\n"
                               "\r\n"
                               "     Total Files: 2\r\n";

TEST(FileDescriptionsReport, DiskReportIsTheSameFromEveryWayIn) {
  struct Case {
    const char* program;
    const char* keys;
    std::vector<std::string> args;
  };
  const std::vector<Case> cases{
      {"korven", "Enter F8 Enter Esc", {}},
      {"korven", "Enter F8 Esc Esc", {}},  // Esc takes the highlighted DISK
      {"korven", "Enter F1 \"f\" Enter Esc", {}},
      {"korven", "Enter F8 Enter Esc", {"/OD"}},  // shown descending, written ascending
      {"mastil", "F8 Enter Esc", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + ": " + c.keys);
    Scratch s("rep-disk");
    DwgFolder(s);
    const auto r = RunBrixel(s, c.program, c.keys, InDwg(s, c.args));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(s.read("DWG/DRAWINGS.PRN"), kDwgReport);
  }
}

TEST(FileDescriptionsReport, DialogAndAbortGiveTheScreenBack) {
  Scratch s("rep-abort");
  DwgFolder(s);
  const auto r = RunBrixel(s, "korven", "Enter snap F8 snap Down Down Enter snap Esc", InDwg(s));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ASSERT_GE(r.screens.size(), 3u);
  const Screen& dialog = r.screens[1];
  EXPECT_EQ(dialog.text(10, 25, 15), "Print to:  DISK");
  EXPECT_EQ(dialog.text(11, 36, 7), "PRINTER");
  EXPECT_EQ(dialog.text(12, 36, 5), "ABORT");
  EXPECT_EQ(dialog.attr(36, 10), 0x70);  // DISK highlighted first
  EXPECT_EQ(dialog.attr(36, 11), 0x07);
  EXPECT_EQ(dialog.text(5, 1, 80), std::string(80, ' '));  // the screen cleared for it
  EXPECT_EQ(r.screens[2].lines, r.screens[0].lines);
  EXPECT_EQ(r.screens[2].attrs, r.screens[0].attrs);
  EXPECT_FALSE(s.exists("DWG/DRAWINGS.PRN"));
}

TEST(FileDescriptionsReport, RootDirectoryAndFilesWithoutExtension) {
  Scratch s("rep-root");
  s.write("README", "12345");
  s.write("ZZZ", "1");
  s.write(
      "DRAWINGS.DAT",
      DatBytes({DatHeader(1),
                DatSlot{}.text(datfield::FileName, "README").text(datfield::Description, "Read")}));
  SetFileDay(s.path("README"), 1999, 12, 31);
  SetFileDay(s.path("ZZZ"), 1999, 12, 31);
  RunOptions o = InDwg(s);
  o.cwd = s.drive();
  // README gets its record's description under its name without the dot; ZZZ after it has
  // none of its own and gets none.
  const auto r = RunBrixel(s, "korven", "Enter Alt-F2 \"*.\" Enter F8 Enter Esc", o);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(s.read("DRAWINGS.PRN"), "     FILE PATH: C:\\\r\n\r\n" + kHeading + kRule +
                                        "     README.            5    Dec 31,1999    Read\r\n"
                                        "     ZZZ.               1    Dec 31,1999    \r\n"
                                        "\r\n"
                                        "     Total Files: 2\r\n");
}

// F001.DWG ... F999.DWG.
std::string DrawingName(int i) {
  const std::string digits = std::to_string(i);
  return "F" + std::string(3 - digits.size(), '0') + digits + ".DWG";
}

// The printer's copy of a folder of count one-byte drawings F001.DWG ..., all of 3 Feb 2001:
// 55 file lines on page 1, 56 on every later page.
std::string PrinterCopy(int count) {
  auto page = [](int n) {
    return "     Page: " + std::to_string(n) + std::string(8, ' ') +
           "     FILE PATH: C:\\DWG\\\r\n" + "\r\n" + kHeading + kRule;
  };
  std::string out = page(1);
  int pageNo = 1;
  for (int i = 1; i <= count; ++i) {
    if (i == 56 || (i > 56 && (i - 56) % 56 == 0)) out += "\f" + page(++pageNo);
    out += "     " + DrawingName(i) + "           1    Feb 03,2001    \r\n";
  }
  return out + "\r\n     Total Files: " + std::to_string(count) + "\r\n\f";
}

void ManyDrawings(const Scratch& s, int count) {
  for (int i = 1; i <= count; ++i) {
    s.write("DWG/" + DrawingName(i), "x");
    SetFileDay(s.path("DWG/" + DrawingName(i)), 2001, 2, 3);
  }
}

TEST(FileDescriptionsReport, PrinterPagesOf55Then56Lines) {
  Scratch s("rep-lpt");
  const fs::path lpt = s.root() / "lpt.txt";
  {
    // Two files: page 1's page line continues into the path line, FF at the end.
    DwgFolder(s);
    RunOptions o = InDwg(s);
    o.env["BRIXEL_PRINTER"] = lpt.string();
    const auto r = RunBrixel(s, "korven", "Enter F8 Down Enter Esc", o);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadAll(lpt), "     Page: 1" + std::string(13, ' ') + kDwgReport.substr(5) + "\f");
    EXPECT_FALSE(s.exists("DWG/DRAWINGS.PRN"));
  }
  for (int count : {56, 112}) {
    SCOPED_TRACE(count);
    Scratch m("rep-lpt-many");
    ManyDrawings(m, count);
    const fs::path out = m.root() / "lpt.txt";
    RunOptions o = InDwg(m, {"/C2"});  // two names a row: no database, so more than 90 list
    o.env["BRIXEL_PRINTER"] = out.string();
    const auto r = RunBrixel(m, "korven", "Enter F8 Down Enter Esc", o);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadAll(out), PrinterCopy(count));
  }
}

// Each report is one run of the printer program, collected as soon as it has ended: the
// second one finds no zombie of the first among the selector's children.
TEST(FileDescriptionsReport, EachPrintIsOneRunOfTheProgramAndLeavesNoZombie) {
  Scratch s("rep-lptjobs");
  DwgFolder(s);
  const fs::path log = s.root() / "jobs.log";
  const fs::path spooler = s.root() / "spooler";
  WriteAll(spooler,
           "#!/bin/sh\n"
           "cat >/dev/null\n"
           "n=0\n"
           "for d in /proc/[0-9]*; do\n"
           "  read -r line < \"$d/stat\" 2>/dev/null || continue\n"
           "  set -- ${line##*) }\n"
           "  [ \"$1\" = Z ] && [ \"$2\" = \"$PPID\" ] && n=$((n+1))\n"
           "done\n"
           "echo \"zombies $n\" >> '" +
               log.string() + "'\n");
  fs::permissions(spooler, fs::perms::owner_all);
  RunOptions o = InDwg(s);
  o.env["BRIXEL_PRINTER"] = "|" + spooler.string();
  const auto r = RunBrixel(s, "korven", "Enter F8 Down Enter F8 Down Enter snap Esc", o);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ASSERT_FALSE(r.screens.empty());
  EXPECT_FALSE(r.screens[0].contains("could not be written")) << r.screens[0].lines[9];
  EXPECT_EQ(ReadAll(log), "zombies 0\nzombies 0\n");
}

// The screens of a failed report: the browser, the message, the browser again.
void ExpectMessageThenBrowser(const RunResult& r, const std::string& what,
                              const std::string& subject) {
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ASSERT_GE(r.screens.size(), 3u) << r.err;
  const Screen& msg = r.screens[1];
  // Centred as the kit centres: from column 40 - length / 2, nothing else on the row.
  const auto centred = [](const std::string& t) {
    const std::size_t left = 39 - t.size() / 2;
    return std::string(left, ' ') + t + std::string(80 - left - t.size(), ' ');
  };
  EXPECT_EQ(msg.lines[9], centred(what));
  EXPECT_EQ(msg.lines[11], centred(subject));
  EXPECT_EQ(msg.lines[13], centred("Press any key."));
  EXPECT_EQ(msg.attr(40, 10), 0x0E);  // yellow on black
  EXPECT_EQ(r.screens[2].lines, r.screens[0].lines);
  EXPECT_EQ(r.screens[2].attrs, r.screens[0].attrs);
}

TEST(FileDescriptionsReport, FailuresShowTheirMessageAndGiveTheBrowserBack) {
  {
    Scratch s("rep-notready");
    DwgFolder(s);
    const auto r = RunBrixel(s, "korven", "Enter snap F8 Down Enter snap Space snap Esc", InDwg(s));
    ExpectMessageThenBrowser(r, "The printer is not ready:", "LPT1");
    EXPECT_FALSE(s.exists("DWG/DRAWINGS.PRN"));
  }
  {
    Scratch s("rep-lptfail");
    DwgFolder(s);
    RunOptions o = InDwg(s);
    o.env["BRIXEL_PRINTER"] = "/dev/full";  // ready, but every write fails
    const auto r = RunBrixel(s, "korven", "Enter snap F8 Down Enter snap Space snap Esc", o);
    ExpectMessageThenBrowser(r, "The file could not be written:", "LPT1");
  }
  // A printer program that fails, or that a signal ends, printed nothing to count on.
  for (const char* program : {"false", "<killed>"}) {
    SCOPED_TRACE(program);
    Scratch s("rep-lptprogram");
    DwgFolder(s);
    const fs::path killed = s.root() / "killed";
    WriteAll(killed, "#!/bin/sh\ncat >/dev/null\nkill -9 $$\n");
    fs::permissions(killed, fs::perms::owner_all);
    RunOptions o = InDwg(s);
    o.env["BRIXEL_PRINTER"] = "|" + (program == std::string("false") ? "false" : killed.string());
    const auto r = RunBrixel(s, "korven", "Enter snap F8 Down Enter snap Space snap Esc", o);
    ExpectMessageThenBrowser(r, "The file could not be written:", "LPT1");
  }
  {
    // A floppy too full for the report: the earlier report stays, and nothing beside it.
    Scratch s("rep-full");
    const fs::path floppy = s.root() / "a";
    WriteAll(floppy / "A.DWG", std::string(2000, 'a'));
    WriteAll(floppy / "DRAWINGS.PRN", "the earlier report");
    RunOptions o;
    o.cwd = floppy;
    o.env["BRIXEL_DRIVES"] = "C=" + s.drive().string() + ";A=" + floppy.string() + ",2100";
    const auto r = RunBrixel(s, "korven", "Enter snap F8 Enter snap Space snap Esc", o);
    ExpectMessageThenBrowser(r, "The file could not be written:", "A:\\DRAWINGS.PRN");
    EXPECT_EQ(ReadAll(floppy / "DRAWINGS.PRN"), "the earlier report");
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(floppy)) names.insert(e.path().filename());
    EXPECT_EQ(names, (std::set<std::string>{"A.DWG", "DRAWINGS.PRN", "MASTIL.SCR"}));
  }
  {
    Scratch s("rep-readonly");
    DwgFolder(s);
    s.write("DWG/DRAWINGS.PRN", "kept");
    fs::permissions(s.path("DWG/DRAWINGS.PRN"), fs::perms::owner_read | fs::perms::group_read);
    const auto r = RunBrixel(s, "korven", "Enter snap F8 Enter snap Space snap Esc", InDwg(s));
    ExpectMessageThenBrowser(r, "The file could not be written:", "C:\\DWG\\DRAWINGS.PRN");
    EXPECT_EQ(s.read("DWG/DRAWINGS.PRN"), "kept");
    struct stat st {};
    ASSERT_EQ(stat(s.path("DWG/DRAWINGS.PRN").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0222, 0u);
  }
}

}  // namespace
}  // namespace brixel::e2e
