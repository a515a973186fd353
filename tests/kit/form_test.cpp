/*
 * Drives data entry forms with queued keys and checks the screen, the bound variables, the tones
 * and the heap. A form is built in a fixed order: Create_Fields makes room, Add_Field places and
 * links a field, a bind call attaches its variable and picture, and RunForm then edits until a key
 * such as F10 or Esc ends it. Edits stay in the field until the cursor leaves it or F10 stores
 * them, so the tests compare variables as well as screen cells. Misuse ends the program through
 * ProgramExit, which the tests catch.
 */
#include "kit/form.h"

#include "kit/screen_write.h"
#include "kit/windows.h"
#include "kit_fixture.h"
#include "platform/runtime.h"

namespace brixel::kit {
namespace {

// Shown in input positions that hold no text. The cast is needed where char is signed, as 250 lies
// beyond its range.
constexpr char kFill = static_cast<char>(250);
// The colours of the field that holds the cursor; the next constant is for the other fields.
constexpr Attr kCurrent = MakeAttr(15, 1);
constexpr Attr kOther = MakeAttr(1, 7);

std::string Fill(int n) {
  return std::string(static_cast<std::size_t>(n), kFill);
}

TEST(FieldPicture, PositionsTakeTheirCharacters) {
  struct Case {
    char position;
    const char* taken;  // input -> what is stored, pairwise
    const char* refused;
  };
  const Case cases[] = {
      {'*', "aaZZ  ~~!!", "\x7f"},    {'!', "aAbBzZ1199", ""}, {'#', "0099--..EEee", "aA+ x"},
      {'@', "aaZZ  ,,..::;;", "1-!"}, {'X', "", "Xa1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    // Steps through the pairs: for '!' the string starts with aA, so a typed a is stored as A. The
    // 'X' row has no pairs, since X is no input position and takes nothing.
    for (const char* t = c.taken; *t; t += 2) EXPECT_EQ(AcceptedChar(c.position, t[0]), t[1]);
    for (const char* r = c.refused; *r; ++r) EXPECT_FALSE(AcceptedChar(c.position, *r)) << *r;
  }
}

TEST(FieldPicture, TextStandsRightAlignedAroundLiterals) {
  // Four input positions with a literal at offset 2, which takes up width but no text.
  const FieldPicture p("##/##");
  EXPECT_EQ(p.capacity(), 4);
  EXPECT_EQ(p.render("", kFill), Fill(2) + "/" + Fill(2));
  // Three characters in four positions leave one fill at the left; the literal stays put, so 123
  // is split as 1 and 23.
  EXPECT_EQ(p.render("123", kFill), Fill(1) + "1/23");
  // Text beyond the capacity loses its end, not its beginning.
  EXPECT_EQ(p.render("123456", kFill), "12/34");
  // The arguments are the index in the text and the text's length. With length 3 the text starts
  // at input position 1, so index 1 falls on position 2, which is offset 3 because the slash holds
  // offset 2. Index 3 is past the text and is held at the last position.
  EXPECT_EQ(p.cursorOffset(3, 3), 4);  // at the end: the last input position
  EXPECT_EQ(p.cursorOffset(0, 3), 1);  // on the first character, past the fill
  EXPECT_EQ(p.cursorOffset(1, 3), 3);  // the literal is passed over
}

class FormTest : public KitTest {
 protected:
  // Releases tables a test leaves standing, such as the one the heap test makes last.
  void TearDown() override { FreeTables(); }

  // Three fields on row 5 at columns 10, 30, 50, linked in a ring both ways.
  void ThreeFields(std::string& a, std::string& b, std::string& c, const char* picture = "*****") {
    // Has to come first: Add_Field without fields ends the program with Error 5.
    Create_Fields(3);
    for (int id = 1; id <= 3; ++id) {
      // Field 1 gets the links {3, 2, 3, 2} and field 3 gets {2, 1, 2, 1}, so both pairs of
      // directions go round the same ring.
      Add_Field(
          id,
          {id == 1 ? 3 : id - 1, id == 3 ? 1 : id + 1, id == 1 ? 3 : id - 1, id == 3 ? 1 : id + 1},
          {10 + 20 * (id - 1), 5});
    }
    BindStringField(1, a, picture);
    BindStringField(2, b, picture);
    BindStringField(3, c, picture);
  }
  std::size_t FormBeeps() const {
    std::size_t n = 0;
    // Counts only the form's own beep, told by its pitch and length; other tones are left out.
    for (const auto& t : platform::pc().tones) n += (t.hz == 750 && t.ms == 150) ? 1 : 0;
    return n;
  }
  // Runs the form until the queued keys run out, to look at it while it waits.
  void WaitsHere(int startId = 1) {
    // A wait with no key left ends the program with code 125, which arrives here as an exception.
    // The screen can then be read as it stood at that wait.
    try {
      RunForm(startId);
      ADD_FAILURE() << "the form ended before the keys ran out";
    } catch (const platform::ProgramExit& e) {
      EXPECT_EQ(e.code, 125);
    }
  }
  // Three notations: "=abc" types the text abc, "@right" presses the right mouse button, and other
  // entries are key names.
  void Script(const std::vector<const char*>& keys) {
    for (const char* k : keys) {
      if (k[0] == '=') {
        Text(k + 1);
      } else if (std::string_view(k) == "@right") {
        // The press needs a mouse that is present, so it is switched on first.
        platform::pc().mouse.present = true;
        MousePress(platform::MouseButton::Right);
      } else {
        Keys({k});
      }
    }
  }
};

TEST_F(FormTest, ShowsFieldsRightAlignedWithTheCursorAtTheLastPosition) {
  std::string a = "AB", b = "XYZ", c;
  ThreeFields(a, b, c);
  Text("C");
  WaitsHere();
  EXPECT_EQ(Row(5, 10, 14), Fill(2) + "ABC");  // typed at the end, the text grows leftwards
  EXPECT_EQ(Row(5, 30, 34), Fill(2) + "XYZ");
  EXPECT_EQ(Row(5, 50, 54), Fill(5));
  EXPECT_EQ(At(10, 5).attr, kCurrent);
  EXPECT_EQ(At(30, 5).attr, kOther);
  EXPECT_EQ(At(54, 5).attr, kOther);
  const auto& screen = platform::pc().screen;
  EXPECT_EQ(screen.cursorColumn, 14);
  EXPECT_EQ(screen.cursorRow, 5);
  EXPECT_EQ(screen.cursor, screen.normalCursor());  // insert mode: underline
  EXPECT_EQ(a, "AB");                               // not stored while the cursor is in the field

  // A fresh toolkit drops the unfinished form and starts in insert mode again, so one Ins is
  // enough to reach overwrite and its other cursor shape.
  toolkit.emplace();
  ThreeFields(a, b, c);
  Keys({"Ins"});
  WaitsHere();
  EXPECT_FALSE(platform::pc().screen.cursor == platform::pc().screen.normalCursor());
}

TEST_F(FormTest, EditingKeys) {
  struct Case {
    const char* start;
    const char* picture;
    std::vector<const char*> keys;
    const char* result;
    std::size_t beeps;
  };
  // Beeps count refused keys. ABCD with xyz typed in overwrite mode at the end has one free
  // position: x fills it, y and z beep, which makes 2. In "###" the a is refused and E finds the
  // field full, again 2.
  const Case cases[] = {
      {"", "*****", {"=abc"}, "abc", 0},
      {"ABCD", "*****", {"BkSp", "BkSp"}, "AB", 0},
      {"ABCD", "*****", {"Home", "Del", "Right", "Del"}, "BD", 0},
      {"ABCD", "*****", {"Left", "Left", "=x"}, "ABxCD", 0},
      {"ABCD", "*****", {"Home", "Ins", "=xy"}, "xyCD", 0},
      {"ABCD", "*****", {"Ins", "=xyz"}, "ABCDx", 2},  // overwrite at the end appends
      {"ABCD", "*****", {"Home", "End", "=e"}, "ABCDe", 0},
      {"OLD", "*****", {"Alt-D", "=n"}, "n", 0},
      {"", "!!!", {"=ab1c"}, "AB1", 1},
      {"", "###", {"=1a-", "=.", "=E"}, "1-.", 2},
      {"", "@@@", {"=a1 ,"}, "a ,", 1},
      {"A", "!", {"=b", "=c"}, "C", 0},  // one position: the new character replaces the old
      {"AB", "**", {"F5", "PgDn", "Alt-X", "Ctrl-A"}, "AB", 4},
      {"TOO LONG", "***", {}, "TOO", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " / " + c.picture);
    toolkit.emplace();
    // Tones outlast the toolkit, so those of the row before would otherwise be counted here.
    platform::pc().tones.clear();
    std::string v = c.start;
    Create_Fields(1);
    // With a single field, the four links point back to the field itself, since a link has to name
    // an existing field.
    Add_Field(1, {1, 1, 1, 1}, {5, 3});
    BindStringField(1, v, c.picture);
    Script(c.keys);
    Keys({"F10"});
    RunForm(1);
    EXPECT_EQ(v, c.result);
    EXPECT_EQ(FormBeeps(), c.beeps);
    // The total equals the count of form beeps, so no other sound was made.
    EXPECT_EQ(platform::pc().tones.size(), c.beeps);
    // An empty queue shows that F10 ended the form and not an earlier key, which would have left
    // the rest unread.
    EXPECT_TRUE(backend->events.empty());
  }
}

TEST_F(FormTest, MovingStoresTheFieldLeftAndEscDropsOnlyTheCurrentOne) {
  struct Case {
    std::vector<const char*> keys;
    const char* a;
    const char* b;
    const char* c;
  };
  // In the first row Tab and Enter store a1 and b2 on leaving, while Esc drops the 3 just typed,
  // so c stays as it was. In the last row three Tabs go round the ring back to field 1, where 9
  // joins the stored a1. The right mouse button acts like Esc.
  const Case cases[] = {
      {{"=1", "Tab", "=2", "Enter", "=3", "Esc"}, "a1", "b2", "c"},
      {{"=1", "Down", "=2", "F10"}, "a1", "b2", "c"},
      {{"Shift-Tab", "=3", "Up", "=2", "Up", "=1", "Esc"}, "a", "b2", "c3"},
      {{"Ctrl-Right", "=2", "Ctrl-Left", "=1", "@right"}, "a", "b2", "c"},
      {{"=1", "Tab", "Tab", "Tab", "=9", "F10"}, "a19", "b", "c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.size());
    toolkit.emplace();
    std::string a = "a", b = "b", cc = "c";
    ThreeFields(a, b, cc);
    Script(c.keys);
    RunForm(1);
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(b, c.b);
    EXPECT_EQ(cc, c.c);
    EXPECT_TRUE(backend->events.empty());
  }
}

TEST_F(FormTest, StartsInTheFieldAskedForOrTheFirst) {
  std::string a, b, c;
  ThreeFields(a, b, c);
  Text("x");
  Keys({"F10"});
  RunForm(2);
  EXPECT_EQ(b, "x");
  Text("y");
  Keys({"F10"});
  // There is no field 7, and that is no error here: editing starts in field 1.
  RunForm(7);
  EXPECT_EQ(a, "y");
}

TEST_F(FormTest, AltEAsksOnRow24AndOnlyYesErasesEveryField) {
  std::string a = "a", b = "b", c = "c";
  ThreeFields(a, b, c);
  // Gives row 24 known content, so that the loop below can tell whether the question puts back
  // what it covered.
  PutText(1, 24, {Colour::LightGrey, Colour::Black}, "row 24 before");
  Keys({"Tab", "Alt-E"});
  WaitsHere();
  // The question takes 39 columns, 21 to 59, which centres it on an 80 column row.
  EXPECT_EQ(Row(24, 21, 59), std::string(kEraseAllQuestion));
  EXPECT_EQ(At(21, 24).attr, MakeAttr(14, 4));
  EXPECT_EQ(FormBeeps(), 1u);

  for (const char* no : {"=n", "Esc", "Enter"}) {
    toolkit.emplace();
    ThreeFields(a, b, c);
    Script({"Tab", "=2", "Alt-E", no});
    Keys({"F10"});
    RunForm(1);
    EXPECT_EQ(a, "a") << no;
    EXPECT_EQ(b, "b2") << no;  // the field in hand is still stored by F10
    EXPECT_EQ(c, "c") << no;
    EXPECT_EQ(Row(24, 1, 13), "row 24 before");
    // F10 stored b2, so the start value is put back; otherwise the next round would end with b22.
    b = "b";
  }

  toolkit.emplace();
  ThreeFields(a, b, c);
  Keys({"Tab", "Alt-E"});
  // The y answers the question without Enter. The 1 that follows lands in field 1, although the
  // cursor stood in field 2 when Alt-E was pressed.
  Text("y");
  Text("1");
  Keys({"F10"});
  RunForm(1);
  EXPECT_EQ(a, "1");  // field 1 is current after the erase
  EXPECT_EQ(b, "");
  EXPECT_EQ(c, "");
}

TEST_F(FormTest, BindsFixedLengthTexts) {
  PString<5> name = "AB";
  Create_Fields(1);
  Add_Field(1, {1, 1, 1, 1}, {1, 1});
  BindStringField(1, name, "*****");
  // Two of the five positions are taken, so C, D and E fit and the last two characters are
  // refused.
  Text("CDEFG");
  Keys({"F10"});
  RunForm(1);
  EXPECT_EQ(name, "ABCDE");
}

TEST_F(FormTest, DisposeAndFreeGiveTheHeapBack) {
  const std::size_t before = platform::pc().heap.used();
  Create_Tables(2);
  Create_Fields(10);
  // Both tables and fields are charged to the heap, by fixed sizes and not by the length of any
  // text.
  EXPECT_EQ(platform::pc().heap.used(), before + 2 * kFormTableBytes + 10 * kFormFieldBytes);
  Dispose_fields();
  EXPECT_EQ(platform::pc().heap.used(), before + 2 * kFormTableBytes);
  Create_Fields(4);  // fields again after Dispose_fields
  FreeTables();
  EXPECT_EQ(platform::pc().heap.used(), before);
  // Create_Tables is not needed beforehand: with none left, one table appears on its own.
  Create_Fields(1);  // makes a table of its own when none is left
  EXPECT_EQ(forms().tables.size(), 1u);
}

TEST_F(FormTest, MisuseAndShortHeapEndTheProgramWithCode10AfterAKey) {
  std::string v;
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* text;
  };
  // The range cases stand just outside their limits: id 3 of 2 fields, id 0, column 81, row 26 and
  // a link to field 3 of 2. Each row fixes the number of the message, so one kind of misuse cannot
  // pass for another.
  const Case cases[] = {
      {"no fields",
       [] {
         Add_Field(1, {1, 1, 1, 1}, {1, 1});
       },
       "Error 5 : "},
      {"run without fields", [] { RunForm(1); }, "Error 5 : "},
      {"dispose without fields",
       [] {
         Create_Tables(1);
         Dispose_fields();
       },
       "Error 5 : "},
      {"field count 0", [] { Create_Fields(0); }, "Error 3 : "},
      {"field count too large", [] { Create_Fields(kMaxFormFields + 1); }, "Error 3 : "},
      {"fields twice",
       [] {
         // The second call meets fields that were never disposed of, which is refused instead of
         // replacing them.
         Create_Fields(2);
         Create_Fields(2);
       },
       "Error 4 : "},
      {"id out of range",
       [] {
         Create_Fields(2);
         Add_Field(3, {1, 1, 1, 1}, {1, 1});
       },
       "Error 6 : "},
      {"bind out of range",
       [&v] {
         Create_Fields(2);
         BindStringField(0, v, "*");
       },
       "Error 6 : "},
      {"column 81",
       [] {
         Create_Fields(1);
         Add_Field(1, {1, 1, 1, 1}, {81, 1});
       },
       "Error 7 : "},
      {"row 26",
       [] {
         Create_Fields(1);
         Add_Field(1, {1, 1, 1, 1}, {1, 26});
       },
       "Error 7 : "},
      {"link to no field",
       [] {
         Create_Fields(2);
         Add_Field(1, {1, 3, 1, 1}, {1, 1});
       },
       "Error 8 : "},
      {"field without a variable",
       [] {
         Create_Fields(1);
         Add_Field(1, {1, 1, 1, 1}, {1, 1});
         RunForm(1);
       },
       "Error 9 : "},
      {"short heap",
       [] {
         // The budget covers the table and 100 bytes more. Once the table is made, 100 are left,
         // while ten fields ask for 1200, and these are the two figures in the message.
         platform::pc().heap.setBudget(platform::pc().heap.used() + kFormTableBytes + 100);
         Create_Fields(10);
       },
       "Error 2 : Insufficient Memory on Heap. Available 100. Required 1200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    toolkit.emplace();
    // A new backend for each row, so that keys and screens left from the row before play no part.
    backend = &testing::UseFakeBackend();
    // The error message waits for a key before the program ends. Without one queued, the wait
    // itself would end the program with the code for an empty queue.
    Keys({"Space"});
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const platform::ProgramExit& e) {
      EXPECT_EQ(e.code, kFormExitCode);
      // Searching backwards from position 0 can match only at the start, so this is a test for a
      // prefix.
      EXPECT_EQ(e.lastWords.rfind(c.text, 0), 0u) << e.lastWords;
      EXPECT_EQ(Row(12, 1, static_cast<int>(std::string_view(c.text).size())), c.text);
      EXPECT_EQ(At(1, 12).attr, MakeAttr(0, 7));
      EXPECT_TRUE(backend->events.empty()) << "the key is taken before the end";
    }
  }
}

}  // namespace
}  // namespace brixel::kit
