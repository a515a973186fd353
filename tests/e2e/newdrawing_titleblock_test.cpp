// A new drawing with title-block input, through KORVEN and MASTIL: the title-block data file,
// MASTIL.TMP, the drawing record and the script's last lines.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <sstream>

#include "e2e/e2e_support.h"

namespace brixel::e2e {
namespace {

const RunOptions kAt1305 = {{}, {{"BRIXEL_NOW", "2026-03-04T13:05:07"}}, false, {}};

// Lines of a text file with CR LF ends.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at) + "<no CR LF>");
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Keys from the closing question to the setup menus: a typed name, Yes to title-block input,
// the client form, and the answer about where the data file goes.
std::string UpToSetup(const std::string& name, const std::string& client,
                      const std::string& beside) {
  return "Enter \"" + name + "\" Enter \"Y\" " + client + " " + beside + " ";
}

constexpr const char* kNoClient = "F10";
constexpr const char* kNoRecord = " Esc";

TEST(NewDrawingTitleBlock, SetupResultsInTheDataFile) {
  struct Case {
    const char* setupKeys;
    std::vector<std::string> lines11to16;
  };
  const Case cases[] = {
      {"Down Enter Down Down Enter Enter",
       {"ProtoType Dwg:    SHTA", "Drawing Scale:    1.0 = 1.0         ", "Drawing LUnits:   2",
        "LUnits Type:      Decimal", "DIMSCALE          1.00000000",
        "Drawing Limits:   0,0 8.50000000,11.00000000"}},
      {"Enter Down Down Down Enter Down Down Down Enter",
       {"ProtoType Dwg:    SHTD", "Drawing Scale:    1/4\" = 1' - 0\"    ", "Drawing LUnits:   4",
        "LUnits Type:      Architectural", "DIMSCALE          48.00000000",
        "Drawing Limits:   0,0 1728.00000000,1152.00000000"}},
      {"Enter Down Down Down Down Down Down Down Down Down Enter Down Down Down Down Enter",
       {"ProtoType Dwg:    SHTE", "Drawing Scale:    7/8\" = 1' - 0\"    ", "Drawing LUnits:   4",
        "LUnits Type:      Architectural", "DIMSCALE          13.71428600",
        "Drawing Limits:   0,0 576.00001200,493.71429600"}},
      {"Down Down Enter Down Enter End Enter \"36\" Tab \"24\" Tab Alt-D \"myproto\" F10",
       {"ProtoType Dwg:    MYPROTO", "Drawing Scale:    1\" = 20' - 0      ", "Drawing LUnits:   3",
        "LUnits Type:      Engineering", "DIMSCALE          240.00000000",
        "Drawing Limits:   0,0 36,24"}},
  };
  for (const auto& c : cases) {
    Scratch s("titleblock-setup");
    // No to the second question (Enter keeps the stored No): MASTIL.DAT in the current
    // directory.
    auto r = RunBrixel(s, "korven", UpToSetup("NEW1", kNoClient, "Enter") + c.setupKeys + kNoRecord,
                       kAt1305);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const auto lines = Lines(s.read("MASTIL.DAT"));
    ASSERT_EQ(lines.size(), 23u) << c.setupKeys;
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 10, lines.begin() + 16), c.lines11to16)
        << c.setupKeys;
    EXPECT_EQ(s.read("MASTIL.TMP"), "MASTIL.DAT\r\n");
  }
}

TEST(NewDrawingTitleBlock, DataFileBesideTheDrawingWithTheRecordAndTheScript) {
  Scratch s("titleblock-full");
  s.write("PART1.DWG", "x");
  const std::string client = "\"ACME\" Tab \"1 Main St\" Tab \"Springfield\" Tab \"Site 4\" F10";
  const std::string record =
      " \"Bracket\" Tab \"P7\" Tab \"Bridge\" Tab \"Civil\" Tab \"G2\" Tab \"D-1\" Tab \"Top\" "
      "Tab \"AB\" Tab \"JS\" Tab \"none\" F10";
  const std::string keys = UpToSetup("NEWPART", client, "\"Y\"") +
                           "Enter Down Down Down Enter Down Down Down Enter" + record;
  auto r = RunBrixel(s, "korven", keys, kAt1305);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> expected = {
      "Client:           ACME",        "Address 1:        1 Main St",
      "Address 2:        Springfield", "Cad File Name:    C:\\NEWPART",
      "Start Date:       04/03/2026",  "Start Time:        1:05:07 p.m.",
      "Description       Bracket",     "Drawing No.       D-1",
      "Drawing Title     Top",         "Misc. Notes       none",
      "ProtoType Dwg:    SHTD",        "Drawing Scale:    1/4\" = 1' - 0\"    ",
      "Drawing LUnits:   4",           "LUnits Type:      Architectural",
      "DIMSCALE          48.00000000", "Drawing Limits:   0,0 1728.00000000,1152.00000000",
      "Num. Project      P7",          "Project Name.     Bridge",
      "Proj. Location:   Site 4",      "Project Eng.      JS",
      "Draftsman         AB",          "Department        Civil",
      "Group             G2",
  };
  EXPECT_EQ(Lines(s.read("NEWPART.DAT")), expected);
  EXPECT_EQ(s.read("MASTIL.TMP"), "C:\\NEWPART.DAT\r\n");
  EXPECT_FALSE(s.exists("MASTIL.DAT"));
  EXPECT_EQ(s.read("MASTIL.SCR"), "END\r\n1\r\nC:\\NEWPART\r\n(LOAD \"MASTIL\")\r\nMASTIL\r\n");
  const std::string db = s.read("DRAWINGS.DAT");
  EXPECT_EQ(db.size(), 3u * 213u);  // header, PART1.DWG, the new record
  EXPECT_NE(db.find("NEWPART.DWG"), std::string::npos);
  EXPECT_NE(db.find("Bracket"), std::string::npos);
}

TEST(NewDrawingTitleBlock, MastilWritesTheSameFilesWithoutTheClosingCommand) {
  Scratch s("titleblock-mastil");
  const std::string keys = "\"NEW1\" Enter \"Y\" F10 \"Y\" Down Enter Down Down Enter Enter Esc";
  auto r = RunBrixel(s, "mastil", keys, kAt1305);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(s.read("MASTIL.SCR"), "1\r\nC:\\NEW1\r\n(LOAD \"MASTIL\")\r\nMASTIL\r\n");
  EXPECT_EQ(s.read("MASTIL.TMP"), "C:\\NEW1.DAT\r\n");
  EXPECT_EQ(Lines(s.read("NEW1.DAT")).size(), 23u);
}

// Changes to a copy of KORVEN's configuration block: length-prefixed texts in slots of a given
// width, and single bytes.
struct BlockPatch {
  std::size_t offset;
  std::string text;
  std::size_t width = 0;  // 0: text is one raw byte
};

// A copy of KORVEN with its configuration block patched.
std::string PatchedKorven(const Scratch& s, const std::vector<BlockPatch>& patches) {
  std::string image = ReadAll(fs::path(BRIXEL_BIN_DIR) / "korven");
  // The block's marker is a length-prefixed text at 8Eh, after the key labels that begin
  // with "F1" at 02h.
  std::size_t block = std::string::npos;
  for (std::size_t at = image.find("@CBASE@"); at != std::string::npos;
       at = image.find("@CBASE@", at + 1)) {
    if (at >= 0x8F && image[at - 1] == 7 &&
        image.compare(at - 0x8F + 2, 3,
                      "\x02"
                      "F1") == 0) {
      block = at - 0x8F;
      break;
    }
  }
  EXPECT_NE(block, std::string::npos);
  if (block == std::string::npos) return "korven";
  for (const auto& p : patches) {
    const std::size_t slot = block + p.offset;
    if (p.width == 0) {
      image[slot] = p.text[0];
      continue;
    }
    image[slot] = static_cast<char>(p.text.size());
    for (std::size_t i = 0; i < p.width; ++i)
      image[slot + 1 + i] = i < p.text.size() ? p.text[i] : '\0';
  }
  const fs::path copy = s.root() / "korven";
  WriteAll(copy, image);
  chmod(copy.c_str(), 0755);
  return fs::relative(copy, BRIXEL_BIN_DIR).string();
}

constexpr std::size_t kLoadDirectoryAt = 0x1C2;
constexpr std::size_t kCaptionsAt = 0x102;  // twelve string[13], 14 apart
constexpr std::size_t kSaveDataDefaultAt = 0x1D7;

TEST(NewDrawingTitleBlock, LoadLineNamesTheConfiguredDirectory) {
  struct Case {
    const char* loadDirectory;
    const char* loadLine;
  };
  const Case cases[] = {
      {"C:/ACAD/LISP", "(LOAD \"C:/ACAD/LISP/MASTIL\")"},
      {"current", "(LOAD \"current/MASTIL\")"},
      {"", "(LOAD \"/MASTIL\")"},
  };
  for (const auto& c : cases) {
    Scratch s("titleblock-load");
    const std::string program = PatchedKorven(s, {{kLoadDirectoryAt, c.loadDirectory, 20}});
    const std::string withInput =
        UpToSetup("NEW1", kNoClient, "Enter") + "Down Enter Down Down Enter Enter" + kNoRecord;
    auto r = RunBrixel(s, program, withInput, kAt1305);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(s.read("MASTIL.SCR"),
              std::string("END\r\n1\r\nC:\\NEW1\r\n") + c.loadLine + "\r\nMASTIL\r\n")
        << c.loadDirectory;

    // Without title-block input there is no LOAD line, whatever the setting.
    auto plain = RunBrixel(s, program, "Enter \"NEW2\" Enter \"N\" Esc", kAt1305);
    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(s.read("MASTIL.SCR"), "END\r\n1\r\nC:\\NEW2\r\n") << c.loadDirectory;
  }
}

TEST(NewDrawingTitleBlock, PatchedCaptionsLabelTheFileAndTheStoredDefaultPutsItBesideTheDrawing) {
  Scratch s("titleblock-captions");
  // Captions 2 (Description) and 8 (Group) of 13 characters; Yes as the preset answer of
  // "Save Data Base Information? ".
  const std::string program = PatchedKorven(s, {{kCaptionsAt + 14 * 1, "Part Material", 13},
                                                {kCaptionsAt + 14 * 7, "Drawing Group", 13},
                                                {kSaveDataDefaultAt, "\x01"}});
  // Enter keeps the shown answer of the second question.
  const std::string keys =
      UpToSetup("NEW1", kNoClient, "Enter") + "Down Enter Down Down Enter Enter \"Steel\" F10";
  auto r = RunBrixel(s, program, keys, kAt1305);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const auto lines = Lines(s.read("NEW1.DAT"));
  ASSERT_EQ(lines.size(), 23u);
  EXPECT_EQ(lines[6], "Part Material     Steel");
  EXPECT_EQ(lines[22], "Drawing Group     ");
  EXPECT_EQ(s.read("MASTIL.TMP"), "C:\\NEW1.DAT\r\n");
  EXPECT_FALSE(s.exists("MASTIL.DAT"));
}

}  // namespace
}  // namespace brixel::e2e
