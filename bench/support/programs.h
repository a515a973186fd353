#pragma once
// The built programs a benchmark runs, and the scratch drives it runs them on.
#include <string>

#include "e2e/e2e_support.h"

namespace brixel::bench {

// The folder of the built programs: BRIXEL_BENCH_BIN when set (another build to compare),
// else this build's bin/.
std::string BinDir();
std::string ProgramPath(const std::string& program);
bool Built(const std::string& program);
std::string Upper(std::string name);

// n drawings D0000.DWG.. in the scratch drive, then `others` files X0000.TXT.. beside them.
void FillFolder(const e2e::Scratch& s, int drawings, int others = 0);
// About 60 KB of AutoLISP text with CR LF line ends.
std::string SixtyKilobytes();

}  // namespace brixel::bench
