/*
 * Pins down how DOS text attribute bytes become the SGR sequences an ANSI terminal understands.
 * Tables pair an attribute, a video mode and a colour depth with the exact bytes expected, first
 * for a whole sequence and then for the change from one look to another. A sweep over the 256
 * attributes ties the two together: a change from an unknown look has to equal the whole sequence.
 * The other tests cover which blanks look alike and which words select true colour.
 */
#include "platform/terminal_colours.h"

#include <gtest/gtest.h>

namespace brixel::platform {
namespace {

TEST(TerminalColours, BiosOrderBecomesAnsiOrder) {
  // The two orders swap the red and blue bits and keep green and intensity: BIOS 1 (blue) is ANSI
  // 4, and BIOS 9, the same with intensity, is 12.
  constexpr int kAnsi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int bios = 0; bios < 16; ++bios) EXPECT_EQ(BiosToAnsi(bios), kAnsi[bios]) << bios;
}

// 0x1E splits into background 1 and foreground 14; these map to ANSI 4 and 11, hence 44 and 93 (90
// + 11 - 8). In 0x9F the top bit means blink, so only 1 is left as the background.
TEST(TerminalColours, AttributesAsSgr) {
  struct Case {
    std::uint8_t attr;
    VideoMode mode;
    ColourDepth depth;
    const char* sgr;
  };
  using V = VideoMode;
  using D = ColourDepth;
  const Case kCases[] = {
      {0x07, V::Colour, D::Ansi16, "\x1b[0;37;40m"},
      {0x1E, V::Colour, D::Ansi16, "\x1b[0;93;44m"},    // yellow on blue
      {0x4F, V::Colour, D::Ansi16, "\x1b[0;97;41m"},    // white on red
      {0x06, V::Colour, D::Ansi16, "\x1b[0;33;40m"},    // brown
      {0x38, V::Colour, D::Ansi16, "\x1b[0;90;46m"},    // dark grey on cyan
      {0x9F, V::Colour, D::Ansi16, "\x1b[0;5;97;44m"},  // background 8+ blinks
      {0x06, V::Colour, D::TrueColour, "\x1b[0;38;2;170;85;0;48;2;0;0;0m"},
      {0xCE, V::Colour, D::TrueColour, "\x1b[0;5;38;2;255;255;85;48;2;170;0;0m"},
      {0x70, V::BlackWhite, D::Ansi16, "\x1b[0;30;47m"},
      // The monochrome adapter: underline, intense, reverse, blink; no colours.
      {0x07, V::Mono, D::Ansi16, "\x1b[0m"},
      {0x01, V::Mono, D::Ansi16, "\x1b[0;4m"},
      {0x09, V::Mono, D::Ansi16, "\x1b[0;1;4m"},
      {0x0F, V::Mono, D::TrueColour, "\x1b[0;1m"},
      {0x70, V::Mono, D::Ansi16, "\x1b[0;7m"},
      {0xF0, V::Mono, D::Ansi16, "\x1b[0;5;7m"},
      {0x87, V::Mono, D::Ansi16, "\x1b[0;5m"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(SgrFor(c.attr, c.mode, c.depth), c.sgr)
        << "attribute " << int{c.attr} << " mode " << int(c.mode);
  }
  EXPECT_TRUE(MonoInvisible(0x00));
  // Blink and intensity do not make text visible: 0x88 still has zero in the low three bits of
  // both halves.
  EXPECT_TRUE(MonoInvisible(0x88));
  EXPECT_FALSE(MonoInvisible(0x70));
}

// Where two routes lead to a look, the shorter is expected: from 0x70 to 0x01, 0;4 makes six bytes
// and 4;27 seven.
TEST(TerminalColours, AChangeOfLookSendsOnlyWhatDiffers) {
  using V = VideoMode;
  using D = ColourDepth;
  struct Case {
    std::uint8_t from, to;
    V mode;
    D depth;
    const char* sgr;
  };
  const Case kCases[] = {
      {0x07, 0x07, V::Colour, D::Ansi16, ""},
      {0x07, 0x0F, V::Colour, D::Ansi16, "\x1b[97m"},     // foreground only
      {0x07, 0x17, V::Colour, D::Ansi16, "\x1b[44m"},     // background only
      {0x07, 0x1E, V::Colour, D::Ansi16, "\x1b[93;44m"},  // both
      {0x9F, 0x1F, V::Colour, D::Ansi16, "\x1b[25m"},     // blink off
      {0x07, 0x8F, V::Colour, D::Ansi16, "\x1b[5;97m"},
      {0x07, 0x0E, V::Colour, D::TrueColour, "\x1b[38;2;255;255;85m"},
      {0x01, 0x09, V::Mono, D::Ansi16, "\x1b[1m"},
      {0x89, 0x07, V::Mono, D::Ansi16, "\x1b[m"},  // a reset is shorter than 22;24;25
      {0x07, 0x70, V::Mono, D::Ansi16, "\x1b[7m"},
      {0x70, 0x01, V::Mono, D::Ansi16, "\x1b[0;4m"},  // shorter than 4;27
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(SgrChange(LookFor(c.from, c.mode), LookFor(c.to, c.mode), c.depth), c.sgr)
        << int{c.from} << " -> " << int{c.to};
  }
  // From an unknown state the change is the whole sequence.
  for (V mode : {V::Colour, V::Mono, V::BlackWhite}) {
    for (D depth : {D::Ansi16, D::TrueColour}) {
      for (int attr = 0; attr < 256; ++attr) {
        auto a = static_cast<std::uint8_t>(attr);
        std::string full = SgrFor(a, mode, depth);
        // SgrFor spells a bare reset with its 0, SgrChange without; both mean the same to a
        // terminal.
        if (full == "\x1b[0m") full = "\x1b[m";
        ASSERT_EQ(SgrChange(std::nullopt, LookFor(a, mode), depth), full) << attr;
      }
    }
  }
}

TEST(TerminalColours, BlanksDifferOnlyByWhatColoursTheirBackground) {
  using V = VideoMode;
  // 0x1E and 0x97 share background 1; foreground and blink cannot be seen on a space.
  EXPECT_EQ(BlankLook(LookFor(0x1E, V::Colour)), BlankLook(LookFor(0x97, V::Colour)));
  EXPECT_NE(BlankLook(LookFor(0x1E, V::Colour)), BlankLook(LookFor(0x2E, V::Colour)));
  EXPECT_EQ(BlankLook(LookFor(0x0F, V::Mono)), BlankLook(LookFor(0x87, V::Mono)));
  EXPECT_NE(BlankLook(LookFor(0x07, V::Mono)), BlankLook(LookFor(0x01, V::Mono)));  // underline
  EXPECT_TRUE(ErasesAs(BlankLook(LookFor(0x4F, V::Colour))));
  // An erase paints a background but no reverse or underline, so these two blanks have to be
  // written as spaces.
  EXPECT_FALSE(ErasesAs(BlankLook(LookFor(0x70, V::Mono))));
  EXPECT_FALSE(ErasesAs(BlankLook(LookFor(0x01, V::Mono))));
}

TEST(TerminalColours, TrueColourOnlyWhenTheTerminalSaysSo) {
  EXPECT_EQ(ColourDepthFor("truecolor"), ColourDepth::TrueColour);
  EXPECT_EQ(ColourDepthFor("24bit"), ColourDepth::TrueColour);
  EXPECT_EQ(ColourDepthFor(""), ColourDepth::Ansi16);
  EXPECT_EQ(ColourDepthFor("yes"), ColourDepth::Ansi16);
}

}  // namespace
}  // namespace brixel::platform
