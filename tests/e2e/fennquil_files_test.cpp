// FENNQUIL end to end: loading, saving with a backup, the quit question and the fatal
// messages, run headless through a key script.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "e2e/e2e_support.h"

namespace brixel::e2e {
namespace {

// The Ctrl-Z byte with which DOS text files mark their end. The editor writes one after the text
// when it saves.
const char kEof = '\x1A';

// Runs the editor on the scratch drive with the given key script. Each "snap" in the keys adds a
// screen to the result, and the screen at the end comes last. Row 0 holds messages and questions,
// row 1 the status line, and the text begins in row 2.
RunResult Edit(const Scratch& s, const std::string& keys, std::vector<std::string> args,
               std::map<std::string, std::string> env = {}) {
  RunOptions o;
  o.args = std::move(args);
  o.env = std::move(env);
  return RunBrixel(s, "fennquil", keys, o);
}

TEST(FennquilFiles, MissingFileOpensEmptyAndCreatesNothing) {
  Scratch s("fq-missing");
  RunResult r = Edit(s, "snap Esc", {"FOO.LSP"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_FALSE(s.exists("FOO.LSP"));
  EXPECT_FALSE(s.exists("FOO.BAK"));
  // One screen from the snap and one from the end of the program.
  ASSERT_GE(r.screens.size(), 2u);
  EXPECT_EQ(r.screens[0].lines[1],
            " Line: 1      Column: 1      0%  Insert: On   Indent: On   Word wrap: On        ");
  // The end clears the screen.
  EXPECT_EQ(r.screens.back().lines[1], std::string(80, ' '));
}

TEST(FennquilFiles, SaveWritesCrLfLinesAndOneEof) {
  Scratch s("fq-save");
  RunResult r = Edit(s, R"k("(defun c:x ()" Enter "(princ))" snap F2 snap Esc)k", {"FOO.LSP"});
  EXPECT_EQ(r.exitCode, 0);
  // Just the Enter key produces a CR LF. The last line was not ended by the user and gets none,
  // the mark follows it directly.
  EXPECT_EQ(s.read("FOO.LSP"), std::string("(defun c:x ()\r\n(princ))") + kEof);
  EXPECT_FALSE(s.exists("FOO.BAK"));  // a new file has nothing to back up
  ASSERT_GE(r.screens.size(), 2u);
  // Columns 75 to 78 of the status line show SAVE as long as the text has changes that are not on
  // disk.
  EXPECT_EQ(r.screens[0].lines[1].substr(75, 4), "SAVE");
  EXPECT_EQ(r.screens[1].lines[1].substr(75, 4), "    ");
  // "(princ))" has 8 characters, so the cursor stands in column 9 before and after the save.
  EXPECT_EQ(r.screens[1].lines[1].substr(0, 26), " Line: 2      Column: 9   ");  // same place
}

TEST(FennquilFiles, SecondSaveKeepsThePreviousVersionAsBackup) {
  Scratch s("fq-backup");
  // The first save finds no file and makes no backup. The second one keeps "abc" as FOO.BAK and
  // writes "abcd". Esc then leaves without a question, since nothing has changed since.
  RunResult r = Edit(s, R"k("abc" F2 "d" Ctrl-K "s" Esc)k", {"FOO.LSP"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(s.read("FOO.LSP"), std::string("abcd") + kEof);
  EXPECT_EQ(s.read("FOO.BAK"), std::string("abc") + kEof);
}

TEST(FennquilFiles, OlderBackupIsReplacedAndNameWithoutExtensionGetsBak) {
  Scratch s("fq-noext");
  s.write("NOTES", "one\r\n");
  s.write("NOTES.BAK", "old backup");
  RunResult r = Edit(s, "Ctrl-F2", {"NOTES"});
  EXPECT_EQ(r.exitCode, 0);
  // The backup holds the bytes as they were on disk, without the mark that the save adds to NOTES.
  EXPECT_EQ(s.read("NOTES.BAK"), "one\r\n");
  EXPECT_EQ(s.read("NOTES"), std::string("one\r\n") + kEof);
}

TEST(FennquilFiles, CtrlF2SavesAndEndsEvenWhenUnchanged) {
  // Three ways to give the same command. After Ctrl-K the letter works plain or with Ctrl.
  for (const char* keys : {"Ctrl-F2", "Ctrl-K \"x\"", "Ctrl-K Ctrl-X"}) {
    Scratch s("fq-ctrlf2");
    s.write("FOO.LSP", "a\r\nb\r\n\x1A");
    RunResult r = Edit(s, keys, {"foo.lsp"});
    EXPECT_EQ(r.exitCode, 0) << keys;
    // The mark is taken off on loading and written once on saving, so repeated saves do not pile
    // up marks.
    EXPECT_EQ(s.read("FOO.LSP"), "a\r\nb\r\n\x1A") << keys;  // reads back as the same text
    EXPECT_EQ(s.read("FOO.BAK"), "a\r\nb\r\n\x1A") << keys;
  }
}

TEST(FennquilFiles, EscOnAChangedTextAsks) {
  Scratch s("fq-quit");
  s.write("FOO.LSP", "abc");
  // "x", the right button and Enter leave the question standing, "n" returns to the text. Alt-F2
  // asks again after the "e", and "Y" quits without saving.
  RunResult r = Edit(s, R"k(End "d" Esc snap "x" ButtonRight Enter "n" snap "e" Alt-F2 snap "Y")k",
                     {"FOO.LSP"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(s.read("FOO.LSP"), "abc");  // quitting drops the changes
  EXPECT_FALSE(s.exists("FOO.BAK"));
  ASSERT_GE(r.screens.size(), 3u);
  EXPECT_EQ(r.screens[0].lines[0].substr(0, 28), "File modified. Quit anyway? ");
  // A click does not answer; N went back to the same place: "e" follows "d".
  EXPECT_EQ(r.screens[1].lines[0], std::string(80, ' '));
  EXPECT_EQ(r.screens[1].lines[2].substr(0, 5), "abcd ");
  EXPECT_EQ(r.screens[2].lines[2].substr(0, 6), "abcde ");
  EXPECT_EQ(r.screens[2].lines[0].substr(0, 27), "File modified. Quit anyway?");
}

TEST(FennquilFiles, UnchangedTextQuitsAtOnce) {
  Scratch s("fq-quit-unchanged");
  s.write("FOO.LSP", "abc");
  // The right button quits here, though it does not answer the question of a changed text. One
  // file serves all the runs because none of them writes.
  for (const char* keys : {"Esc", "Ctrl-K Ctrl-Q", "Alt-F2", "ButtonRight"}) {
    RunResult r = Edit(s, keys, {"FOO.LSP"});
    // A script that ran out would give 125, so 0 shows that the key itself ended the editor.
    EXPECT_EQ(r.exitCode, 0) << keys;
  }
  EXPECT_EQ(s.read("FOO.LSP"), "abc");
}

TEST(FennquilFiles, NoArgumentAsksForTheName) {
  Scratch s("fq-prompt");
  // Enter on an empty name ends the program normally, with the question still on the screen.
  RunResult r = Edit(s, "Enter", {});
  EXPECT_EQ(r.exitCode, 0);
  ASSERT_FALSE(r.screens.empty());
  EXPECT_EQ(r.screens.back().lines[0].substr(0, 14), "File to edit: ");

  r = Edit(s, R"k("new.lsp" Enter "x" Ctrl-F2)k", {});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(s.read("NEW.LSP"), std::string("x") + kEof);
}

TEST(FennquilFiles, BufferSizeLessThreeLoadsAndOneMoreIsTooLarge) {
  Scratch s("fq-size");
  // A heap of 12000 bytes leaves 12000 - 3 = 11997 for the text.
  const std::map<std::string, std::string> heap{{"BRIXEL_HEAP", "12000"}};
  s.write("FIT.LSP", std::string(11997, 'a'));
  // The first snap catches the message, Esc is the key it waits for, and End goes to the end of
  // the line as far as the editor allows.
  RunResult r = Edit(s, "snap Esc End snap Ctrl-F2", {"FIT.LSP"}, heap);
  EXPECT_EQ(r.exitCode, 0);
  ASSERT_GE(r.screens.size(), 2u);
  // The line is too long, but no room is left to break it: it stays whole.
  EXPECT_EQ(r.screens[0].lines[0].substr(0, 37), "Edit buffer is full. Press any key...");
  EXPECT_EQ(r.screens[1].lines[1].substr(0, 31), " Line: 1      Column: 128  100%");
  // The mark does not count against the buffer: 11997 bytes of text become a file of 11998.
  EXPECT_EQ(s.read("FIT.LSP"), std::string(11997, 'a') + kEof);

  s.write("BIG.LSP", std::string(11998, 'a'));
  r = Edit(s, "Esc", {"big.lsp"}, heap);
  EXPECT_EQ(r.exitCode, 1);
  // The message goes to standard output and repeats the name as the user typed it, in lower case.
  EXPECT_EQ(r.out, "big.lsp is too large to edit\n");
}

TEST(FennquilFiles, LineFeedsNeedRoomForTheirCarriageReturns) {
  Scratch s("fq-lfsize");
  // A buffer of 11997 bytes; lines of 60 so that none is too long.
  const std::map<std::string, std::string> heap{{"BRIXEL_HEAP", "12000"}};
  std::string lines;
  // Each line is 59 characters and CR LF, 61 bytes, and 196 * 61 = 11956.
  for (int i = 0; i < 196; ++i) lines += std::string(59, 'a') + "\r\n";  // 11956 bytes
  const std::string one = lines + std::string(38, 'b') + "\n";  // 11995 bytes, one CR: 11996
  s.write("ONE.LSP", one);
  RunResult r = Edit(s, "Ctrl-F2", {"ONE.LSP"}, heap);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(s.read("ONE.LSP"), lines + std::string(38, 'b') + "\r\n" + kEof);
  // With the two carriage returns the text would need 11999 bytes, 2 more than the buffer has,
  // although the file as it stands fits exactly.
  const std::string two = lines + std::string(39, 'b') + "\n\n";  // 11997 fit, 2 CRs do not
  s.write("TWO.LSP", two);
  r = Edit(s, "Ctrl-F2", {"TWO.LSP"}, heap);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "TWO.LSP is too large to edit\n");
  // The load fails before anything is written, so the file keeps its lone line feeds.
  EXPECT_EQ(s.read("TWO.LSP"), two);
}

TEST(FennquilFiles, FatalLoadMessages) {
  Scratch s("fq-fatal");
  // A missing folder is fatal, unlike a missing file in a folder that exists, which opens as an
  // empty text.
  RunResult r = Edit(s, "Esc", {"C:\\NODIR\\FOO.LSP"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "C:\\NODIR\\FOO.LSP is an invalid pathname\n");
}

TEST(FennquilFiles, ReadOnlyFileIsShownAndSavingFailsWithoutEnding) {
  Scratch s("fq-readonly");
  s.write("RO.LSP", "(setq a 1)\r\n");
  chmod(s.path("RO.LSP").c_str(), 0444);
  // Each Space answers an error message. The final "y" answers the quit question in lower case.
  RunResult r = Edit(s, R"k(snap "x" F2 snap Space Ctrl-F2 snap Space "y" Esc snap "y")k", {"RO.LSP"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(s.read("RO.LSP"), "(setq a 1)\r\n");
  // The failed save must not leave a backup behind either.
  EXPECT_FALSE(s.exists("RO.BAK"));
  ASSERT_GE(r.screens.size(), 4u);
  EXPECT_TRUE(r.screens[0].contains("RO.LSP is read-only"));
  EXPECT_EQ(r.screens[0].lines[2].substr(0, 11), "(setq a 1) ");
  EXPECT_EQ(r.screens[1].lines[0].substr(0, 40), "Error creating RO.LSP. Press any key... ");
  EXPECT_EQ(r.screens[1].lines[1].substr(75, 4), "SAVE");  // still modified
  // Save and exit failed too: the editor goes on with the text.
  EXPECT_EQ(r.screens[2].lines[0].substr(0, 39), "Error creating RO.LSP. Press any key...");
  // "x" and "y" stand side by side, so the Spaces between them went to the messages and not into
  // the text.
  EXPECT_EQ(r.screens[3].lines[2].substr(0, 3), "xy(");
  EXPECT_TRUE(r.screens[3].contains("File modified. Quit anyway?"));
}

TEST(FennquilFiles, ReadOnlyBackupMakesTheSaveFailAndLeavesBothFiles) {
  Scratch s("fq-robak");
  s.write("FOO.LSP", "new");
  s.write("FOO.BAK", "old");
  chmod(s.path("FOO.BAK").c_str(), 0444);
  RunResult r = Edit(s, R"k("x" F2 snap Space Esc "Y")k", {"FOO.LSP"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(s.read("FOO.LSP"), "new");
  EXPECT_EQ(s.read("FOO.BAK"), "old");
  ASSERT_FALSE(r.screens.empty());
  // The message names the file that stood in the way.
  EXPECT_EQ(r.screens[0].lines[0].substr(0, 40), "Error erasing FOO.BAK. Press any key... ");
  // The exact list also shows that the failed save left no temporary file behind.
  EXPECT_EQ(s.names(), (std::vector<std::string>{"FOO.BAK", "FOO.LSP"}));
}

TEST(FennquilFiles, LoneLineFeedsAreSavedAsLineEnds) {
  Scratch s("fq-lf");
  s.write("UNIX.LSP", "(a)\n(b)\n");
  RunResult r = Edit(s, "snap Ctrl-F2", {"UNIX.LSP"});
  EXPECT_EQ(r.exitCode, 0);
  ASSERT_FALSE(r.screens.empty());
  EXPECT_EQ(r.screens[0].lines[2].substr(0, 4), "(a) ");
  EXPECT_EQ(r.screens[0].lines[3].substr(0, 4), "(b) ");
  EXPECT_EQ(s.read("UNIX.LSP"), std::string("(a)\r\n(b)\r\n") + kEof);
}

TEST(FennquilFiles, TextAfterAnEofMarkIsNoted) {
  Scratch s("fq-eof");
  // The hex escape ends at the parenthesis. A hex digit right after 1A would become part of it.
  s.write("MID.LSP", "(a)\x1A(hidden)");
  // A run of marks up to the end of the file holds no text that could be lost, so it gets no
  // warning.
  s.write("PAD.LSP", std::string("(a)") + std::string(5, kEof));
  RunResult r = Edit(s, "snap Esc", {"MID.LSP"});
  ASSERT_FALSE(r.screens.empty());
  EXPECT_EQ(r.screens[0].lines[0].substr(0, 52),
            "Text after ^Z is not shown and is dropped when saved");
  EXPECT_FALSE(r.screens[0].contains("hidden"));
  r = Edit(s, "snap Esc", {"PAD.LSP"});
  ASSERT_FALSE(r.screens.empty());
  EXPECT_EQ(r.screens[0].lines[0], std::string(80, ' '));  // padding is no text
}

TEST(FennquilFiles, EditingABackupFileSavesItInPlace) {
  Scratch s("fq-editbak");
  s.write("FOO.BAK", "abc");
  // The backup name of FOO.BAK would be FOO.BAK itself, so the save writes the file directly.
  RunResult r = Edit(s, R"k(End "d" Ctrl-F2)k", {"FOO.BAK"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(s.read("FOO.BAK"), std::string("abcd") + kEof);
}

}  // namespace
}  // namespace brixel::e2e
