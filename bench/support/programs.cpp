/*
 * Locates the programs to measure and fills their scratch drives with names and text that come out
 * the same on every call, so that two builds are timed on equal work.
 */
#include "support/programs.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace brixel::bench {

std::string BinDir() {
  const char* other = std::getenv("BRIXEL_BENCH_BIN");
  // An empty variable counts as unset; otherwise ProgramPath would turn "korven" into "/korven".
  return other != nullptr && *other != '\0' ? other : BRIXEL_BIN_DIR;
}

std::string ProgramPath(const std::string& program) {
  return BinDir() + "/" + program;
}

bool Built(const std::string& program) {
  return ::access(ProgramPath(program).c_str(), X_OK) == 0;
}

std::string Upper(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

void FillFolder(const e2e::Scratch& s, int drawings, int others) {
  char name[32];
  for (int i = 0; i < drawings; ++i) {
    std::snprintf(name, sizeof name, "D%04d.DWG", i);
    s.write(name, "drawing");
  }
  for (int i = 0; i < others; ++i) {
    std::snprintf(name, sizeof name, "X%04d.TXT", i);
    s.write(name, "text");
  }
}

std::string SixtyKilobytes() {
  std::string text;
  // The size is tested before each line is added, so the text ends with a complete line at or just
  // above 61,440 bytes.
  for (int i = 0; text.size() < 60 * 1024; ++i) {
    text += "(setq item" + std::to_string(i) + " (list 1 2 3 \"some text here\"))  ; c\r\n";
  }
  return text;
}

}  // namespace brixel::bench
