/*
 * Drives the line editor, the yes/no question, the word chooser and the field editor with queued
 * keys, then checks the value, the ending key, the beeps and the cells left on the screen. Input
 * is queued before each call, and whatever a call leaves unread waits for the next one in the same
 * test. Values, tones and terminator settings carry over between the steps of a test too, so their
 * order matters.
 */
#include "kit/line_input.h"

#include "kit/windows.h"
#include "kit_fixture.h"

namespace brixel::kit {
namespace {

using LineInputTest = KitTest;

struct EditCase {
  const char* start;
  int length;
  std::vector<const char*> keys;  // key names, or "=text" typed as characters
  const char* result;
  std::size_t beeps;
};

TEST_F(LineInputTest, EditingKeys) {
  // Editing starts behind the old text in insert mode: X plus abc gives XABC, and Left then b
  // turns AC into ABC. Ins switches to overwriting, so Home, Ins, xy makes XYC of ABC. A start
  // value longer than the field is cut without a beep, while a typed character that does not fit
  // beeps.
  const EditCase cases[] = {
      {"X", 8, {"=abc", "Enter"}, "XABC", 0},
      {"HELLO", 8, {"Home", "Del", "End", "BkSp", "Enter"}, "ELL", 0},
      {"AC", 8, {"Left", "=b", "Enter"}, "ABC", 0},
      {"ABC", 8, {"Home", "Ins", "=xy", "Enter"}, "XYC", 0},
      {"ABC", 8, {"Ins", "=de", "Enter"}, "ABCDE", 0},  // overwrite at the end appends
      {"OLD TEXT", 8, {"Alt-D", "=z", "Enter"}, "Z", 0},
      {"ABC", 3, {"=d", "Enter"}, "ABC", 1},  // the field is full
      {"ABC", 8, {"F1", "Ctrl-A", "Alt-Z", "Enter"}, "ABC", 3},
      {"AB", 8, {"Home", "Right", "=-", "Enter"}, "A-B", 0},
      {"TOO LONG", 3, {"Enter"}, "TOO", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    platform::pc().tones.clear();
    for (const char* k : c.keys) {
      // The leading = is only a marker and is skipped, so "=-" types a single minus.
      if (k[0] == '=') {
        Text(k + 1);
      } else {
        Keys({k});
      }
    }
    std::string value = c.start;
    const KeyCode ending = PromptUpperLine(10, 5, c.length, "Name: ", 0, value);
    EXPECT_EQ(value, c.result);
    EXPECT_EQ(BeepCount(), c.beeps);
    EXPECT_EQ(platform::pc().tones.size(), c.beeps);  // 500 Hz for 50 ms, nothing else
    EXPECT_EQ(ending, key::Enter);
    // An empty queue shows that the prompt took every key up to Enter, and that nothing leaks into
    // the next case.
    EXPECT_TRUE(backend->events.empty());
  }
}

TEST_F(LineInputTest, EscKeepsTheValueAndTerminatorsEnd) {
  std::string value = "OLD";
  Text("new");
  Keys({"Esc"});
  EXPECT_EQ(PromptUpperLine(1, 1, 10, "", 0, value), key::Esc);
  EXPECT_EQ(value, "OLD");

  // The left button ends the input by default ...
  platform::pc().mouse.present = true;
  // The field starts with OLD from the step above, so three BkSp empty it before x is typed.
  // Getting X back shows that the button accepts the edit, where Esc threw it away.
  Keys({"BkSp", "BkSp", "BkSp"});
  Text("x");
  MousePress(platform::MouseButton::Left);
  EXPECT_EQ(PromptUpperLine(1, 1, 10, "", 0, value), key::LeftButton);
  EXPECT_EQ(value, "X");

  // ... a key the program adds ends it too, and an unlisted one beeps.
  kit().lineInputTerminators = KeySet{key::Enter, key::LeftButton, key::Tab};
  // PromptLine keeps the case as typed, so y behind the earlier X gives Xy. F2 is not in the set
  // and makes the one beep of the whole test, as the tones are not cleared between steps.
  Text("y");
  Keys({"F2", "Tab"});
  EXPECT_EQ(PromptLine(1, 1, 10, "", 0, value), key::Tab);
  EXPECT_EQ(value, "Xy");
  EXPECT_EQ(BeepCount(), 1u);
}

TEST_F(LineInputTest, FramedPromptAroundPromptAndField) {
  std::string value = "AB";
  Keys({"Enter"});
  // The prompt's 6 characters fill columns 10 to 15 and the field's 8 fill 16 to 23; the frame
  // lies one cell outside them.
  PromptUpperLine(10, 5, 8, "Name: ", 1, value);
  // Box from column 9 to 24, rows 4 to 6; prompt at 10, field at 16.
  EXPECT_EQ(At(9, 4).ch, 218);
  EXPECT_EQ(At(24, 4).ch, 191);
  EXPECT_EQ(At(9, 6).ch, 192);
  EXPECT_EQ(At(24, 6).ch, 217);
  EXPECT_EQ(At(9, 5).ch, 179);
  EXPECT_EQ(At(24, 5).ch, 179);
  EXPECT_EQ(Row(5, 10, 23), "Name: AB      ");
  // An attribute holds the background in its high four bits and the foreground in the low four:
  // 0x70 is black on light grey for the field, 0x1E yellow on blue for the prompt.
  EXPECT_EQ(At(16, 5).attr, 0x70);
  EXPECT_EQ(At(10, 5).attr, 0x1E);
  EXPECT_EQ(At(9, 4).attr, 0x1F);
}

TEST_F(LineInputTest, CaretPromptGoesIntoTheTopBorder) {
  std::string name = "*.DWG";
  // Alt-D empties the field first; without it the typed mask would be added behind *.DWG.
  Keys({"Alt-D"});
  Text("a*.bak");
  Keys({"Enter"});
  PromptUpperLine(2, 5, 12, "^  New File Mask ", 2, name);
  EXPECT_EQ(name, "A*.BAK");
  // With ^ the frame's corner is at the given column 2 itself, not one to the left as with a plain
  // prompt. The prompt uses no cells of the input row, so the field starts right behind the border
  // at column 3.
  EXPECT_EQ(At(2, 4).ch, 201);
  EXPECT_EQ(Row(4, 3, 18), "  New File Mask ");
  EXPECT_EQ(Row(5, 3, 8), "A*.BAK");
  EXPECT_EQ(At(2, 5).ch, 186);
  EXPECT_EQ(Row(5).find('^'), std::string::npos);
  EXPECT_EQ(Row(4).find('^'), std::string::npos);
}

TEST_F(LineInputTest, FrameMovesToStayOnTheScreen) {
  std::string value;
  Keys({"Enter"});
  PromptUpperLine(70, 10, 10, "Path: ", 1, value);  // would end at column 86
  // The overrun is 86 - 80 = 6 columns, so frame, prompt and field all shift left by six: 69 to
  // 63, 70 to 64 and 76 to 70.
  EXPECT_EQ(At(63, 9).ch, 218);
  EXPECT_EQ(At(80, 9).ch, 191);
  EXPECT_EQ(Row(10, 64, 69), "Path: ");
  EXPECT_EQ(At(70, 10).attr, 0x70);

  Keys({"Enter"});
  PromptUpperLine(1, 2, 8, "C:\\WORK\\", 2, value);  // its left border would be column 0
  EXPECT_EQ(At(1, 1).ch, 201);
  EXPECT_EQ(Row(2, 2, 9), "C:\\WORK\\");
}

TEST_F(LineInputTest, CursorIsRestoredAndThePromptStays) {
  PlaceCursor(33, 20);
  HideCursor();
  std::string value;
  Text("q");
  Keys({"Enter"});
  PromptLine(5, 10, 4, "? ", 0, value);
  EXPECT_EQ(value, "q");
  EXPECT_EQ(ReadCursor(), (CursorState{33, 20, {14, 0}}));
  EXPECT_EQ(Row(10, 5, 7), "? q");
}

TEST_F(LineInputTest, ReadYesNo) {
  struct YesNoCase {
    bool start;
    std::vector<const char*> keys;
    bool answer;
    std::size_t beeps;
    std::size_t left;  // events left unread
  };
  // y, Y and n answer at once, which is why an Enter behind them is still queued. Enter and Esc
  // both keep the start value and differ only in the key returned. In the last case x, F1 and Del
  // beep once each and the question waits on for n.
  const YesNoCase cases[] = {
      {true, {"=n", "Enter"}, false, 0, 1},
      {false, {"=Y", "Enter"}, true, 0, 1},
      {false, {"=y"}, true, 0, 0},
      {true, {"Enter"}, true, 0, 0},
      {true, {"Esc"}, true, 0, 0},
      {false, {"Esc"}, false, 0, 0},
      {true, {"=x", "F1", "Del", "=n"}, false, 3, 0},
  };
  for (const auto& c : cases) {
    platform::pc().tones.clear();
    backend->events.clear();
    for (const char* k : c.keys) {
      if (k[0] == '=') {
        Text(k + 1);
      } else {
        Keys({k});
      }
    }
    bool answer = c.start;
    const KeyCode ending = ReadYesNo(24, 12, "Save Current Drawing? ", 1, answer);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(ending == key::Esc, std::string_view(c.keys.back()) == "Esc");
    EXPECT_EQ(BeepCount(), c.beeps);
    EXPECT_EQ(backend->events.size(), c.left);
  }
  // The screen still shows the last case: 22 prompt characters from column 24 put the answer at 46
  // and the right border at 47.
  EXPECT_EQ(Row(12, 24, 46), "Save Current Drawing? N");
  EXPECT_EQ(At(23, 11).ch, 218);
  EXPECT_EQ(At(47, 13).ch, 217);
}

TEST_F(LineInputTest, ChooseWordStackedAndInARow) {
  int choice = 1;
  Keys({"Down", "Enter"});
  // The ^ stacks the words under the first one, which starts at 25 + 11 = 36, behind the prompt.
  // Without it they stand in one row, and an underscore in a word is shown as a blank.
  EXPECT_EQ(ChooseWord(25, 10, "Print to:  ", "^DISK PRINTER ABORT", choice), 2);
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(Row(10, 25, 39), "Print to:  DISK");
  EXPECT_EQ(Row(11, 36, 42), "PRINTER");
  EXPECT_EQ(Row(12, 36, 40), "ABORT");
  EXPECT_EQ(At(36, 11).attr, 0x70);  // the word taken is highlighted
  EXPECT_EQ(At(36, 10).attr, 0x07);

  choice = 9;  // out of range: the first word; Esc takes it too
  Keys({"Esc"});
  EXPECT_EQ(ChooseWord(25, 10, "Print :  ", "^Group_Files All_Files ABORT", choice), 1);
  EXPECT_EQ(Row(10, 34, 44), "Group Files");

  choice = 3;
  platform::pc().mouse.present = true;
  // End comes last, so the result is word 3 whatever the moves before it did at the ends of the
  // row.
  Keys({"Down", "Up", "Up", "Home", "End"});
  MousePress(platform::MouseButton::Left);
  EXPECT_EQ(ChooseWord(1, 1, "Go: ", "ONE TWO THREE", choice), 3);
  EXPECT_EQ(Row(1, 1, 17), "Go: ONE TWO THREE");
}

TEST_F(LineInputTest, EditFieldText) {
  std::string value(40, 'a');
  // Starts as neither 0 nor 1, so the check below proves that the call sets it.
  int escaped = 7;
  Text("x");
  Keys({"Enter"});
  EditFieldText({22, 5}, 40, {Colour::Black, Colour::LightGrey}, value, escaped);
  EXPECT_EQ(value, std::string(40, 'a'));  // a 41st character is not taken
  EXPECT_EQ(escaped, 0);
  EXPECT_EQ(BeepCount(), 1u);

  value = "Keep";
  Keys({"BkSp"});
  Text("EP!");
  Keys({"Esc"});
  EditFieldText({22, 5}, 40, {Colour::Black, Colour::LightGrey}, value, escaped);
  EXPECT_EQ(value, "Keep");
  EXPECT_EQ(escaped, 1);

  Keys({"End"});
  Text(" it");
  Keys({"Enter"});
  EditFieldText({22, 5}, 40, {Colour::Black, Colour::LightGrey}, value, escaped);
  EXPECT_EQ(value, "Keep it");
  EXPECT_EQ(escaped, 0);
  // The field is padded with blanks to its full 40 columns, 7 + 33, so nothing of the longer text
  // drawn there before remains.
  EXPECT_EQ(Row(5, 22, 61), "Keep it" + std::string(33, ' '));
  EXPECT_EQ(At(22, 5).attr, 0x70);
}

}  // namespace
}  // namespace brixel::kit
