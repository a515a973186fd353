#pragma once
// What differs between the three file selectors PRENDAK, TOLBRASK and GOSPARE, which share
// every routine: one row of this table each.
#include <array>
#include <cstdint>
#include <string_view>

#include "browser/browser_state.h"

namespace brixel::lispselect {

// PRENDAK's F7 starts the editor; TOLBRASK's and GOSPARE's F7 and Alt-F7 are not programmed
// (their editor runs from the MAIN menu's L and E).
enum class KeyLoopVariant : std::uint8_t { EditorOnF7, NoF7 };

// What the pick becomes in MASTIL.SCR: an AutoLISP load, a block insert, a slide view.
enum class ScriptTail : std::uint8_t { LoadLisp, InsertBlock, ViewSlide };

struct FileProgram {
  std::string_view HelpName;                 // the help screen's title: "PRENDAK.EXE"
  std::string_view ProgramMask;              // the start mask and the describe listing's mask
  std::string_view DescriptionFileName;      // behind the directory: C: + "\LISPFILE.DAT"
  std::string_view Extension;                // given to a name without '.'
  std::array<std::string_view, 5> KeyLines;  // the key help's function-key lines
  KeyLoopVariant KeyLoop;
  ScriptTail Tail;
};

// PRENDAK's own function-key lines (one more blank in three of them, and its F7 line).
inline constexpr std::array<std::string_view, 5> kEditorKeyLines{
    "F2     Enter / Edit file description.",
    "F3     Move File.         F4     Copy File.",
    "F5     Rename File.       F6     Delete File.",
    "F7 Editor. (Alt-F7 Edit New.) F8 Print File Desc.",
    "F9     Make Directory.    F10    Show Attributes.",
};

inline constexpr std::array<FileProgram, 3> kFilePrograms{{
    {"PRENDAK.EXE", "*.LSP", "\\LISPFILE.DAT", "LSP", kEditorKeyLines, KeyLoopVariant::EditorOnF7,
     ScriptTail::LoadLisp},
    {"TOLBRASK.EXE", "*.DWG", "\\BLOCKS.DAT", "DWG", browser::kDrawingSelectorKeyLines,
     KeyLoopVariant::NoF7, ScriptTail::InsertBlock},
    {"GOSPARE.EXE", "*.SLD", "\\PLOMVERA.DAT", "SLD", browser::kDrawingSelectorKeyLines,
     KeyLoopVariant::NoF7, ScriptTail::ViewSlide},
}};

inline constexpr const FileProgram& kPrendak = kFilePrograms[0];
inline constexpr const FileProgram& kTolbrask = kFilePrograms[1];
inline constexpr const FileProgram& kGospare = kFilePrograms[2];

}  // namespace brixel::lispselect
