// CopyFile through the emulated DOS beside the host's cp of the same file, in the same run:
// 50 MB between two directories of a hard disk, and 1,400,000 bytes onto an empty 1440K
// floppy (whose room is counted at every host write). Median of several runs each; cp's
// figure includes starting the process, as a user running it would see.
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fileops/file_routines.h"
#include "platform/machine.h"
#include "support/bench_report.h"

extern char** environ;

namespace brixel::bench {
namespace {

namespace fs = std::filesystem;
constexpr int kRuns = 7;

void WriteBytes(const fs::path& p, std::size_t n) {
  std::string block(1 << 16, '\0');
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 31 + 7);
  std::ofstream out(p, std::ios::binary);
  for (std::size_t done = 0; done < n; done += block.size()) {
    out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), n - done)));
  }
}

bool RunCp(const fs::path& from, const fs::path& to) {
  std::vector<std::string> args{"cp", from.string(), to.string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "cp", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Pair {
  double ours = 0;
  double cp = 0;
  bool ok = true;
};

// Each run starts from an empty target folder; the runs alternate so both see the same
// state of the page cache.
Pair Measure(const std::string& dosSource, const std::string& dosTarget, const fs::path& source,
             const fs::path& targetDir, const fs::path& cpDir) {
  std::vector<double> ours, cp;
  Pair p;
  for (int i = 0; i < kRuns; ++i) {
    fs::remove_all(targetDir);
    fs::create_directories(targetDir);
    auto start = Clock::now();
    p.ok = fileops::CopyFile(dosSource, dosTarget) == fileops::copyres::Done && p.ok;
    ours.push_back(MillisecondsSince(start));

    fs::remove_all(cpDir);
    fs::create_directories(cpDir);
    start = Clock::now();
    p.ok = RunCp(source, cpDir / source.filename()) && p.ok;
    cp.push_back(MillisecondsSince(start));
  }
  p.ours = Median(ours);
  p.cp = Median(cp);
  return p;
}

void Report(const std::string& what, const Pair& p) {
  Row(what, p.ok ? Figure(p.ours, 2) : "failed", "ms", Beside("cp", p.cp, p.ours, 2));
}

}  // namespace
}  // namespace brixel::bench

int main() {
  using namespace brixel::bench;
  char tmpl[] = "/tmp/brixel-bench-copy-XXXXXX";
  const fs::path root = mkdtemp(tmpl);
  fs::create_directories(root / "c/SRC");
  fs::create_directories(root / "a");
  WriteBytes(root / "c/SRC/BIG.DWG", 50u * 1024 * 1024);
  WriteBytes(root / "c/SRC/FLOPPY.DWG", 1'400'000);

  auto& dos = brixel::platform::pc().dos;
  dos.clearDrives();
  dos.mapDrive({'C', (root / "c").string(), std::nullopt, false});
  dos.mapDrive({'A', (root / "a").string(), 1440 * 1024, false});
  dos.changeDirectory("C:\\");

  Heading("CopyFile beside cp (median of " + std::to_string(kRuns) + " runs)");
  Report("CopyFile 50 MB between directories",
         Measure("C:\\SRC\\BIG.DWG", "C:\\DST\\BIG.DWG", root / "c/SRC/BIG.DWG", root / "c/DST",
                 root / "cp"));
  Report("CopyFile 1,400,000 bytes onto an empty 1440K A:",
         Measure("C:\\SRC\\FLOPPY.DWG", "A:\\FLOPPY.DWG", root / "c/SRC/FLOPPY.DWG", root / "a",
                 root / "cp"));

  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}
