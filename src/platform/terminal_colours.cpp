#include "platform/terminal_colours.h"

namespace brixel::platform {
namespace {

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
  bool reverse = (attr & 0x77) == 0x70;
  if (attr & 0x08) out += ";1";
  if (!reverse && (attr & 0x07) == 0x01) out += ";4";
  if (attr & 0x80) out += ";5";
  if (reverse) out += ";7";
  out += 'm';
  return out;
}

}  // namespace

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
    AppendNumber(out, 40 + BiosToAnsi(bg));
  }
  out += 'm';
  return out;
}

}  // namespace brixel::platform
