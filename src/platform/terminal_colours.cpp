/*
 * Turns PC attribute bytes into SGR escape sequences by two routes. SgrFor goes straight from the
 * byte to a complete sequence that begins with a reset. LookFor instead reduces the byte to a
 * Look, which BlankLook may simplify for blanks, and SgrChange compares two Looks to write a short
 * update. No state is kept here, so the `from` given to SgrChange must match what the terminal
 * really has set.
 */
#include "platform/terminal_colours.h"

namespace brixel::platform {
namespace {

// The separator comes first, so `out` must already hold a parameter, such as the 0 of "\x1b[0".
void AppendNumber(std::string& out, int n) {
  out += ';';
  out += std::to_string(n);
}

void AppendRgb(std::string& out, int selector, const Rgb& c) {
  AppendNumber(out, selector);
  AppendNumber(out, 2);
  AppendNumber(out, c.r);
  AppendNumber(out, c.g);
  AppendNumber(out, c.b);
}

// The MDA knows no colours: fg 1 underlines, 70h reverses, bit 3 is intense, bit 7 blinks;
// the terminal's own foreground and background stand for green (or amber) and black.
std::string MonoSgr(std::uint8_t attr) {
  std::string out = "\x1b[0";
  // The mask leaves out bits 3 and 7, so 78h and F0h reverse as well.
  bool reverse = (attr & 0x77) == 0x70;
  if (attr & 0x08) out += ";1";
  if (!reverse && (attr & 0x07) == 0x01) out += ";4";
  if (attr & 0x80) out += ";5";
  if (reverse) out += ";7";
  out += 'm';
  return out;
}

// SGR parameters of a look's parts.
struct FlagCode {
  std::uint8_t flag;
  int on;
  int off;
};
constexpr std::array<FlagCode, 4> kFlagCodes{{
    {lookflag::Bold, 1, 22},
    {lookflag::Underline, 4, 24},
    {lookflag::Blink, 5, 25},
    {lookflag::Reverse, 7, 27},
}};

void AppendParam(std::string& out, const std::string& p) {
  if (!out.empty()) out += ';';
  out += p;
}

std::string ColourParam(int colour, bool background, ColourDepth depth) {
  // Negative colours must leave here, before one can index the palette; the -2 of BlankLook also
  // gives 39.
  if (colour < 0) return background ? "49" : "39";
  if (depth == ColourDepth::TrueColour) {
    const Rgb& c = kVgaPalette[static_cast<std::size_t>(colour)];
    return std::string(background ? "48;2;" : "38;2;") + std::to_string(c.r) + ";" +
           std::to_string(c.g) + ";" + std::to_string(c.b);
  }
  // BIOS 9 becomes ANSI 12, hence 94 as a foreground and 104 as a background.
  int ansi = BiosToAnsi(colour);
  int base = ansi >= 8 ? (background ? 100 : 90) + ansi - 8 : (background ? 40 : 30) + ansi;
  return std::to_string(base);
}

// The parameters that set `to` over `from`.
std::string Params(const Look& from, const Look& to, ColourDepth depth) {
  std::string p;
  for (const FlagCode& f : kFlagCodes) {
    bool was = (from.flags & f.flag) != 0;
    bool is = (to.flags & f.flag) != 0;
    if (was != is) AppendParam(p, std::to_string(is ? f.on : f.off));
  }
  if (from.fg != to.fg) AppendParam(p, ColourParam(to.fg, false, depth));
  if (from.bg != to.bg) AppendParam(p, ColourParam(to.bg, true, depth));
  return p;
}

}  // namespace

// In Mono both colours stay -1 and only flags vary. Otherwise 9Eh gives blink, fg 14 and bg 1.
Look LookFor(std::uint8_t attr, VideoMode mode) {
  Look l;
  if (mode == VideoMode::Mono) {
    bool reverse = (attr & 0x77) == 0x70;
    if (attr & 0x08) l.flags |= lookflag::Bold;
    if (!reverse && (attr & 0x07) == 0x01) l.flags |= lookflag::Underline;
    if (attr & 0x80) l.flags |= lookflag::Blink;
    if (reverse) l.flags |= lookflag::Reverse;
    return l;
  }
  if (attr & 0x80) l.flags |= lookflag::Blink;
  l.fg = static_cast<std::int8_t>(attr & 0x0F);
  l.bg = static_cast<std::int8_t>((attr >> 4) & 0x07);
  return l;
}

// Underline and reverse stay because they show on a blank too. A mono look keeps its fg of -1.
Look BlankLook(Look look) {
  look.flags &= static_cast<std::uint8_t>(~(lookflag::Bold | lookflag::Blink));
  if (look.bg >= 0 || look.fg >= 0) look.fg = -2;  // any foreground shows the same
  return look;
}

std::string SgrChange(const std::optional<Look>& from, const Look& to, ColourDepth depth) {
  // Without this exit equal looks would give empty parameters, and "\x1b[m" is a full reset.
  if (from && *from == to) return {};
  std::string reset = Params(Look{}, to, depth);
  reset = reset.empty() ? "\x1b[m" : "\x1b[0;" + reset + "m";
  if (!from) return reset;
  std::string change = "\x1b[" + Params(*from, to, depth) + "m";
  // In Ansi16, going from fg 7 to 14 on bg 1 takes "\x1b[93m" over "\x1b[0;93;44m"; dropping bold
  // and underline takes "\x1b[m" over "\x1b[22;24m".
  return change.size() <= reset.size() ? change : reset;
}

ColourDepth ColourDepthFor(std::string_view colorterm) {
  return colorterm == "truecolor" || colorterm == "24bit" ? ColourDepth::TrueColour
                                                          : ColourDepth::Ansi16;
}

std::string SgrFor(std::uint8_t attr, VideoMode mode, ColourDepth depth) {
  if (mode == VideoMode::Mono) return MonoSgr(attr);
  int fg = attr & 0x0F;
  int bg = (attr >> 4) & 0x07;
  std::string out = "\x1b[0";
  if (attr & 0x80) AppendNumber(out, 5);
  if (depth == ColourDepth::TrueColour) {
    AppendRgb(out, 38, kVgaPalette[fg]);
    AppendRgb(out, 48, kVgaPalette[bg]);
  } else {
    int ansi = BiosToAnsi(fg);
    AppendNumber(out, ansi >= 8 ? 90 + ansi - 8 : 30 + ansi);
    // Bit 7 went to blink, so bg is at most 7 and the codes stay within 40..47.
    AppendNumber(out, 40 + BiosToAnsi(bg));
  }
  out += 'm';
  return out;
}

}  // namespace brixel::platform
